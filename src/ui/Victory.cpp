/*
 * Runs the two victory screens, after a race and after a World Cup. Each layout picks a picture,
 * sorts the racers and congratulates whoever comes first; its handler waits for "Continue" and
 * names the next screen. DrawVictoryPicture shows whichever picture the last layout left in
 * m_victoryPicture.
 */
#include <SDL_opengl.h>

#include "race/GameRandom.h"
#include "ui/TovrelDoc.h"
#include "ui/WidgetLayout.h"

namespace {

constexpr int kFirstRacePicture = 58;
constexpr int kLastRacePicture = 61;
constexpr int kWorldCupPicture = 57;

void ConfigureCongratulation(CMessageBox* boxes, const CRacer& winner, const char* praise)
{
    ConfigureBanner(boxes[1]);
    Configure(boxes[10], -20, -7, 40, 3, 0, 0.5f, 1,
              "CONGRATULATIONS " + winner.m_firstName + " " + winner.m_surname + " !", Look::Label);
    Configure(boxes[11], -20, -10, 40, 3, 0, 0.5f, 1, praise, Look::Label);
    // Both handlers test widget 90, so the button has to stay there.
    Configure(boxes[90], -10, -16, 20, 4, 0.7f, 0, 0.7f, "Continue", Look::Button);
}

} // namespace

void CTovrelDoc::LayoutRaceVictory()
{
    ResetBoxes();
    if (!m_musicOn)
        StartMusic();

    m_random = tovrel::RandomFraction();
    // A fraction of 0.6 gives 58 + 2 = 60; 1.0 would give 62, which the check below brings back to
    // 61.
    m_victoryPicture = kFirstRacePicture + static_cast<int>(4 * m_random);
    if (m_victoryPicture > kLastRacePicture)
        m_victoryPicture = kLastRacePicture;

    // Entries count from 1. The ranking works on a copy, and its first entry is read as the winner
    // below.
    for (int i = 1; i <= m_race.m_racerCount; ++i)
        m_ranking[i] = m_race.m_field[i];
    RankResults();
    ConfigureCongratulation(m_boxes, m_ranking[1], "YOU HAVE WON THE GOLD MEDAL!");
}

void CTovrelDoc::HandleRaceVictory()
{
    if (IsClicked(m_boxes[90])) {
        m_screen = "RACE_FINISHED";
        m_layoutPending = true;
    }
}

void CTovrelDoc::LayoutWorldcupVictory()
{
    ResetBoxes();
    if (!m_musicOn)
        StartMusic();

    m_victoryPicture = kWorldCupPicture;
    // Here the winner is read from m_field itself, so the sort has to come first.
    SortByCupPoints();
    ConfigureCongratulation(m_boxes, m_race.m_field[1], "YOU ARE WORLD CHAMPION!");
}

void CTovrelDoc::HandleWorldcupVictory()
{
    if (IsClicked(m_boxes[90])) {
        m_screen = "WORLD_CUP_FINISHED";
        m_layoutPending = true;
    }
}

// The picture in a black frame above the congratulation; the frame lies in
// the background plane, behind the picture.
void CTovrelDoc::DrawVictoryPicture()
{
    glPushMatrix();
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1, 1, 1);
    // An index outside the texture slots falls back to slot 0, keeping the read within the array.
    const int picture = m_victoryPicture >= 0 && m_victoryPicture < kTextureCount ? m_victoryPicture : 0;
    glBindTexture(GL_TEXTURE_2D, m_look.m_textures[picture]);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(-10, -6, 0.5f);
    glTexCoord2f(1, 0);
    glVertex3f(10, -6, 0.5f);
    glTexCoord2f(1, 1);
    glVertex3f(10, 14, 0.5f);
    glTexCoord2f(0, 1);
    glVertex3f(-10, 14, 0.5f);
    glEnd();
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);

    // Texturing is off by now, so the frame, half a unit wider on each side, comes out plain
    // black.
    glColor3f(0, 0, 0);
    glBegin(GL_QUADS);
    glVertex3f(-10.5f, -6.5f, 0);
    glVertex3f(10.5f, -6.5f, 0);
    glVertex3f(10.5f, 14.5f, 0);
    glVertex3f(-10.5f, 14.5f, 0);
    glEnd();

    // GL keeps the current colour: without this, black would carry over into later drawing that
    // sets none.
    glColor3f(1, 1, 1);
    glDisable(GL_COLOR_MATERIAL);
    glFlush();
}
