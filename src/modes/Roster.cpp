#include "modes/Roster.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>


namespace {

// The name field of each player row, top row first; both mode screens use
// the same widgets for them.

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Reads up to and including `end`; false when the file ended first. The
// bytes read stay in `text` either way, the end byte not included.
bool ReadField(std::FILE* file, char end, std::string& text)
{
    text.clear();
    for (;;) {
        const int c = std::fgetc(file);
        if (c == EOF)
            return false;
        if (c == static_cast<unsigned char>(end))
            return true;
        text += static_cast<char>(c);
    }
}

void TrimTrailingSpace(std::string& text)
{
    while (!text.empty()) {
        const char c = text.back();
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f')
            break;
        text.pop_back();
    }
}

// The leading decimal integer, as the C library reads one; out-of-range
// values are held at the ends of int instead of overflowing.
int Rating(const std::string& text)
{
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

int ReadRosterFile(const std::string& path, CRacer* field, int lastSlot)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return 0;

    int n = 0;
    std::string surname, firstName, rating;
    for (;;) {
        // A line cut off before its second comma is no racer; one whose
        // rating runs to the end of the file without a line feed still is.
        if (!ReadField(file.get(), ',', surname) || !ReadField(file.get(), ',', firstName))
            break;
        const bool lineEnded = ReadField(file.get(), '\n', rating);
        TrimTrailingSpace(rating);
        if (rating != "00") {
            if (n >= lastSlot)
                break;   // the field is full: the rest of the roster stays home
            n += 1;
            CRacer& racer = field[n];
            racer.m_surname = surname;
            racer.m_firstName = firstName;
            racer.m_rating = Rating(rating);
            racer.m_isPlayer = false;
            racer.m_cupPoints = 0;
            racer.m_time = 0;
            racer.m_startNumber = 0;
        }
        if (surname == "END" || !lineEnded)
            break;
    }
    return n;
}

void SplitPlayerName(const std::string& text, std::string& firstName, std::string& surname)
{
    const size_t blank = text.find(' ');
    if (blank == std::string::npos) {
        firstName = text;
        surname.clear();
    } else {
        firstName = text.substr(0, blank);
        surname = text.substr(blank + 1);
    }
}

