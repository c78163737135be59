/*
 * Fills the two victory screens and draws the picture they share. Each Layout clears the boxes,
 * starts music if none plays, sets m_picture, sorts the racers and hands the first of them to
 * LayoutCongratulation. DrawOver then paints the texture that m_picture names, and Handle leaves
 * the screen on "Continue".
 */
#include <SDL_opengl.h>

#include "screens/Victory.h"
#include "files/Translate.h"

#include "race/GameRandom.h"
#include "session/TovrelDoc.h"
#include "ui/WidgetLayout.h"

namespace {

constexpr int kFirstRacePicture = 58;
constexpr int kLastRacePicture = 61;
constexpr int kWorldCupPicture = 57;

} // namespace

void CVictoryScreen::LayoutCongratulation(const CRacer& winner, const char* praise)
{
    ConfigureBanner(m_boxes[kBanner]);
    Configure(m_boxes[kCongratulation], -20, -7, 40, 3, 0, 0.5f, 1,
              // TRANSLATORS: first name, surname of the winner; in capitals.
              tovrel::FormatText(_("CONGRATULATIONS %s %s !"), {winner.m_firstName, winner.m_surname}), Look::Label);
    Configure(m_boxes[kPraise], -20, -10, 40, 3, 0, 0.5f, 1, praise, Look::Label);
    Configure(m_boxes[kContinue], -10, -16, 20, 4, 0.7f, 0, 0.7f, _("Continue"), Look::Button);
}

void CRaceVictoryScreen::Layout()
{
    ResetBoxes();
    if (!m_doc.m_musicOn)
        m_doc.StartMusic();

    m_doc.m_random = tovrel::RandomFraction();
    // Spreads the draw over four pictures: 0.5 gives 58 + 2 = 60. A draw of exactly 1 would give
    // 62, which the check below holds at 61.
    m_picture = kFirstRacePicture + static_cast<int>(4 * m_doc.m_random);
    if (m_picture > kLastRacePicture)
        m_picture = kLastRacePicture;

    // RankResults sorts m_ranking in place, so the field is copied there first and keeps its own
    // order. Both arrays count from 1.
    for (int i = 1; i <= m_doc.m_race.m_racerCount; ++i)
        m_doc.m_ranking[i] = m_doc.m_race.m_field[i];
    m_doc.RankResults();
    LayoutCongratulation(m_doc.m_ranking[1], _("YOU HAVE WON THE GOLD MEDAL!"));
}

void CRaceVictoryScreen::Handle()
{
    if (IsClicked(kContinue))
        Go("RACE_FINISHED");
}

void CWorldCupVictoryScreen::Layout()
{
    ResetBoxes();
    if (!m_doc.m_musicOn)
        m_doc.StartMusic();

    m_picture = kWorldCupPicture;
    // Unlike the single race, this sorts the field itself, so it must run before m_field[1] is
    // read as the champion.
    m_doc.SortByCupPoints();
    // TRANSLATORS: the player has won the World Cup season (the overall title).
    LayoutCongratulation(m_doc.m_race.m_field[1], _("YOU ARE WORLD CHAMPION!"));
}

void CWorldCupVictoryScreen::Handle()
{
    if (IsClicked(kContinue))
        Go("WORLD_CUP_FINISHED");
}

// The picture in a black frame above the congratulation; the frame lies in
// the background plane, behind the picture.
void CVictoryScreen::DrawOver()
{
    glPushMatrix();
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1, 1, 1);
    // An index outside the texture table falls back to texture 0.
    const int picture = m_picture >= 0 && m_picture < kTextureCount ? m_picture : 0;
    glBindTexture(GL_TEXTURE_2D, m_doc.m_look.m_textures[picture]);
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

    // Drawn after the picture but at depth 0 against its 0.5, so without the depth test the black
    // would cover it. It reaches half a unit further on each side: 21 by 21 around 20 by 20.
    glColor3f(0, 0, 0);
    glBegin(GL_QUADS);
    glVertex3f(-10.5f, -6.5f, 0);
    glVertex3f(10.5f, -6.5f, 0);
    glVertex3f(10.5f, 14.5f, 0);
    glVertex3f(-10.5f, 14.5f, 0);
    glEnd();

    glColor3f(1, 1, 1);
    glDisable(GL_COLOR_MATERIAL);
    glFlush();
}
