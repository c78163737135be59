#pragma once
#include <string>

// Puts `contents` in place as the file `path` so that a reader, a second game
// writing the same file, a crash or a full disk only ever sees the complete
// old file or the complete new one: the bytes go to a temporary file of its
// own in the same folder, are flushed to the disk, and are renamed over the
// old file, whose permissions they take. Temporary files of a writer that
// died mid-write are cleared away first. False (errno kept), with the old
// file untouched and no temporary file left behind, on any failure or an
// empty path.
bool WriteFileSafely(const std::string& path, const std::string& contents);
