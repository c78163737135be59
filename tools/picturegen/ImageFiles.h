// Writers for the two file formats the generator produces: 24-bit BMP for
// the game, PNG for the contact sheet.
#pragma once

#include "Canvas.h"

#include <string>

namespace picturegen {

bool writeBmp(const Canvas& c, const std::string& path);
bool writePng(const Canvas& c, const std::string& path);

} // namespace picturegen
