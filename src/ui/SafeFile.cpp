/*
 * Replaces a file by way of a temporary one beside it, renamed over the target only once its mode,
 * contents, flush and close have all succeeded.
 */
#include "ui/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace {

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& contents)
{
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = write(fd, contents.data() + done, contents.size() - done);
        // An interrupted write is retried; a short one moves `done` on and the loop sends the
        // rest.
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
    if (path.empty() || path.back() == '/')
        return false;

    // A name of its own (mkstemp), so two games saving at once never write
    // into one temporary file.
    std::string name = path + ".XXXXXX";
    std::vector<char> pattern(name.begin(), name.end());
    // mkstemp writes the chosen name into its argument, so it needs a writable, null-terminated
    // buffer.
    pattern.push_back('\0');
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return false;
    const std::string temporary(pattern.data());

    struct stat old;
    const mode_t mode = stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    // mkstemp creates the file for its owner only, hence the explicit mode.
    bool ok = fchmod(fd, mode) == 0;
    ok = ok && WriteAll(fd, contents);
    ok = ok && fsync(fd) == 0;
    // close stands first so that the descriptor is released even after an earlier failure.
    ok = (close(fd) == 0) && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }

    // The rename itself reaches the disk only with its folder.
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    // The new file is already in place, so a failure here is not reported.
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}
