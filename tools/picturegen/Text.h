// Text on the pictures, drawn with the game's own face: the one fontconfig
// gives for Liberation Sans Bold (the same face the game prints with).
#pragma once

#include "Canvas.h"

#include <string>

namespace picturegen {

struct TextImage {
    Mask mask;
    float penX = 0;     // pixel column of the pen origin in the mask
    float baseline = 0; // pixel row of the baseline in the mask
    float advance = 0;  // pen advance in pixels
    Box ink{0, 0, 0, 0}; // pixels with coverage, relative to the mask
};

enum class Align { Left, Centre, Right };

struct TextStyle {
    Col colour{1, 1, 1};
    float capHeight = 1;   // height of capital letters in world units
    Align align = Align::Centre;
    float maxWidth = 0;    // world units; the text shrinks to fit when > 0
    float stretch = 1;     // extra horizontal stretch of the letters
    float outline = 0;     // outline width in world units (y units)
    Col outlineColour{0, 0, 0};
    float shadowDx = 0, shadowDy = 0; // world offset of a drop shadow
    Col shadowColour{0, 0, 0};
    float shadowOpacity = 0.6f;
    bool vertical = false; // read from bottom to top (turned a quarter left)
};

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Finds "Liberation Sans:bold" through fontconfig; false with a message
    // in `error` when the face cannot be found or opened.
    bool open(std::string& error);
    const std::string& path() const { return m_path; }

    // Renders the text with an em of emPx pixels, letters scaled horizontally
    // by xScale.
    TextImage render(const std::string& text, float emPx, float xScale) const;
    // Capital height as a fraction of the em.
    float capHeightEm() const { return m_capEm; }

private:
    void* m_library = nullptr;
    void* m_face = nullptr;
    std::string m_path;
    float m_capEm = 0.7f;
};

// Draw text whose capital letters are centred vertically on y (world units);
// x is the left edge, the centre or the right edge by the style's alignment.
// Returns the drawn width in world units.
float drawText(Canvas& c, const Font& f, const std::string& text, float x, float y, const TextStyle& style);

Mask dilate(const Mask& m, float radius);
Mask rotateLeft(const Mask& m);

} // namespace picturegen
