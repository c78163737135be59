// Every picture the game loads, drawn from code.
#pragma once

#include "Canvas.h"
#include "Text.h"

#include <string>
#include <vector>

namespace picturegen {

// How the game puts a picture on screen; the contact sheet uses it to show
// a second, in-game view of the pictures whose look depends on it.
enum class Use {
    Plain,      // modulated by a lit white or suit material: shown as drawn
    SnowBlend,  // texture environment blend, then blended over black
    MarkBlend,  // blended (source colour, one minus source colour) over snow
    TreeFin,    // only the triangle (0.5, 1), (0, 0), (1, 0) is used
};

struct Picture {
    std::string file;  // relative to the game folder
    std::string label; // short caption for the contact sheet
    Canvas image;
    float aspect = 1;  // width / height of the surface it is drawn on
    Use use = Use::Plain;
};

// textures/texture0.bmp .. texture56.bmp, texture62.bmp and texture63.bmp
void addRaceTextures(std::vector<Picture>& out, const Font& font);
// textures/texture57.bmp .. texture61.bmp
void addVictoryPictures(std::vector<Picture>& out, const Font& font);
// screens/back01.bmp and screens/title00.bmp .. title12.bmp
void addScreenPictures(std::vector<Picture>& out, const Font& font);
// The words painted on the race pictures, in the language whose catalogue
// is set (none: English). The pictures with words call it.
void setPictureWords(const void* catalogue);
std::string pictureWord(const char* english);
// The race pictures with words (ui/PictureWords.h) in every shipped
// language, into textures/<code>/.
void addTranslatedTextures(std::vector<Picture>& out, const Font& font, const std::string& localeDir);

// The titles in every shipped language, from the catalogues in `localeDir`
// (<code>/LC_MESSAGES/tovrel.mo).
void addTranslatedTitles(std::vector<Picture>& out, const Font& font, const std::string& localeDir);

// The desktop icon at 48, 128 and 256 pixels; alpha's grey level is the
// opacity of each pixel.
struct Icon {
    int size = 0;
    Canvas image;
    Canvas alpha;
};
std::vector<Icon> makeIcons();

// One sheet of all pictures, labelled, with in-game views where the look
// changes a lot.
Canvas makeContactSheet(const std::vector<Picture>& pictures, const Font& font);

// Shared motifs.
void drawMountainEmblem(Canvas& c, float cx, float baseY, float width, Col rock, Col snow);
void drawSnowflake(Canvas& c, float cx, float cy, float r, Col col, float opacity, float rotation = 0);
std::string textureFile(int n);

} // namespace picturegen
