#pragma once
#include "files/Translate.h"

// The race pictures with words painted on them (textures/textureN.bmp): the
// picture generator paints each language's own into textures/<code>/, and
// CPictures loads those for the language shown.
// TRANSLATORS: painted in capitals on the start and finish banners, the
// timing board, the boards along the course and the victory pictures: as
// they read at a race in your language; short words.
inline const char* const kPictureWords[] = {
    N_("FINISH"), N_("START"), N_("OFFICIAL TIMING"), N_("ALPINE SKI RACING"), N_("WORLD CUP"), N_("GOLD"),
};
// The pictures that carry them.
inline const int kWordedTextures[] = {1, 5, 6, 34, 57, 59, 61};
