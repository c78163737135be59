// Course designer: writes the twenty venue courses in the game's course file
// format. Each venue has its own terrain (a few anchor angles along the run,
// with a little roughness) and its own gate setting (stretches of tight or
// wide, short or long turns). The output depends only on the table below and
// the seeds, so rerunning it reproduces the committed files byte for byte.
//
//   tovrel_coursedesign <output folder>     writes <stem>.dat for every venue
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Where the skier can put his skis: the course edges hold him at 12 units
// either side of the centre line, so a gate (left pole x, right pole x + 3)
// stays well inside them.
constexpr float kLeftmostPole = -9.0f;
constexpr float kRightmostPole = 6.0f;
// The physics is tuned for 35..50 degrees; a venue may touch one degree more.
constexpr float kFlattest = 34.0f;
constexpr float kSteepest = 51.0f;
// Segments shorter than 2 could be crossed two at a time at top speed.
constexpr float kShortestSegment = 2.0f;
// The slope drawing shows segments around the skier and he glides on after
// the finish, so the profile reaches well beyond the finish line.
constexpr float kRunOut = 160.0f;
constexpr int kMaxProfileLines = 499;
constexpr int kMaxGateLines = 98;

// A small fixed generator, so the files do not depend on a library's
// distributions.
class Dice {
public:
    explicit Dice(uint32_t seed) : m_state(seed * 2654435761u + 12345u) {}
    float Fraction() {  // 0..1
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return (m_state & 0xFFFFFF) / float(0xFFFFFF);
    }
    float Between(float low, float high) { return low + (high - low) * Fraction(); }

private:
    uint32_t m_state;
};

struct Anchor {
    float at;     // share of the distance from the start to the finish, 0..1
    float angle;  // slope angle there, degrees
};

// A stretch of gates up to a share of the gate count.
struct Stretch {
    float until;            // 0..1 of the gates
    float gapMin, gapMax;   // distance along the course from the previous gate
    float offMin, offMax;   // sideways shift of the left pole from the previous gate
    float holdChance = 0.1f; // chance that a gate shifts the same way as the last one
};

struct Design {
    const char* stem;
    uint32_t seed;
    int gateCount;                 // gate records, finish included (20..60)
    float segMin, segMax;          // profile segment lengths
    float roughness;               // +- degrees around the terrain line
    std::vector<Anchor> terrain;
    std::vector<Stretch> stretches;
};

const std::vector<Design>& Designs() {
    static const std::vector<Design> designs = {
        // Glacier giant slalom: a steep pitch from the start, a long middle
        // shelf, a second wall before a calm finish.
        {"solden", 101, 36, 4, 10, 1.5f,
         {{0, 46}, {0.2f, 47}, {0.35f, 41}, {0.6f, 42}, {0.75f, 48}, {0.92f, 40}, {1, 38}},
         {{0.3f, 5, 6.5f, 3.5f, 6}, {0.7f, 5, 6, 3, 5}, {1, 5, 6.5f, 3.5f, 6}}},
        // Even, medium slope with a quick slalom rhythm.
        {"parkcity", 102, 46, 3, 8, 1.5f,
         {{0, 42}, {0.3f, 43}, {0.6f, 40}, {0.8f, 44}, {1, 41}},
         {{0.5f, 4, 5, 1.5f, 3.5f, 0.05f}, {1, 4, 5, 2, 4, 0.1f}}},
        // A gliding course: gentle, long gates, little turning.
        {"lakelouise", 103, 28, 8, 14, 1.0f,
         {{0, 40}, {0.2f, 37}, {0.5f, 36}, {0.7f, 39}, {0.85f, 36}, {1, 37}},
         {{0.4f, 8, 11, 1, 3, 0.3f}, {0.7f, 7, 9, 2, 4}, {1, 8, 11, 1, 3, 0.3f}}},
        // Steep and turning: a speed course with hardly a breather.
        {"beavercreek", 104, 38, 4, 9, 2.0f,
         {{0, 44}, {0.15f, 49}, {0.4f, 46}, {0.55f, 50}, {0.8f, 45}, {1, 47}},
         {{0.3f, 6, 8.5f, 2, 5}, {0.7f, 5.5f, 7, 3, 6}, {1, 6, 8.5f, 2, 5}}},
        // Varied: gentle top, a steep face in the middle, rolling finish.
        {"valdisere", 105, 40, 3, 11, 2.0f,
         {{0, 38}, {0.25f, 40}, {0.4f, 48}, {0.55f, 49}, {0.7f, 42}, {0.85f, 45}, {1, 39}},
         {{0.35f, 5, 7, 2.5f, 5}, {0.65f, 4.5f, 5.5f, 3, 5.5f}, {1, 5, 7, 2.5f, 5}}},
        // Classic night slalom: steady slope, many short turns.
        {"sestriere", 106, 50, 3, 7, 1.0f,
         {{0, 43}, {0.5f, 44}, {1, 42}},
         {{1, 4, 5, 2, 4, 0.05f}}},
        // Bumps: the angle rolls up and down all the way, long fast gates.
        {"valgardena", 107, 30, 3, 6, 1.0f,
         {{0, 40}, {0.1f, 46}, {0.2f, 38}, {0.3f, 47}, {0.4f, 39}, {0.5f, 46}, {0.6f, 38},
          {0.7f, 47}, {0.8f, 39}, {0.9f, 45}, {1, 40}},
         {{1, 8, 10, 1, 4, 0.25f}}},
        // Steep and rhythmic giant slalom, one regular turn after another.
        {"altabadia", 108, 44, 4, 8, 1.0f,
         {{0, 45}, {0.3f, 48}, {0.6f, 47}, {0.8f, 49}, {1, 46}},
         {{1, 5, 6, 3, 5, 0.0f}}},
        // Dark and icy: steep from top to bottom, turning speed gates.
        {"bormio", 109, 34, 5, 10, 1.5f,
         {{0, 47}, {0.2f, 50}, {0.4f, 46}, {0.6f, 51}, {0.8f, 48}, {1, 45}},
         {{0.5f, 6, 9, 2, 6}, {1, 6, 8, 3, 6}}},
        // Technical slalom on a medium slope: the tightest gates of the tour.
        {"kranjskagora", 110, 56, 2.5f, 6, 1.5f,
         {{0, 41}, {0.3f, 44}, {0.5f, 42}, {0.7f, 46}, {1, 43}},
         {{0.4f, 4, 4.8f, 1.5f, 3}, {0.6f, 4, 4.5f, 1.5f, 2.5f, 0.2f}, {1, 4, 4.8f, 1.5f, 3.5f}}},
        // Long gentle upper part, then the course drops into a steep finish.
        {"hinterstoder", 111, 36, 4, 12, 1.5f,
         {{0, 38}, {0.4f, 37}, {0.55f, 41}, {0.7f, 47}, {0.9f, 49}, {1, 46}},
         {{0.5f, 6, 8, 3, 6}, {1, 5, 6.5f, 3, 5.5f}}},
        // Wide, sweeping turns over changing ground.
        {"chamonix", 112, 32, 4, 12, 2.5f,
         {{0, 41}, {0.2f, 36}, {0.35f, 45}, {0.55f, 38}, {0.75f, 47}, {1, 40}},
         {{1, 6, 9, 4, 7.5f}}},
        // Giant slalom on a moderate slope that ends in a very steep finish wall.
        {"adelboden", 113, 42, 3, 10, 1.0f,
         {{0, 42}, {0.4f, 40}, {0.65f, 43}, {0.75f, 49}, {0.95f, 50}, {1, 48}},
         {{0.7f, 5, 6.5f, 3, 5.5f}, {1, 4.5f, 5.5f, 2.5f, 4.5f}}},
        // The longest run: a fast gliding top, a turning middle, a steep end.
        {"wengen", 114, 60, 4, 12, 1.5f,
         {{0, 40}, {0.25f, 37}, {0.45f, 42}, {0.6f, 45}, {0.8f, 39}, {0.9f, 48}, {1, 44}},
         {{0.3f, 7, 9, 1, 3.5f, 0.3f}, {0.7f, 4.5f, 5.5f, 2, 4.5f}, {1, 6, 8, 2.5f, 5.5f}}},
        // Brutal: steep at the top, a fast traverse, steep again into the finish.
        {"kitzbuhel", 115, 38, 3, 9, 1.5f,
         {{0, 50}, {0.15f, 51}, {0.3f, 44}, {0.5f, 39}, {0.65f, 46}, {0.85f, 50}, {1, 48}},
         {{0.3f, 5.5f, 7.5f, 2.5f, 6}, {0.6f, 7, 10, 1, 4, 0.35f}, {1, 5.5f, 7, 3, 6}}},
        // Night slalom on a steep, even slope.
        {"schladming", 116, 52, 3, 7, 1.0f,
         {{0, 45}, {0.4f, 47}, {0.7f, 46}, {1, 48}},
         {{1, 4, 5, 2, 4, 0.05f}}},
        // Speed with a free fall in the middle.
        {"garmish", 117, 34, 6, 13, 1.5f,
         {{0, 41}, {0.3f, 39}, {0.45f, 50}, {0.55f, 50}, {0.7f, 40}, {1, 42}},
         {{0.4f, 7, 10, 1.5f, 4.5f, 0.2f}, {0.6f, 6, 8, 2, 5}, {1, 7, 10, 1.5f, 4.5f, 0.2f}}},
        // A friendly course: gentle and open.
        {"yongpjong", 118, 24, 6, 14, 1.0f,
         {{0, 39}, {0.3f, 36}, {0.7f, 35}, {1, 37}},
         {{1, 5, 7, 2, 5}}},
        // Gentle rolling slope, short quick gates close together.
        {"shigakogen", 119, 26, 3, 8, 2.0f,
         {{0, 40}, {0.25f, 36}, {0.5f, 42}, {0.75f, 37}, {1, 39}},
         {{1, 4, 5, 1.5f, 3, 0.1f}}},
        // Olympic giant slalom: long and even, steadily getting steeper.
        {"lillehammer", 120, 30, 6, 12, 1.0f,
         {{0, 38}, {0.5f, 42}, {0.8f, 45}, {1, 46}},
         {{1, 6, 8, 3, 6}}},
    };
    return designs;
}

float TerrainAngle(const Design& d, float share) {
    const auto& t = d.terrain;
    if (share <= t.front().at) return t.front().angle;
    for (size_t k = 1; k < t.size(); ++k) {
        if (share <= t[k].at) {
            float u = (share - t[k - 1].at) / (t[k].at - t[k - 1].at);
            return t[k - 1].angle + u * (t[k].angle - t[k - 1].angle);
        }
    }
    return t.back().angle;
}

struct GateLine { float x, gap; };
struct ProfileLine { float length, angle; };

// Three decimals, as the game's own course writer keeps them.
float Round3(float v) {
    float r = std::round(v * 1000.0f) / 1000.0f;
    return r == 0.0f ? 0.0f : r;  // never "-0.000"
}

std::vector<GateLine> DesignGates(const Design& d, Dice& dice) {
    std::vector<GateLine> lines;
    float x = -1.0f;  // gate 1 always stands at (-1, -10)
    int dir = dice.Fraction() < 0.5f ? -1 : 1;
    const int gates = d.gateCount - 2;  // gate records 2 .. gateCount - 1
    for (int k = 0; k < gates; ++k) {
        float share = (k + 0.5f) / gates;
        const Stretch* s = &d.stretches.back();
        for (const Stretch& st : d.stretches)
            if (share <= st.until) { s = &st; break; }
        float gap = dice.Between(s->gapMin, s->gapMax);
        float off = dice.Between(s->offMin, s->offMax);
        // Never ask for more sideways than twice the distance down: the same
        // envelope the race generator keeps, which a racer can always make.
        off = std::min(off, 2.0f * gap);
        if (dice.Fraction() >= s->holdChance) dir = -dir;
        float next = x + dir * off;
        if (next < kLeftmostPole || next > kRightmostPole) {
            dir = -dir;
            next = x + dir * off;
        }
        next = std::clamp(next, kLeftmostPole, kRightmostPole);
        x = Round3(next);
        lines.push_back({x, Round3(gap)});
    }
    // The finish straight below the last gate, for the tuck.
    lines.push_back({x, Round3(dice.Between(7.0f, 9.0f))});
    return lines;
}

std::vector<ProfileLine> DesignProfile(const Design& d, Dice& dice, float finishDistance) {
    std::vector<ProfileLine> lines;
    float distance = 3.0f;  // the first segment starts 3 below the start line
    const float end = finishDistance + kRunOut;
    while (distance < end && int(lines.size()) < kMaxProfileLines) {
        float length = Round3(std::max(kShortestSegment, dice.Between(d.segMin, d.segMax)));
        float middle = distance + length * 0.5f;
        float angle = TerrainAngle(d, std::min(1.0f, middle / finishDistance));
        angle += dice.Between(-d.roughness, d.roughness);
        angle = Round3(std::clamp(angle, kFlattest, kSteepest));
        lines.push_back({length, angle});
        distance += length;
    }
    return lines;
}

bool WriteCourseFile(const std::string& path, const std::vector<ProfileLine>& profile,
                     const std::vector<GateLine>& gates) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    for (const ProfileLine& p : profile) std::fprintf(f, "%.3f,%.3f\n", p.length, p.angle);
    std::fprintf(f, "end,end\n");
    for (const GateLine& g : gates) std::fprintf(f, "%.3f,%.3f\n", g.x, g.gap);
    std::fprintf(f, "end,end\n");
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const Design& d : Designs()) {
        Dice dice(d.seed);
        std::vector<GateLine> gates = DesignGates(d, dice);
        float finish = 10.0f;
        for (const GateLine& g : gates) finish += g.gap;
        std::vector<ProfileLine> profile = DesignProfile(d, dice, finish);
        if (int(gates.size()) > kMaxGateLines || gates.size() + 1 < 20 || gates.size() + 1 > 60) {
            std::fprintf(stderr, "%s: %zu gate lines is out of range\n", d.stem, gates.size());
            return 1;
        }
        std::string path = folder + "/" + d.stem + ".dat";
        if (!WriteCourseFile(path, profile, gates)) {
            std::fprintf(stderr, "%s: cannot write\n", path.c_str());
            return 1;
        }
        float lo = 90, hi = 0;
        for (const ProfileLine& p : profile) lo = std::min(lo, p.angle), hi = std::max(hi, p.angle);
        std::printf("%-14s gates %2zu  finish %6.1f  profile %3zu lines  angle %4.1f..%4.1f\n",
                    d.stem, gates.size() + 1, finish, profile.size(), lo, hi);
    }
    return 0;
}
