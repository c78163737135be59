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

namespace {
// Absolute, links resolved, and without the empty last part a trailing slash
// leaves, so "a/b/" and "a/b" compare equal.
std::filesystem::path Resolved(const std::string& folder)
{
    std::error_code error;
    std::filesystem::path path = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, error), error);
    if (error)
        path = std::filesystem::absolute(folder, error).lexically_normal();
    if (!path.has_filename() && path.has_relative_path())
        path = path.parent_path();
    return path;
}

bool Within(const std::filesystem::path& inner, const std::filesystem::path& outer)
{
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (i == inner.end() || *i != *o)
            return false;
    }
    return true;
}
} // namespace

bool FoldersOverlap(const std::string& one, const std::string& other)
{
    if (one.empty() || other.empty())
        return false;
    const std::filesystem::path a = Resolved(one);
    const std::filesystem::path b = Resolved(other);
    return Within(a, b) || Within(b, a);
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
