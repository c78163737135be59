#include "files/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// A temporary file this old was left by a game that died mid-write; a younger
// one may belong to another game writing right now.
constexpr time_t kStaleSeconds = 10 * 60;

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Removes temporary files a writer that died mid-write left beside `path`
// (and the single fixed "<name>.tmp" older versions used).
void RemoveStaleTemporaries(const std::string& path)
{
    const std::string folder = FolderOf(path);
    const std::string prefix = BaseOf(path) + ".tmp";
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    const time_t now = std::time(nullptr);
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        const bool ours = name == prefix || (name.size() == prefix.size() + 7 &&
                                             name.compare(0, prefix.size() + 1, prefix + ".") == 0);
        if (!ours)
            continue;
        const std::string full = folder + "/" + name;
        struct stat info;
        if (lstat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode) && now - info.st_mtime > kStaleSeconds)
            stale.push_back(full);
    }
    closedir(dir);
    for (const std::string& full : stale)
        unlink(full.c_str());
}

bool WriteAll(int fd, const std::string& contents)
{
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool WriteFileSafely(const std::string& path, const std::string& contents)
{
    if (path.empty() || BaseOf(path).empty())
        return false;
    RemoveStaleTemporaries(path);

    // A name of its own, so that two games saving at once never write into
    // one temporary file.
    std::string temporary = path + ".tmp.XXXXXX";
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0)
        return false;
    // The file keeps the permissions the player gave it.
    struct stat old;
    const mode_t mode = stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    bool ok = fchmod(fd, mode) == 0;
    ok = ok && WriteAll(fd, contents);
    ok = ok && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        errno = error;
        return false;
    }

    // The rename itself lives in the folder: without this a power cut could
    // bring back the old file, or none.
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

SmallFile ReadSmallFile(const std::string& path, size_t maxBytes, std::string& text)
{
    text.clear();
    std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!file)
        return SmallFile::Missing;
    char buffer[4096];
    size_t got = 0;
    while (text.size() <= maxBytes && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return SmallFile::Unreadable;
    if (text.size() > maxBytes) {
        text.clear();
        return SmallFile::TooLarge;
    }
    return SmallFile::Read;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}
