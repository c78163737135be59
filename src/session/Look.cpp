#include <algorithm>

#include "race/GameRandom.h"
#include "session/TovrelDoc.h"

namespace {

// A racing suit: the suit itself, the panels down the front of the arms, the
// helmet and cuffs, and the boots. The colours are strong and fairly dark on
// purpose: the race's light is brighter than white, so a channel much above
// 0.3 burns out to one flat colour on the whole lit side of a limb and the
// figure reads as a painted doll; at these values the light rolls round him.
struct SuitScheme {
    float suit[3];
    float panel[3];
    float accent[3];
    float boots[3];
};

const SuitScheme kSchemes[] = {
    {{0.28f, 0.02f, 0.03f}, {0.03f, 0.05f, 0.22f}, {0.28f, 0.22f, 0.00f}, {0.04f, 0.04f, 0.05f}},  // red, navy, gold
    {{0.03f, 0.06f, 0.24f}, {0.27f, 0.03f, 0.03f}, {0.28f, 0.24f, 0.02f}, {0.03f, 0.03f, 0.06f}},  // navy, red, yellow
    {{0.05f, 0.05f, 0.07f}, {0.27f, 0.25f, 0.00f}, {0.27f, 0.03f, 0.03f}, {0.05f, 0.05f, 0.05f}},  // black, yellow, red
    {{0.02f, 0.20f, 0.07f}, {0.03f, 0.05f, 0.20f}, {0.28f, 0.22f, 0.00f}, {0.03f, 0.05f, 0.03f}},  // green, navy, gold
    {{0.30f, 0.11f, 0.00f}, {0.05f, 0.05f, 0.06f}, {0.03f, 0.09f, 0.28f}, {0.05f, 0.05f, 0.06f}},  // orange, black, blue
    {{0.04f, 0.10f, 0.28f}, {0.12f, 0.26f, 0.00f}, {0.27f, 0.03f, 0.05f}, {0.02f, 0.03f, 0.08f}},  // royal blue, lime, red
    {{0.15f, 0.03f, 0.25f}, {0.27f, 0.04f, 0.15f}, {0.28f, 0.23f, 0.00f}, {0.05f, 0.02f, 0.07f}},  // violet, magenta, yellow
    {{0.00f, 0.18f, 0.18f}, {0.05f, 0.05f, 0.06f}, {0.30f, 0.12f, 0.00f}, {0.02f, 0.05f, 0.06f}},  // teal, black, orange
    {{0.28f, 0.23f, 0.00f}, {0.05f, 0.05f, 0.06f}, {0.27f, 0.03f, 0.03f}, {0.05f, 0.05f, 0.05f}},  // yellow, black, red
    {{0.24f, 0.01f, 0.06f}, {0.06f, 0.06f, 0.08f}, {0.28f, 0.20f, 0.03f}, {0.05f, 0.03f, 0.04f}},  // crimson, black, gold
    {{0.06f, 0.06f, 0.08f}, {0.00f, 0.17f, 0.26f}, {0.00f, 0.22f, 0.10f}, {0.04f, 0.04f, 0.05f}},  // black, sky, green
    {{0.25f, 0.04f, 0.12f}, {0.03f, 0.05f, 0.20f}, {0.00f, 0.20f, 0.24f}, {0.04f, 0.03f, 0.06f}},  // raspberry, navy, cyan
};
constexpr int kSchemeCount = static_cast<int>(sizeof(kSchemes) / sizeof(kSchemes[0]));

// Colours drawn per racer before the ski, as the game has always drawn them
// (one per channel of the seven outfit slots besides the bib): a seeded
// game and a recorded run's crowd count on exactly this many draws here.
constexpr int kColourDraws = 21;

void Shaded(const float* colour, float shade, float* out)
{
    for (int c = 0; c < 3; ++c)
        out[c] = std::min(0.32f, colour[c] * shade);
}

} // namespace

// Every racer gets a suit from the table: one scheme, sometimes with suit
// and panel colours swapped, each colour a shade lighter or darker, so that
// two racers of one scheme still differ. The draws the scheme does not need
// are taken all the same.
void CTovrelDoc::RandomizeLook(CRacer& racer)
{
    float r[kColourDraws];
    for (float& draw : r)
        draw = tovrel::RandomFraction();

    const SuitScheme& scheme = kSchemes[std::min(kSchemeCount - 1, static_cast<int>(r[0] * kSchemeCount))];
    const bool swapped = r[1] >= 0.5f;
    const auto shade = [](float draw) { return 0.85f + 0.25f * draw; };
    float suit[3], panel[3], accent[3], boots[3];
    Shaded(swapped ? scheme.panel : scheme.suit, shade(r[2]), suit);
    Shaded(swapped ? scheme.suit : scheme.panel, shade(r[3]), panel);
    Shaded(scheme.accent, shade(r[4]), accent);
    Shaded(scheme.boots, shade(r[5]), boots);

    // Slots: 0 helmet, 1 head band, 2 the arms' front panels, 3 the rest of
    // the arms, 4 hips and legs, 5 the bib, 6 cuffs, 7 boots.
    const float* slots[8] = {accent, suit, panel, suit, suit, nullptr, accent, boots};
    for (int i = 0; i < 8; ++i)
        if (slots[i])
            std::copy(slots[i], slots[i] + 3, racer.m_colors[i]);
    // The bib, until the World Cup recolours it by standing.
    racer.m_colors[5][0] = 0;
    racer.m_colors[5][1] = 0;
    racer.m_colors[5][2] = 0.6f;
    racer.m_skiTexture = 50 + static_cast<int>(4 * tovrel::RandomFraction());
}

CRacer CTovrelDoc::SoloPlayer(const std::string& firstName, const std::string& surname)
{
    CRacer racer;
    racer.m_isPlayer = true;
    racer.m_firstName = firstName;
    racer.m_surname = surname;
    racer.m_rating = 0;
    racer.m_cupPoints = 0;
    racer.m_startNumber = 0;
    RandomizeLook(racer);
    return racer;
}
