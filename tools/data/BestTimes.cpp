// Best-time calculator: skis every venue course with the autopilot on the real
// race physics and writes each venue's starting table of ten best times.
//
//   tovrel_besttimes <content folder>
//
// The folder holds data/racers.dat and the twenty data/<stem>.dat; the tables
// are written beside them as data/<stem>.rec. The autopilot's run is what a
// good player can manage: rows 5 to 10 are slower than it, so a good run
// enters the table, while row 1 is a few percent faster and takes real work.
// Names come from the roster, the stronger racers more often near the top.
// Everything is seeded per venue and the autopilot runs on game time, so the
// output is the same on every machine.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "Courses.h"
#include "race/Race.h"
#include "session/TovrelDoc.h"

namespace {

constexpr int kVenues = 20;
constexpr int kRows = 10;
constexpr int kMaxTicks = 20000;

class Dice {
public:
    explicit Dice(uint32_t seed) : m_state(seed * 2246822519u + 374761393u) {}
    double Fraction()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return (m_state & 0xFFFFFF) / double(0xFFFFFF);
    }
    double Between(double low, double high) { return low + (high - low) * Fraction(); }

private:
    uint32_t m_state;
};

// "First Surname" for each roster line, in seeding order.
std::vector<std::string> RosterNames(const std::string& path)
{
    std::vector<std::string> names;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t a = line.find(',');
        const size_t b = a == std::string::npos ? a : line.find(',', a + 1);
        if (b == std::string::npos)
            continue;
        const std::string surname = line.substr(0, a);
        if (surname == "END")
            break;
        names.push_back(line.substr(a + 1, b - a - 1) + " " + surname);
    }
    return names;
}

struct Row {
    std::string name;
    int32_t time;
};

// Ten rows around the autopilot's time: row 1 some 3 to 6 percent faster,
// row 5 just slower, row 10 some 10 to 16 percent slower.
std::vector<Row> MakeRows(const VenueRun& run, const std::vector<std::string>& roster, Dice& dice)
{
    double factor[kRows];
    factor[0] = 1.0 - dice.Between(0.03, 0.06);
    factor[4] = 1.0 + dice.Between(0.015, 0.03);
    factor[9] = 1.0 + dice.Between(0.10, 0.16);
    auto fill = [&](int from, int to) {
        // Uneven steps between the fixed rows, as real tables have.
        double weights[kRows];
        double total = 0;
        for (int k = from; k < to; ++k) total += weights[k] = dice.Between(0.5, 1.5);
        double acc = 0;
        for (int k = from + 1; k < to; ++k) {
            acc += weights[k - 1];
            factor[k] = factor[from] + (factor[to] - factor[from]) * acc / total;
        }
    };
    fill(0, 4);
    fill(4, 9);

    // Ten different racers, drawn mostly from the top of the seeding.
    std::vector<int> picked;
    while (int(picked.size()) < kRows) {
        const double f = dice.Fraction();
        const int index = std::min(int(roster.size()) - 1, int(std::pow(f, 1.4) * roster.size()));
        if (std::find(picked.begin(), picked.end(), index) == picked.end())
            picked.push_back(index);
    }
    // Stronger racers tend to hold the faster times, but every course has
    // its own specialists.
    std::vector<std::pair<double, int>> order;
    for (int index : picked) order.emplace_back(index + dice.Between(0, 25), index);
    std::sort(order.begin(), order.end());
    for (int k = 0; k < kRows; ++k) picked[k] = order[k].second;

    std::vector<Row> rows;
    int32_t previous = 0;
    for (int k = 0; k < kRows; ++k) {
        int32_t time = int32_t(std::lround(run.result.time * factor[k] + dice.Between(-40, 40)));
        time = std::max(time, previous + 10);  // no two rows show the same time
        rows.push_back({roster[picked[k]], time});
        previous = time;
    }
    return rows;
}

bool WriteTable(const std::string& path, int32_t split, const std::vector<Row>& rows)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "%d\r\n", split);
    for (const Row& r : rows) std::fprintf(f, "%s,%d\r\n", r.name.c_str(), r.time);
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <content folder holding data/>\n", argv[0]);
        return 2;
    }
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    const std::vector<std::string> roster = RosterNames("data/racers.dat");
    if (roster.size() < 20) {
        std::fprintf(stderr, "data/racers.dat: too few racers\n");
        return 1;
    }
    auto doc = std::make_unique<CTovrelDoc>();
    int failures = 0;
    for (int v = 1; v <= kVenues; ++v) {
        const Venue* info = VenueByNumber(v);
        const VenueRun run = SkiVenue(*doc, v, kMaxTicks);
        if (!run.result.finished || run.split >= kNoTime) {
            std::fprintf(stderr, "%s: the autopilot did not finish\n", info->stem);
            ++failures;
            continue;
        }
        Dice dice(1000u + uint32_t(v));
        const std::vector<Row> rows = MakeRows(run, roster, dice);
        // The record's intermediate time, in step with its finish time.
        const int32_t split = int32_t(std::lround(double(run.split) * rows[0].time / run.result.time));
        const std::string path = std::string("data/") + info->stem + ".rec";
        if (!WriteTable(path, split, rows)) {
            std::fprintf(stderr, "%s: cannot write\n", path.c_str());
            ++failures;
            continue;
        }
        std::printf("%-14s gates %2d  autopilot %s (split %s)  record %s  row 10 %s\n", info->stem,
                    doc->m_race.m_course.gateCount, CRace::FormatTime(run.result.time).c_str(),
                    CRace::FormatTime(run.split).c_str(), CRace::FormatTime(rows[0].time).c_str(),
                    CRace::FormatTime(rows[9].time).c_str());
    }
    return failures == 0 ? 0 : 1;
}
