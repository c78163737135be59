#include "files/PlayerFiles.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace tovrel {
namespace {
std::string g_folder;
bool g_reported = false;
} // namespace

void SetPlayerFolder(const std::string& folder)
{
    g_folder = folder;
    while (g_folder.size() > 1 && g_folder.back() == '/')
        g_folder.pop_back();
    // A new folder may fail in its own way; that deserves its own message.
    g_reported = false;
}

const std::string& PlayerFolder() { return g_folder; }

std::string PlayerFile(const std::string& relative)
{
    if (g_folder.empty())
        return std::string();
    return g_folder + "/" + relative;
}

bool MakeFoldersFor(const std::string& path)
{
    if (path.empty())
        return false;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty())
        return true;
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    return !error && std::filesystem::is_directory(parent, error);
}

void ReportPlayerFilesNotKept(const std::string& what)
{
    // Every failed save would say the same; once is enough to tell the player.
    if (g_reported)
        return;
    g_reported = true;
    std::fprintf(stderr, "Tovrel: %s; best times are kept for this session only.\n", what.c_str());
}

} // namespace tovrel
