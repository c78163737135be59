// Writers for the two file formats the generator produces: 24-bit BMP for
// the game, PNG for the contact sheet and the desktop icons.
#pragma once

#include "Canvas.h"

#include <string>

namespace picturegen {

bool writeBmp(const Canvas& c, const std::string& path);
bool writePng(const Canvas& c, const std::string& path);
// With an alpha channel: alpha's red level (0..1) is each pixel's opacity.
bool writePngWithAlpha(const Canvas& c, const Canvas& alpha, const std::string& path);

} // namespace picturegen
