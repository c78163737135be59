// Small helpers shared by the content tests: whole-file reads, line splitting,
// temporary folders and a scoped change of the working folder (the game opens
// its files by paths relative to the folder it runs in).
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace datatest {

inline std::string GameDir() { return TOVREL_GAME_DIR; }

inline bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits at each ending; the last element is what follows the final ending
// (empty for a file that ends with one).
inline std::vector<std::string> SplitAt(const std::string& text, const std::string& ending)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        size_t at = text.find(ending, from);
        if (at == std::string::npos) {
            parts.push_back(text.substr(from));
            return parts;
        }
        parts.push_back(text.substr(from, at - from));
        from = at + ending.size();
    }
}

// The whole field is one finite decimal number.
inline bool ParseNumber(const std::string& field, double& value)
{
    if (field.empty() || field.find_first_of(" \t\r\n") != std::string::npos)
        return false;
    char* end = nullptr;
    value = std::strtod(field.c_str(), &end);
    return end == field.c_str() + field.size() && value == value && value < 1e9 && value > -1e9;
}

inline bool AllDigits(const std::string& field)
{
    if (field.empty())
        return false;
    for (char c : field)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Characters the game's bitmap font can show.
inline bool Printable(const std::string& text)
{
    for (unsigned char c : text)
        if (c < 32 || c > 126)
            return false;
    return true;
}

class TempDir {
public:
    TempDir()
    {
        char pattern[] = "/tmp/tovrel-data-XXXXXX";
        if (const char* made = mkdtemp(pattern))
            m_path = made;
    }
    ~TempDir()
    {
        if (!m_path.empty()) {
            std::error_code ignored;  // what cannot be removed stays
            std::filesystem::remove_all(m_path, ignored);
        }
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

class WorkingDir {
public:
    explicit WorkingDir(const std::string& path)
    {
        char buffer[4096];
        if (getcwd(buffer, sizeof buffer))
            m_previous = buffer;
        m_entered = chdir(path.c_str()) == 0;
    }
    ~WorkingDir()
    {
        if (!m_previous.empty() && chdir(m_previous.c_str()) != 0)
            std::perror("chdir back");
    }
    WorkingDir(const WorkingDir&) = delete;
    WorkingDir& operator=(const WorkingDir&) = delete;
    bool Entered() const { return m_entered; }

private:
    std::string m_previous;
    bool m_entered = false;
};

} // namespace datatest
