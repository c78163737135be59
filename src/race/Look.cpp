#include <algorithm>

#include "race/GameRandom.h"
#include "ui/TovrelDoc.h"

namespace {

// Under the race's light, brighter than white, a colour with all three
// channels up burns out to the white of the snow and the racer vanishes in
// it. Taking the weakest channel off all three leaves the colour's own hue,
// strong or dark, never pale. The draws stay as they were, in their order.
void AgainstSnow(float colour[3])
{
    const float weakest = std::min(colour[0], std::min(colour[1], colour[2]));
    for (int c = 0; c < 3; ++c)
        colour[c] -= weakest;
}

} // namespace

void CTovrelDoc::RandomizeLook(CRacer& racer)
{
    for (int i = 0; i < 5; ++i)
        for (int c = 0; c < 3; ++c)
            racer.m_colors[i][c] = 0.6f * tovrel::RandomFraction();
    // Colour 5 is the bib.
    racer.m_colors[5][0] = 0;
    racer.m_colors[5][1] = 0;
    racer.m_colors[5][2] = 0.6f;
    for (int i = 6; i < 8; ++i)
        for (int c = 0; c < 3; ++c)
            racer.m_colors[i][c] = 0.6f * tovrel::RandomFraction();
    for (int i = 0; i < 8; ++i)
        if (i != 5)
            AgainstSnow(racer.m_colors[i]);
    racer.m_skiTexture = 50 + static_cast<int>(4 * tovrel::RandomFraction());
}
