#pragma once
// The game's readers take a path, so every input is written to one scratch
// file of this process (in memory when /dev/shm is there) and read back from
// it. The file is created once: a fresh name per input would cost more than
// most reads.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrel::fuzz {

inline std::string ScratchFolder()
{
    struct stat info;
    if (stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) && access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

class ScratchFile {
public:
    explicit ScratchFile(const char* suffix)
    {
        std::string name = ScratchFolder() + "/tovrel-fuzz-XXXXXX" + suffix;
        m_fd = mkstemps(&name[0], static_cast<int>(std::string(suffix).size()));
        if (m_fd < 0) {
            std::perror("tovrel fuzz: scratch file");
            std::abort();
        }
        m_path = name;
    }
    ~ScratchFile()
    {
        close(m_fd);
        unlink(m_path.c_str());
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Replaces the file's contents with the input.
    const std::string& Hold(const uint8_t* data, size_t size)
    {
        if (ftruncate(m_fd, 0) != 0)
            std::abort();
        size_t done = 0;
        while (done < size) {
            const ssize_t n = pwrite(m_fd, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0)
                std::abort();
            done += static_cast<size_t>(n);
        }
        return m_path;
    }
    const std::string& Path() const { return m_path; }

private:
    int m_fd = -1;
    std::string m_path;
};

// A broken promise of a reader: libFuzzer keeps the input that did it.
#define FUZZ_CHECK(condition)                                                                   \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "%s:%d: broken promise: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (0)

} // namespace tovrel::fuzz
