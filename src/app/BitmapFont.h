#pragma once

// Bitmap-font display lists built from a system font: the face fontconfig
// answers for `pattern`, sized so that one text cell (ascent plus descent) is
// `cellHeight` pixels. Characters 32..127 go into lists base..base+95; the
// caller has reserved the block. Returns false when no face could be loaded,
// leaving the lists empty (text then draws nothing).
bool BuildBitmapFont(const char* pattern, int cellHeight, unsigned int base);
