/*
 * Keeps a World Cup season as a text file and brings it back. SaveSeason writes what SeasonText
 * builds: a header, the cup's races, the field, the course when a race is under way, and a closing
 * "end". ReadSeason takes the same lines in the same order through Reader into a separate Season,
 * and ParseSeason copies that into the document only after the whole text has passed. A change to
 * the lines in SeasonText therefore needs the same change in ReadSeason. ReadKeptSeason resumes
 * from the file, while KeptSeasonRace only looks into it.
 */
#include "session/SeasonFile.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "files/PlayerFiles.h"
#include "files/SafeFile.h"
#include "modes/Roster.h"
#include "modes/CourseFile.h"
#include "session/TovrelDoc.h"
#include "modes/RaceMode.h"

namespace {

const char* const kMagic = "tovrel-season";
// ReadSeason takes this number and no other, so raising it makes every season kept before
// unreadable.
constexpr int kVersion = 1;
const char* const kSeasonFile = "worldcup-season.txt";

// A season is some 40 kB; far more than that is not ours.
constexpr std::streamsize kMaxFileBytes = 1 << 20;

// Names may hold any byte a roster or a player gave them: blanks, control
// codes, '%' and 8-bit bytes are written as %XX, so that every field is one
// word on its line. A leading '=' keeps an empty text a word too.
std::string Encode(const std::string& text)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string out = "=";
    for (const char c : text) {
        // Unsigned, so that an 8-bit byte gives two indexes from 0 to 15: 0xE9 becomes %E9 through
        // 14 and 9. A negative char would index outside kHex.
        const unsigned char b = static_cast<unsigned char>(c);
        if (b <= 32 || b >= 127 || b == '%') {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// Takes the capital digits Encode writes; anything else, small letters included, gives -1 and
// fails the word.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Undoes Encode. Only the first '=' is a mark, so one inside the text comes back as it is. On
// failure text may hold a part of the word, which does no harm as the whole read is then dropped.
bool Decode(const std::string& word, std::string& text)
{
    if (word.empty() || word[0] != '=')
        return false;
    text.clear();
    for (size_t i = 1; i < word.size(); ++i) {
        if (word[i] != '%') {
            text += word[i];
            continue;
        }
        // Both digits must still lie in the word: "=%2" has size 3 and its '%' at 1, so 1 + 2 >= 3
        // fails, while "=%20" passes.
        if (i + 2 >= word.size())
            return false;
        const int high = HexDigit(word[i + 1]);
        const int low = HexDigit(word[i + 2]);
        if (high < 0 || low < 0)
            return false;
        text += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

// Nine significant digits bring every float back to the same bits. A season
// holds some 5000 of them and is written at every run start: to_chars with a
// precision writes what printf's "%.9g" writes, byte for byte, in a fraction
// of its time.
std::string Float(float value)
{
    // Nine digits with sign, point and exponent, as in -1.17549435e-38, fit well within 32
    // characters, so the error code is not looked at. to_chars writes no closing zero; the string
    // ends at written.ptr.
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 9);
    return std::string(text, written.ptr);
}

// The words of the file, line by line, with checked conversions: any word
// that is not what its place calls for fails the whole read.
class Reader {
public:
    explicit Reader(const std::string& text) : m_in(text) {}

    // Loads one line, replacing the words of the last, and uses up its keyword. The typed reads
    // below then take the words one by one from the left, so each line starts with Next and is
    // closed with Done. An empty line fails here.
    bool Next(const char* keyword)
    {
        std::string line;
        if (!std::getline(m_in, line))
            return false;
        m_words.clear();
        size_t at = 0;
        while (true) {
            while (at < line.size() && IsBlank(line[at]))
                ++at;
            if (at == line.size())
                break;
            const size_t start = at;
            while (at < line.size() && !IsBlank(line[at]))
                ++at;
            m_words.push_back(line.substr(start, at - start));
        }
        m_at = 0;
        return !m_words.empty() && m_words[m_at++] == keyword;
    }

    bool Int(int& value, long low, long high)
    {
        if (m_at >= m_words.size())
            return false;
        const std::string& word = m_words[m_at++];
        char* end = nullptr;
        // The word must be a number to its last character: "12x" stops at the x and is refused.
        // Callers pass bounds that fit an int, so the cast below loses nothing, and value is
        // untouched on failure.
        const long v = std::strtol(word.c_str(), &end, 10);
        if (end == word.c_str() || *end != '\0' || v < low || v > high)
            return false;
        value = static_cast<int>(v);
        return true;
    }

    // Matches how SeasonText streams a bool, as 0 or 1.
    bool Flag(bool& value)
    {
        int v = 0;
        if (!Int(v, 0, 1))
            return false;
        value = v == 1;
        return true;
    }

    bool Real(float& value, float low = -FLT_MAX, float high = FLT_MAX)
    {
        if (m_at >= m_words.size())
            return false;
        const std::string& word = m_words[m_at++];
        const char* const last = word.data() + word.size();
        float v = 0;
        // from_chars reads the point the same way in every locale, as to_chars writes it. It also
        // accepts "inf" and "nan", which isfinite then refuses.
        const std::from_chars_result read = std::from_chars(word.data(), last, v);
        if (read.ec != std::errc() || read.ptr != last || !std::isfinite(v) || v < low || v > high)
            return false;
        value = v;
        return true;
    }

    bool Text(std::string& value)
    {
        if (m_at >= m_words.size())
            return false;
        return Decode(m_words[m_at++], value);
    }

    // Every word of the line used, nothing left over.
    bool Done() const { return m_at == m_words.size(); }

    // Empty lines after "end" are let through; a line with even one blank in it is not empty and
    // fails the read.
    bool AtEnd()
    {
        std::string rest;
        while (std::getline(m_in, rest)) {
            if (!rest.empty())
                return false;
        }
        return true;
    }

private:
    // The blanks that part the words of a line (a carriage return of a line
    // end written elsewhere among them).
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

    std::istringstream m_in;
    std::vector<std::string> m_words;
    // The next unread word of m_words.
    size_t m_at = 0;
};

// Everything a season file holds, read aside first so that a file that fails
// half-way changes nothing.
struct Season {
    CWorldCup cup;
    // Counted from 1 like the document's field; slot 0 is not read from the file.
    std::vector<CRacer> field = std::vector<CRacer>(kFieldSize);
    int racerCount = 0;
    int runNumber = 1;
    bool inRace = false;
    int gateCount = 0;
    int bestTime = kNoTime;
    int bestSplit = kNoTime;
    int leaderFirstRun = kNoTime;
    std::string venue;
    // The three course arrays are filled only when inRace is set, and the gates only from 0 to
    // gateCount; the rest stays zero.
    Gate gates[kGateRecords] = {};
    ProfileSegment segments[kSegmentCount] = {};
    Tree trees[kTreeCount] = {};
};

// Reads the text into s and returns false with the reason in why at the first thing that does not
// fit. Counts are range-checked before they steer a loop or bound a later value, so the order of
// the reads matters. After a failure s may be half filled and must be thrown away.
bool ReadSeason(const std::string& text, Season& s, std::string& why)
{
    Reader in(text);
    int version = 0;
    if (!in.Next(kMagic) || !in.Int(version, 0, 1000000) || !in.Done()) {
        why = "not a season file";
        return false;
    }
    if (version != kVersion) {
        why = "season file of another version";
        return false;
    }

    CWorldCup& cup = s.cup;
    // Set ahead for the plain returns below; later failures with a reason of their own replace it,
    // and success clears it.
    why = "damaged season file";
    // The current race may be one past the last here, so that a finished season gets its own
    // message further down and is not called damaged.
    if (!in.Next("cup") || !in.Int(cup.m_fieldSize, 0, kLastFieldSlot) || !in.Int(cup.m_raceLength, 1, 3) ||
        !in.Int(cup.m_currentRace, 1, kCupRaces + 1) || !in.Done())
        return false;
    for (int k = 1; k <= kCupRaces; ++k) {
        CCupRace& race = cup.m_races[k];
        int number = 0;
        // Low and high are both k, so the number must be exactly the one expected; a missing,
        // repeated or swapped line fails. The other numbered lines are checked the same way.
        if (!in.Next("race") || !in.Int(number, k, k) || !in.Flag(race.m_done) ||
            !in.Int(race.m_entryCount, 0, kCupEntries) || !in.Text(race.m_venue) || !in.Done())
            return false;
        for (int i = 1; i <= race.m_entryCount; ++i) {
            CCupEntry& entry = race.m_entries[i];
            int place = 0;
            if (!in.Next("entry") || !in.Int(place, i, i) || !in.Flag(entry.m_isPlayer) ||
                !in.Int(entry.m_entrant, 0, cup.m_fieldSize) || !in.Text(entry.m_fullName) ||
                !in.Text(entry.m_timeText) || !in.Done())
                return false;
        }
    }

    // racerCount can be smaller than the cup's field, as the second run keeps 30 starters at most.
    // The gate count has to be at least 1 even between races, and its upper limit keeps the gate
    // loop, which includes gateCount, inside the array.
    if (!in.Next("field") || !in.Int(s.racerCount, 0, cup.m_fieldSize) || !in.Int(s.runNumber, 1, 2) ||
        !in.Flag(s.inRace) || !in.Int(s.gateCount, 1, kGateRecords - 1) || !in.Int(s.bestTime, 0, kNoTime) ||
        !in.Int(s.bestSplit, 0, kNoTime) || !in.Int(s.leaderFirstRun, 0, kNoTime) || !in.Text(s.venue) ||
        !in.Done())
        return false;
    // Goes over the cup's whole field and not only racerCount, because those who dropped out of
    // this race still have their cup points and start in the next.
    for (int slot = 1; slot <= cup.m_fieldSize; ++slot) {
        CRacer& r = s.field[slot];
        int number = 0;
        if (!in.Next("racer") || !in.Int(number, slot, slot) || !in.Int(r.m_runsDone, 0, 2) ||
            !in.Int(r.m_time, 0, INT32_MAX) || !in.Int(r.m_cupPoints, 0, 100 * kCupRaces) || !in.Flag(r.m_isPlayer) ||
            !in.Int(r.m_rating, -2147483648L, 2147483647L) || !in.Int(r.m_startNumber, 0, kLastFieldSlot) ||
            !in.Int(r.m_entrant, 1, cup.m_fieldSize) || !in.Int(r.m_skiTexture, 0, kTextureCount - 1))
            return false;
        for (auto& colour : r.m_colors) {
            for (float& c : colour) {
                if (!in.Real(c, 0.0f, 1.0f))
                    return false;
            }
        }
        if (!in.Text(r.m_firstName) || !in.Text(r.m_surname) || !in.Done())
            return false;
    }

    // The course is read as it stands and then held to the same check as a
    // course file, so a season never brings in a course the game would not
    // take from a file.
    if (s.inRace) {
        for (int i = 0; i <= s.gateCount; ++i) {
            Gate& g = s.gates[i];
            int number = 0;
            if (!in.Next("gate") || !in.Int(number, i, i) || !in.Real(g.x) || !in.Real(g.y) || !in.Done())
                return false;
        }
        for (int i = 0; i < kSegmentCount; ++i) {
            ProfileSegment& p = s.segments[i];
            int number = 0;
            if (!in.Next("segment") || !in.Int(number, i, i) || !in.Real(p.angleChange) || !in.Real(p.length) ||
                !in.Real(p.start) || !in.Real(p.shadeR) || !in.Real(p.shadeG) || !in.Real(p.shadeB) || !in.Done())
                return false;
        }
        for (int i = 0; i < kTreeCount; ++i) {
            Tree& t = s.trees[i];
            int number = 0;
            if (!in.Next("tree") || !in.Int(number, i, i) || !in.Real(t.x) || !in.Real(t.y) || !in.Real(t.tiers) ||
                !in.Real(t.rotZ) || !in.Real(t.rotX) || !in.Real(t.rotY) || !in.Int(t.variant, INT32_MIN, INT32_MAX) ||
                !in.Done())
                return false;
        }
    }
    // The closing word shows that the file was not cut short at the end of a line.
    if (!in.Next("end") || !in.Done() || !in.AtEnd())
        return false;
    std::string fault;
    if (s.inRace && !CheckCourse(s.segments, s.gates, s.gateCount, s.trees, fault)) {
        why = "damaged season file: " + fault;
        return false;
    }

    // Checked last, so only an otherwise sound file is reported as over. ParseSeason thus never
    // hands on a race number beyond kCupRaces.
    if (cup.m_currentRace > kCupRaces) {
        why = "the season is over";
        return false;
    }
    why.clear();
    return true;
}

// SaveSeason, DeleteSeason and ReadKeptSeason take an empty path to mean that there is nothing to
// do.
std::string SeasonFilePath() { return tovrel::PlayerFile(kSeasonFile); }

} // namespace

// Builds the whole file in memory and changes nothing in the document. With BetweenRaces the
// course is left out; any other point writes it, together with the race's own counts and times.
std::string SeasonText(const CTovrelDoc& doc, SeasonPoint point)
{
    const CWorldCup& cup = doc.m_worldCup;
    const CRace& race = doc.m_race;
    const bool inRace = point != SeasonPoint::BetweenRaces;
    std::ostringstream out;
    out << kMagic << ' ' << kVersion << '\n';
    out << "cup " << cup.m_fieldSize << ' ' << cup.m_raceLength << ' ' << cup.m_currentRace << '\n';
    for (int k = 1; k <= kCupRaces; ++k) {
        const CCupRace& result = cup.m_races[k];
        out << "race " << k << ' ' << result.m_done << ' ' << result.m_entryCount << ' ' << Encode(result.m_venue)
            << '\n';
        for (int i = 1; i <= result.m_entryCount && i <= kCupEntries; ++i) {
            const CCupEntry& entry = result.m_entries[i];
            out << "entry " << i << ' ' << entry.m_isPlayer << ' ' << entry.m_entrant << ' '
                << Encode(entry.m_fullName) << ' ' << Encode(entry.m_timeText) << '\n';
        }
    }

    // Between races nothing of the last race is needed: the line holds the
    // values a season starts a race from.
    if (inRace) {
        // The 1 between the spaces is the flag that tells ReadSeason to expect course lines.
        out << "field " << race.m_racerCount << ' ' << race.m_runNumber << " 1 " << race.m_course.gateCount << ' '
            << race.m_bestTime << ' ' << race.m_bestSplit << ' ' << race.m_leaderFirstRun << ' '
            << Encode(race.m_venue) << '\n';
    } else {
        // Run 1, not in a race, a gate count of 1 as the least the reader accepts, three times not
        // set, and a lone '=' for an empty venue.
        out << "field " << cup.m_fieldSize << " 1 0 1 " << kNoTime << ' ' << kNoTime << ' ' << kNoTime << " =\n";
    }
    for (int slot = 1; slot <= cup.m_fieldSize && slot < kFieldSize; ++slot) {
        // A copy, so the failed run noted below goes into the file while the racer in memory skis
        // on unharmed.
        CRacer r = race.m_field[slot];
        // Closing the game must never become a way to ski a bad run again: a
        // run on the course when the season was kept counts as not finished.
        if (point == SeasonPoint::RunStarted && slot == race.m_currentRacer) {
            // In run 1, m_runsDone goes from 0 to 1; after a restart RunField finds it no longer
            // below m_runNumber and passes this racer over.
            r.m_time = kNoTime;
            r.m_runsDone += 1;
        }
        out << "racer " << slot << ' ' << r.m_runsDone << ' ' << r.m_time << ' ' << r.m_cupPoints << ' '
            << r.m_isPlayer << ' ' << r.m_rating << ' ' << r.m_startNumber << ' ' << r.m_entrant << ' '
            << r.m_skiTexture;
        for (const auto& colour : r.m_colors) {
            for (const float c : colour)
                out << ' ' << Float(c);
        }
        out << ' ' << Encode(r.m_firstName) << ' ' << Encode(r.m_surname) << '\n';
    }

    if (inRace) {
        // Includes gateCount itself, so a count of 40 gives 41 lines, 0 to 40, just as ReadSeason
        // counts them.
        for (int i = 0; i <= race.m_course.gateCount && i < kGateRecords; ++i)
            out << "gate " << i << ' ' << Float(race.m_course.gates[i].x) << ' ' << Float(race.m_course.gates[i].y) << '\n';
        for (int i = 0; i < kSegmentCount; ++i) {
            const ProfileSegment& p = race.m_course.segments[i];
            out << "segment " << i << ' ' << Float(p.angleChange) << ' ' << Float(p.length) << ' ' << Float(p.start)
                << ' ' << Float(p.shadeR) << ' ' << Float(p.shadeG) << ' ' << Float(p.shadeB) << '\n';
        }
        for (int i = 0; i < kTreeCount; ++i) {
            const Tree& t = race.m_course.trees[i];
            out << "tree " << i << ' ' << Float(t.x) << ' ' << Float(t.y) << ' ' << Float(t.tiers) << ' '
                << Float(t.rotZ) << ' ' << Float(t.rotX) << ' ' << Float(t.rotY) << ' ' << t.variant << '\n';
        }
    }
    out << "end\n";
    return out.str();
}

// Puts a kept season into the document. On failure doc and inRace are as they were and why tells
// the reason; on success inRace says whether a race goes on or the next one is still to be set up.
bool ParseSeason(const std::string& text, CTovrelDoc& doc, bool& inRace, std::string& why)
{
    // On the heap, since the cup and the course arrays lie inside Season by value and would weigh
    // on the stack.
    auto season = std::make_unique<Season>();
    if (!ReadSeason(text, *season, why))
        return false;

    const Season& s = *season;
    CRace& race = doc.m_race;
    doc.m_worldCup = s.cup;
    // Mode 3 is the one SaveSeason writes for, so the resumed season goes on being kept. The mode
    // is set first, so that the values from the file have the last word over any it sets.
    SetRaceMode(race, 3);
    for (int slot = 1; slot <= s.cup.m_fieldSize; ++slot)
        race.m_field[slot] = s.field[slot];
    inRace = s.inRace;
    if (!s.inRace) {
        race.m_racerCount = s.cup.m_fieldSize;
        return true;
    }
    race.m_racerCount = s.racerCount;
    race.m_runNumber = s.runNumber;
    race.m_course.gateCount = s.gateCount;
    for (int i = 0; i <= s.gateCount; ++i)
        race.m_course.gates[i] = s.gates[i];
    for (int i = 0; i < kSegmentCount; ++i)
        race.m_course.segments[i] = s.segments[i];
    for (int i = 0; i < kTreeCount; ++i)
        race.m_course.trees[i] = s.trees[i];
    race.m_venue = s.venue;
    // Comes after the course and run number are in place and before the best times, which
    // therefore stand whatever PrepareRace sets.
    race.PrepareRace();
    race.m_bestTime = s.bestTime;
    race.m_bestSplit = s.bestSplit;
    race.m_leaderFirstRun = s.leaderFirstRun;
    return true;
}

// The number of the race a kept season stands at, or 0 when there is none that can be resumed. The
// file passes the same full check as for resuming, but no document is touched.
int KeptSeasonRace()
{
    std::string text;
    if (ReadSmallFile(SeasonFilePath(), static_cast<size_t>(kMaxFileBytes), text) != SmallFile::Read)
        return 0;
    auto season = std::make_unique<Season>();
    std::string why;
    return ReadSeason(text, *season, why) ? season->cup.m_currentRace : 0;
}

void CTovrelDoc::SaveSeason(SeasonPoint point)
{
    const std::string path = SeasonFilePath();
    // RunField calls this in every mode; outside the World Cup it leaves the kept season alone.
    if (path.empty() || m_race.m_mode != 3)
        return;
    // A failure is reported and play goes on, with the season still held in memory.
    if (!tovrel::MakeFoldersFor(path) || !WriteFileSafely(path, SeasonText(*this, point)))
        tovrel::ReportPlayerFilesNotKept("cannot keep the World Cup season in " + path);
}

void CTovrelDoc::DeleteSeason()
{
    const std::string path = SeasonFilePath();
    // The result is ignored, as a file that is already gone is just what is wanted.
    if (!path.empty())
        std::remove(path.c_str());
}

// True only when doc now holds the kept season. On false doc is unchanged and inRace was not set,
// so the caller must not read it.
bool ReadKeptSeason(CTovrelDoc& doc, bool& inRace)
{
    const std::string path = SeasonFilePath();
    if (path.empty())
        return false;
    std::string text;
    const SmallFile read = ReadSmallFile(path, static_cast<size_t>(kMaxFileBytes), text);
    if (read == SmallFile::Missing)
        return false;   // no season kept: a new one starts

    std::string why = read == SmallFile::TooLarge ? "season file too large" : "cannot be read";
    // ParseSeason runs only if the file was read, and then replaces why with its own reason;
    // otherwise the text chosen above is printed.
    if (read != SmallFile::Read || !ParseSeason(text, doc, inRace, why)) {
        std::fprintf(stderr, "Tovrel: %s: %s; a new World Cup starts\n", path.c_str(), why.c_str());
        return false;
    }
    return true;
}
