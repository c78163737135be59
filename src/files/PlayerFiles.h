#pragma once
#include <string>

// The player's own files (best-time tables, data/temp.dat, settings) live in
// a per-user folder; what ships with the game is read-only.
namespace tovrel {

// Chooses the player's folder (no trailing slash needed). Empty means there is
// none: the player's files are then kept for the session only. The game sets
// it at start-up; tests point it at a temporary folder.
void SetPlayerFolder(const std::string& folder);
const std::string& PlayerFolder();

// Where the player's copy of `relative` ("data/wengen.rec", "settings.ini")
// lives; empty when there is no player folder.
std::string PlayerFile(const std::string& relative);

// Makes the folders a file at `path` needs (the player's data/ folder on the
// first save). False when they cannot be made.
bool MakeFoldersFor(const std::string& path);

// True when the two folders are one, or one lies inside the other, once
// symbolic links, "." and ".." and trailing slashes are resolved (folders
// that do not exist yet are compared by the part that does). Empty is never
// a folder.
bool FoldersOverlap(const std::string& one, const std::string& other);

// Tells the player on stderr, once a session, that a file of theirs could not
// be saved and that best times now last only until the game ends.
void ReportPlayerFilesNotKept(const std::string& what);

} // namespace tovrel
