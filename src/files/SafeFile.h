#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Puts `contents` in place as the file `path` so that a reader, a second game
// writing the same file, a crash or a full disk only ever sees the complete
// old file or the complete new one: the bytes go to a temporary file of its
// own in the same folder, are flushed to the disk, and are renamed over the
// old file, whose permissions they take. Temporary files of a writer that
// died mid-write are cleared away first. False (errno kept), with the old
// file untouched and no temporary file left behind, on any failure or an
// empty path.
bool WriteFileSafely(const std::string& path, const std::string& contents);

// The reading side: the whole of a small file the game keeps, at most
// `maxBytes` of it; a bigger file is not read at all (a damaged or foreign
// file must not make the game take gigabytes).
enum class SmallFile { Read, Missing, TooLarge, Unreadable };
SmallFile ReadSmallFile(const std::string& path, size_t maxBytes, std::string& text);
// The text's lines without their line ends (a carriage return before the
// line feed goes too); no empty last line for a text that ends in one.
std::vector<std::string> SplitLines(const std::string& text);
