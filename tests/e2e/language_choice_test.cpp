// The game speaks the desktop's language, also where that locale was never
// generated (LANG=de_DE.UTF-8 on a machine with only C), English under C;
// the Options screen's "Language" row wins over both, shows the new
// language at once, on its own screen and the next, and is kept for the
// next start. The files the game writes keep their keys in every language.
#include <gtest/gtest.h>

#include <string>

#include "Driver.h"
#include "files/Language.h"
#include "files/Settings.h"
#include "screens/MainMenu.h"
#include "screens/Options.h"
#include "screens/TimeRun.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;
using tovrel::test::TempDir;

// The Language row: the last of the settings table.
constexpr int kLanguageRow = 5;

DriverOptions Desktop(const char* locale, const TempDir& player)
{
    DriverOptions options;
    options.desktopLocale = locale;
    options.playerFolder = player.Path();
    options.smallView = true;
    return options;
}

std::string MainMenuText(Driver& game, int widget) { return game.Widget(widget).m_text; }

std::string KeptLanguage(const TempDir& player)
{
    GameSettings settings;
    EXPECT_TRUE(ReadSettings(player.File("settings.ini"), settings));
    return settings.language;
}

TEST(LanguageChoice, TheDesktopsLanguageShowsWithoutItsLocale)
{
    const struct {
        const char* locale;
        const char* singleRace;
        const char* quit;
    } cases[] = {
        {"de_DE.UTF-8", "Einzelrennen", "Beenden"},
        {"fr_CH.UTF-8", "Course simple", "Quitter"},
        {"sl_SI.UTF-8", "Posamična tekma", "Izhod"},
        {"C", "Single Race", "Quit"},
        {"pt_BR.UTF-8", "Single Race", "Quit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        TempDir player;
        Driver game(Desktop(c.locale, player));
        ASSERT_TRUE(game.Ok());
        ASSERT_EQ(game.Doc().m_screen, "MAIN");
        EXPECT_EQ(MainMenuText(game, CMainScreen::kSingleRace), c.singleRace);
        EXPECT_EQ(MainMenuText(game, CMainScreen::kQuit), c.quit);
    }
}

TEST(LanguageChoice, TheOptionsChoiceWinsAppliesAtOnceAndIsKept)
{
    TempDir player;
    {
        Driver game(Desktop("de_DE.UTF-8", player));
        ASSERT_TRUE(game.Ok());
        ASSERT_TRUE(game.ClickText("Optionen"));
        ASSERT_EQ(game.Doc().m_screen, "OPTIONS");
        EXPECT_EQ(game.Widget(COptionsScreen::RowName(kLanguageRow)).m_text, "Sprache");
        EXPECT_EQ(game.Widget(COptionsScreen::RowValue(kLanguageRow)).m_text, "Wie Desktop");

        // ">" twice: "Deutsch", then "Français", shown at once on this screen.
        ASSERT_TRUE(game.ClickWidget(COptionsScreen::RowMore(kLanguageRow)));
        EXPECT_EQ(game.Widget(COptionsScreen::RowValue(kLanguageRow)).m_text, "Deutsch");
        ASSERT_TRUE(game.ClickWidget(COptionsScreen::RowMore(kLanguageRow)));
        EXPECT_EQ(game.Widget(COptionsScreen::RowValue(kLanguageRow)).m_text, "Français");
        EXPECT_EQ(game.Widget(COptionsScreen::RowName(kLanguageRow)).m_text, "Langue");
        EXPECT_EQ(game.Widget(COptionsScreen::kBack).m_text, "Retour");
        EXPECT_EQ(tovrel::ShownLanguage(), "fr");
        ASSERT_TRUE(game.ClickText("Retour"));
        EXPECT_EQ(MainMenuText(game, CMainScreen::kSingleRace), "Course simple");
    }
    // Kept under its code, over a desktop in another language.
    EXPECT_EQ(KeptLanguage(player), "fr");
    {
        Driver game(Desktop("de_DE.UTF-8", player));
        ASSERT_TRUE(game.Ok());
        EXPECT_EQ(MainMenuText(game, CMainScreen::kSingleRace), "Course simple");
    }
    {
        Driver game(Desktop("C", player));
        ASSERT_TRUE(game.Ok());
        EXPECT_EQ(MainMenuText(game, CMainScreen::kSingleRace), "Course simple");

        // Back to the desktop's: "<" down to it, English under C.
        ASSERT_TRUE(game.ClickText("Options"));
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(game.ClickWidget(COptionsScreen::RowLess(kLanguageRow)));
        EXPECT_EQ(game.Widget(COptionsScreen::RowValue(kLanguageRow)).m_text, "As desktop");
        EXPECT_EQ(game.Widget(COptionsScreen::RowName(kLanguageRow)).m_text, "Language");
    }
    EXPECT_EQ(KeptLanguage(player), "");
}

// Letters beyond A-Z come from the keyboard's layout as text: typed into a
// name in capitals, erased whole by Backspace, 25 characters at most.
TEST(NameTyping, LettersBeyondAsciiAreTypedInCapitalsAndErasedWhole)
{
    TempDir player;
    Driver game(Desktop("sl_SI.UTF-8", player));
    ASSERT_TRUE(game.Ok());
    ASSERT_TRUE(game.ClickText("Vožnja na čas"));
    ASSERT_TRUE(game.ClickWidget(CTimeRunScreen::kName));
    auto typeText = [&game](const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, text, sizeof event.text.text);
        game.Push(event);
    };
    game.Type("ZAN ");
    typeText("č");
    typeText("e");  // A-Z come as keys, never twice
    game.Type("RNE");
    typeText("éß€");  // no name holds a currency sign
    EXPECT_EQ(game.Widget(CTimeRunScreen::kName).m_text, "ZAN ČRNEÉß|");
    game.Key(8);
    game.Key(8);
    EXPECT_EQ(game.Widget(CTimeRunScreen::kName).m_text, "ZAN ČRNE|");
    for (int i = 0; i < 30; ++i)
        typeText("ž");
    game.Key(13);
    std::string full = "ZAN ČRNE";
    for (int i = 0; i < 17; ++i)
        full += "Ž";
    EXPECT_EQ(game.Widget(CTimeRunScreen::kName).m_text, full) << "25 characters, not 25 bytes";
}

} // namespace
