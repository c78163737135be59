// The sky and mountain panorama round the race, and the soft shadow.
#pragma once

#include "Canvas.h"

namespace picturegen {

// Half the horizon from 4 degrees below it to 28 above, repeating from its
// right edge to its left.
Canvas skyPanorama(int width, int height);
// A round soft shadow, multiplied into the snow.
Canvas softShadow(int size);

} // namespace picturegen
