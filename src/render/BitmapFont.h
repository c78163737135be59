#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The font file (and the face's index in it) fontconfig answers for `pattern`.
bool FindFontFile(const char* pattern, std::string& file, int& index);

// Bitmap-font display lists built from a system font: the face fontconfig
// answers for `pattern`, sized so that one text cell (ascent plus descent) is
// `cellHeight` pixels. Characters 32..127 go into lists base..base+95; the
// caller has reserved the block of 256. Each list draws its character as a
// grey-level (anti-aliased) picture at the current raster position and moves
// the raster position on by the character's advance. Returns false when no
// face could be loaded, leaving the lists empty (text then draws nothing).
bool BuildBitmapFont(const char* pattern, int cellHeight, unsigned int base);

// Starts drawing the glyphs of these fonts (pattern, cell height) on a thread
// of its own, while the window and its context are still being made: a
// later BuildBitmapFont of the same font and size then only hands them to
// GL. Asking again drops whatever was prepared and not built.
void PrepareBitmapFonts(const std::vector<std::pair<std::string, int>>& fonts);

// The font's pictures as one texture go with its lists: called in the context
// that built them, before the lists are deleted.
void ForgetBitmapFont(unsigned int base);

// Prints `text` with the font whose lists start at `base`, from the current
// raster position (set by the caller's glRasterPos) and in the current raster
// colour, as glBitmap text would be: lit raster colours included. Blends onto
// the frame; pixels a glyph does not touch write neither colour nor depth.
// The text is UTF-8: a font built by BuildBitmapFont in the current context
// draws ASCII, Latin-1, Latin Extended-A and the common quotes and dashes
// from its texture; any other block of lists draws ASCII list by list, to
// the same pixels. Only the first 1023 bytes count; characters below the
// space, malformed bytes and characters without a glyph draw nothing and do
// not advance. Base 0 is no font.
void PrintBitmapText(int base, const char* text);
// The same, `scale` times the size (from the texture only: a text that
// would overrun its box is drawn smaller).
void PrintBitmapText(int base, const char* text, float scale);

// Where `text`'s ink lies, in pixels from the pen's start at full size:
// false (and 0, 0) when it has none or the font is not known here.
bool BitmapTextInk(int base, const char* text, float& left, float& right);

// The cell height the font was built at, in pixels (0: none in this context).
int BitmapFontCell(int base);

// Whether the font has a picture with ink for `code` in this context: false
// for a character it draws as nothing.
bool BitmapGlyphInked(int base, uint32_t code);

// How far PrintBitmapText moves the raster position for `text`, in pixels:
// the width a line of it takes. 0 for a font with no pictures in this
// context (lists built elsewhere cannot be measured).
float BitmapTextWidth(int base, const char* text);
