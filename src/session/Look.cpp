#include "race/GameRandom.h"
#include "session/TovrelDoc.h"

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
