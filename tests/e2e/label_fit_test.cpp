// Every label fits its box as the player sees it, in every state a widget
// can be drawn in: raised, pressed, with the focus frame round it and both,
// in every language the game speaks; and its letters read on its face at
// 4.5:1 or better. The screens are reached through the real view; each
// widget is then drawn alone on black, as DrawFrame draws it, and its
// text's pixels are measured against its box's. Every letter of each
// language's alphabet, and of every text shown, has ink.
#include <gtest/gtest.h>

#include <SDL_opengl.h>

#include <algorithm>
#include <climits>
#include <string>
#include <tuple>
#include <vector>

#include "files/Language.h"
#include "files/Utf8.h"
#include "race_play.h"
#include "race/GameRandom.h"
#include "render/BitmapFont.h"
#include "screens/Standings.h"
#include "screens/CourseEditor.h"
#include "screens/MainMenu.h"
#include "screens/TimeRun.h"

namespace {

using race_play::Driver;
using race_play::WithRoster;
using tovrel::test::DriverOptions;

// Pixels in the frame's rows (top row first) and columns.
struct Extent {
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    int pixels = 0;
    bool Empty() const { return pixels == 0; }
    void Add(int x, int y)
    {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        ++pixels;
    }
    bool operator==(const Extent& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom && pixels == o.pixels;
    }
};

class LabelFit {
public:
    explicit LabelFit(Driver& game) : m_game(game)
    {
        SDL_GL_GetDrawableSize(game.Frame().Window(), &m_width, &m_height);
    }

    // The widget drawn alone on black: its face with no text (the box), and
    // the pixels its text changes in the state given.
    struct Drawn {
        Extent box;
        Extent text;
        // The letters' own colour against the face under them, at the worst
        // of their pixels.
        float contrast = 0.0f;
    };
    Drawn Measure(const CMessageBox& widget, bool pressed, bool focused)
    {
        CMessageBox box = widget;
        box.m_pressed = pressed;
        CMessageBox blank = box;
        blank.m_text.clear();
        CMessageBox face = blank;
        face.m_pressed = false;

        Drawn drawn;
        const std::vector<unsigned char> bare = DrawAlone(face, false);
        const std::vector<unsigned char> without = DrawAlone(blank, focused);
        const std::vector<unsigned char> with = DrawAlone(box, focused);
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                const size_t at = (static_cast<size_t>(m_height - 1 - y) * m_width + x) * 3;
                if (bare[at] + bare[at + 1] + bare[at + 2] > 0)
                    drawn.box.Add(x, y);
                if (with[at] != without[at] || with[at + 1] != without[at + 1] || with[at + 2] != without[at + 2])
                    drawn.text.Add(x, y);
            }
        }
        // The letters' own colour: the pixel they changed the most, against
        // the face under it (a letter drawn smaller is mostly its soft rim).
        const auto luminance = [](int r, int g, int b) {
            return RelativeLuminance(r / 255.0f, g / 255.0f, b / 255.0f);
        };
        std::tuple<int, int, int> letters{0, 0, 0};
        float strongest = 0.0f;
        for (size_t at = 0; at + 2 < with.size(); at += 3) {
            if (with[at] == without[at] && with[at + 1] == without[at + 1] && with[at + 2] == without[at + 2])
                continue;
            const float c = ContrastRatio(luminance(with[at], with[at + 1], with[at + 2]),
                                          luminance(without[at], without[at + 1], without[at + 2]));
            if (c > strongest) {
                strongest = c;
                letters = std::make_tuple(with[at], with[at + 1], with[at + 2]);
            }
        }
        const float text = luminance(std::get<0>(letters), std::get<1>(letters), std::get<2>(letters));
        drawn.contrast = 21.0f;
        for (size_t at = 0; at + 2 < with.size(); at += 3) {
            if (std::make_tuple(with[at], with[at + 1], with[at + 2]) != letters ||
                (with[at] == without[at] && with[at + 1] == without[at + 1] && with[at + 2] == without[at + 2]))
                continue;
            drawn.contrast = std::min(drawn.contrast,
                                      ContrastRatio(text, luminance(without[at], without[at + 1], without[at + 2])));
        }
        return drawn;
    }

private:
    // As DrawFrame draws a widget and, when it has the focus, its frame.
    std::vector<unsigned char> DrawAlone(const CMessageBox& box, bool focused)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0.0f, 0.0f, -50.0f);
        box.Draw();
        if (focused)
            box.DrawFocusFrame();
        glLoadIdentity();
        std::vector<unsigned char> pixels(static_cast<size_t>(m_width) * m_height * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, m_width, m_height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    Driver& m_game;
    int m_width = 0;
    int m_height = 0;
};

// Every character of `text` but the space has a picture with ink.
void ExpectInked(Driver& game, const std::string& text, const std::string& what)
{
    for (const char* p = text.c_str(); *p;) {
        uint32_t code = 0;
        ASSERT_TRUE(tovrel::NextCharacter(p, code)) << what << ": not UTF-8";
        if (code != ' ') {
            EXPECT_TRUE(BitmapGlyphInked(game.Doc().m_fontBase, code))
                << what << ": U+" << std::hex << code << " is drawn as nothing";
        }
    }
}

// Every widget with text on the screen shown now: inside its box by a pixel
// or two on every side, and the focus frame hides none of it.
void ExpectLabelsFit(Driver& game)
{
    CTovrelDoc& doc = game.Doc();
    SCOPED_TRACE(doc.m_screen);
    LabelFit fit(game);
    int measured = 0;
    for (int i = 1; i < kWidgetCount; ++i) {
        const CMessageBox& widget = game.Screens().Shown()[i];
        if (!(widget.m_width > 0.0f) || widget.m_text.empty())
            continue;
        // A label is only ever drawn raised; what can be clicked can be
        // pressed and can have the focus.
        const std::vector<bool> pressedStates = widget.m_clickable ? std::vector<bool>{false, true}
                                                                   : std::vector<bool>{false};
        for (bool pressed : pressedStates) {
            const LabelFit::Drawn plain = fit.Measure(widget, pressed, false);
            const std::string what = "widget " + std::to_string(i) + " \"" + widget.m_text + "\"" +
                                     (pressed ? " pressed" : " raised");
            ASSERT_FALSE(plain.text.Empty()) << what << " draws no text";
            if (!pressed)
                ExpectInked(game, widget.m_text, what);
            EXPECT_GE(plain.text.left, plain.box.left + 2) << what << " runs over the left edge";
            EXPECT_LE(plain.text.right, plain.box.right - 2) << what << " runs over the right edge (" << plain.text.left << "-" << plain.text.right << " in " << plain.box.left << "-" << plain.box.right << ")";
            EXPECT_GE(plain.text.top, plain.box.top + 1) << what << " runs over the top edge";
            EXPECT_LE(plain.text.bottom, plain.box.bottom - 1) << what << " runs over the bottom edge";
            EXPECT_GE(plain.contrast, 4.5f) << what << " is hard to read on its face";
            if (widget.m_clickable) {
                const LabelFit::Drawn focused = fit.Measure(widget, pressed, true);
                EXPECT_TRUE(focused.text == plain.text) << what << ": the focus frame hides part of it ("
                                                        << focused.text.pixels << " of " << plain.text.pixels
                                                        << " pixels, columns " << focused.text.left << "-"
                                                        << focused.text.right << " of " << plain.text.left << "-"
                                                        << plain.text.right << ")";
            }
            ++measured;
        }
    }
    EXPECT_GT(measured, 0);
}

// Pixels of a ring two pixels outside the box that are not the focus
// frame's yellow on the frame last drawn.
int FrameGaps(Driver& game, const CMessageBox& box)
{
    int left = 0, top = 0, right = 0, bottom = 0;
    game.View().MenuToPoint(box.m_x, box.m_y, left, top);
    game.View().MenuToPoint(box.m_x + box.m_width, box.m_y - box.m_height, right, bottom);
    const auto gap = [&](int x, int y) {
        const tovrel::test::Rgb c = game.ReadPixel(x, y);
        return c.r > 200 && c.g > 200 && c.b < 80 ? 0 : 1;
    };
    int gaps = 0;
    for (int x = left - 2; x <= right + 2; ++x)
        gaps += gap(x, top - 2) + gap(x, bottom + 2);
    for (int y = top - 2; y <= bottom + 2; ++y)
        gaps += gap(left - 2, y) + gap(right + 2, y);
    return gaps;
}

// The buttons by their English texts, as the language shown words them.
bool ClickAll(Driver& game, const std::vector<std::string>& texts)
{
    for (const std::string& english : texts) {
        const std::string text = tovrel::Translate(english.c_str());
        if (!game.ClickText(text)) {
            ADD_FAILURE() << "no \"" << text << "\" on " << game.Doc().m_screen;
            return false;
        }
    }
    return true;
}

struct Speaker {
    const char* locale;    // LANG as the desktop sets it
    const char* code;      // the language it gives
    const char* alphabet;  // its letters beyond ASCII, and its marks
};

const Speaker kSpeakers[] = {
    {"C", "en", ""},
    {"de_DE.UTF-8", "de", "ÄÖÜäöüß„“–"},
    {"fr_FR.UTF-8", "fr", "ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸàâæçéèêëîïôœùûüÿ«»’"},
    {"it_IT.UTF-8", "it", "ÀÈÉÌÒÓÙàèéìòóù’"},
    {"sl_SI.UTF-8", "sl", "ČŠŽčšž„“"},
    {"es_ES.UTF-8", "es", "ÁÉÍÑÓÚÜáéíñóúü¡¿ªº"},
};

void PrintTo(const Speaker& speaker, std::ostream* out) { *out << speaker.locale; }

class LabelFitIn : public testing::TestWithParam<Speaker> {};

TEST_P(LabelFitIn, EveryLabelFitsItsBoxRaisedPressedAndFocusedAndReadsOnItsFace)
{
    DriverOptions options = WithRoster(45);
    options.desktopLocale = GetParam().locale;
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    ASSERT_EQ(tovrel::ShownLanguage(), GetParam().code);
    CTovrelDoc& doc = game.Doc();

    // The whole alphabet, each letter drawn alone in a label: not one of
    // them a blank.
    LabelFit fit(game);
    const std::string alphabet = GetParam().alphabet;
    for (const char* p = alphabet.c_str(); *p;) {
        const char* start = p;
        uint32_t code = 0;
        ASSERT_TRUE(tovrel::NextCharacter(p, code));
        CMessageBox letter;
        letter.Reset(doc.m_fontBase, nullptr);
        letter.SetPosition(-2, 2);
        letter.SetSize(4, 4);
        letter.SetColor(0, 0, 0.6f);
        letter.SetTextColor(1, 1, 1);
        letter.SetDepth(5);
        letter.m_flat = true;
        letter.SetText(std::string(start, p));
        EXPECT_FALSE(fit.Measure(letter, false, false).text.Empty()) << letter.m_text << " is drawn as nothing";
        ExpectInked(game, letter.m_text, "the alphabet");
    }

    ExpectLabelsFit(game);
    ASSERT_TRUE(ClickAll(game, {"Options"}));
    ExpectLabelsFit(game);
    ASSERT_TRUE(ClickAll(game, {"Back", "Credits"}));
    ExpectLabelsFit(game);
    ASSERT_TRUE(ClickAll(game, {"Back to Main Menu", "Training"}));
    ExpectLabelsFit(game);
    ASSERT_TRUE(ClickAll(game, {"Quit Training", "Time Run"}));
    // Refused: no name typed.
    ASSERT_TRUE(ClickAll(game, {"Start Race"}));
    ExpectLabelsFit(game);
    ASSERT_TRUE(game.ClickWidget(CTimeRunScreen::kName));
    game.Type("ANNA BERG");
    game.Key(13);
    ASSERT_TRUE(game.ClickWidget(CTimeRunScreen::Venue(17)));  // the venue with the longest name
    ExpectLabelsFit(game);
    ASSERT_TRUE(ClickAll(game, {"Start Race"}));
    ASSERT_EQ(doc.m_screen, "TIME_RUN_INFO");
    ExpectLabelsFit(game);

    // A Single Race of computer racers: the start list, both runs' results.
    ASSERT_TRUE(ClickAll(game, {"Quit Time Run", "Single Race"}));
    ExpectLabelsFit(game);
    // No name typed: the question over the screen fits too.
    ASSERT_TRUE(ClickAll(game, {"Start Race"}));
    ASSERT_EQ(doc.m_screen, "SINGLE_RACE");
    ExpectLabelsFit(game);
    ASSERT_TRUE(ClickAll(game, {"Yes"}));
    ASSERT_EQ(doc.m_screen, "RACE_INFO");
    ExpectLabelsFit(game);
    ASSERT_TRUE(ClickAll(game, {"Start Race"}));
    ASSERT_EQ(doc.m_screen, "FIRST_RUN_FINISHED");
    ExpectLabelsFit(game);
    ASSERT_TRUE(ClickAll(game, {"Second Run", "Start Race"}));
    ASSERT_EQ(doc.m_screen, "RACE_FINISHED");
    ExpectLabelsFit(game);

    // A World Cup race, then the season's tables.
    ASSERT_TRUE(ClickAll(game, {"Back to Main Menu", "World Cup"}));
    ExpectLabelsFit(game);
    ASSERT_TRUE(ClickAll(game, {"Start World Cup", "Start Next Race"}));
    ExpectLabelsFit(game);
    ASSERT_TRUE(ClickAll(game, {"Start Race", "Second Run", "Start Race", "Continue World Cup"}));
    ASSERT_EQ(doc.m_screen, "WORLD_CUP_MAIN");
    ExpectLabelsFit(game);
    ASSERT_TRUE(ClickAll(game, {"1st Race"}));
    ExpectLabelsFit(game);
    ASSERT_TRUE(ClickAll(game, {"Back to World Cup"}));
    ASSERT_TRUE(game.ClickWidget(CStandingsScreen::kOverallFirstHalf));
    ASSERT_EQ(doc.m_screen, "WORLD_CUP_OVERALL");
    ExpectLabelsFit(game);
}

INSTANTIATE_TEST_SUITE_P(Languages, LabelFitIn, testing::ValuesIn(kSpeakers),
                         [](const testing::TestParamInfo<Speaker>& info) { return std::string(info.param.code); });

// The course editor's screens, with a rule broken and with each of its
// questions open.
TEST(LabelFit, CourseEditorLabelsFit)
{
    Driver game;
    ASSERT_TRUE(game.Ok());
    ASSERT_TRUE(game.ClickWidget(CMainScreen::kCourseEditor));
    ExpectLabelsFit(game);
    tovrel::SeedRandom(2026);
    ASSERT_TRUE(game.ClickWidget(CCourseOpenScreen::kNewCourse));
    ASSERT_EQ(game.Doc().m_screen, "COURSE_EDITOR");
    ExpectLabelsFit(game);
    // Gate 12 crosses gate 11: the longest reason with two numbers.
    for (int i = 1; i < 12; ++i)
        game.KeySym(SDLK_PAGEDOWN);
    for (int i = 0; i < 12; ++i)
        game.KeySym(SDLK_UP);
    ASSERT_NE(game.Widget(CCourseEditorScreen::kStatus).m_text.find("crosses"), std::string::npos);
    ExpectLabelsFit(game);
    ASSERT_TRUE(game.ClickWidget(CCourseEditorScreen::kQuit));
    ExpectLabelsFit(game);
    ASSERT_TRUE(game.ClickWidget(CCourseEditorScreen::kStay));
    for (int i = 0; i < 12; ++i)
        game.KeySym(SDLK_DOWN);
    ASSERT_TRUE(game.ClickWidget(CCourseEditorScreen::kName));
    game.Type("WWWWWWWWWWWWWWWWWW");  // the widest name there can be
    game.Key(13);
    ASSERT_TRUE(game.ClickWidget(CCourseEditorScreen::kSave));
    ExpectLabelsFit(game);
    ASSERT_TRUE(game.ClickWidget(CCourseEditorScreen::kSave));
    ASSERT_GT(game.Widget(CCourseEditorScreen::kReplace).m_width, 0.0f);
    ExpectLabelsFit(game);
    ASSERT_TRUE(game.ClickWidget(CCourseEditorScreen::kKeep));

    // The longest name in both lists of the player's courses, and a
    // refused course's reason under them.
    tovrel::test::WriteBytes(game.PlayerFile("courses/WWWWWWWWWWWWWWWWWY.dat"), "10,40\nend,end\n1e9,5\nend,end\n");
    ASSERT_TRUE(game.ClickWidget(CCourseEditorScreen::kQuit));
    ASSERT_EQ(game.Doc().m_screen, "COURSE_EDITOR_OPEN");
    ASSERT_TRUE(game.ClickWidget(CCourseOpenScreen::kPageDown));
    ASSERT_EQ(game.Widget(CCourseOpenScreen::kCourseFirst + 1).m_text, "WWWWWWWWWWWWWWWWWY");
    ASSERT_TRUE(game.ClickWidget(CCourseOpenScreen::kCourseFirst + 1));
    ASSERT_GT(game.Widget(CCourseOpenScreen::kNote).m_width, 0.0f);
    ExpectLabelsFit(game);
    ASSERT_TRUE(game.ClickWidget(CCourseOpenScreen::kBack));
    ASSERT_TRUE(game.ClickWidget(CMainScreen::kTimeRun));
    ASSERT_TRUE(game.ClickWidget(CTimeRunScreen::kPageDown));
    ASSERT_TRUE(game.ClickWidget(CTimeRunScreen::kVenueFirst + 1));
    ASSERT_GT(game.Widget(CTimeRunScreen::kCourseNote).m_width, 0.0f);
    ExpectLabelsFit(game);
}

// On the frame as the player sees it: "down" of a result list with the
// focus frame round it is drawn exactly as without it, every white pixel of
// its label still there, and the frame shows whole on every side, over the
// course map too.
TEST(LabelFit, FocusFrameLeavesTheBoxAsItIs)
{
    Driver game(WithRoster(25));
    ASSERT_TRUE(game.Ok());
    CTovrelDoc& doc = game.Doc();
    ASSERT_TRUE(ClickAll(game, {"Single Race", "Start Race", "Yes", "Start Race"}));
    ASSERT_EQ(doc.m_screen, "FIRST_RUN_FINISHED");
    const int down = game.FindWidget("down");
    ASSERT_GT(down, 0);
    const CMessageBox& box = game.Screens().Shown()[down];
    int left = 0, top = 0, right = 0, bottom = 0;
    game.View().MenuToPoint(box.m_x, box.m_y, left, top);
    game.View().MenuToPoint(box.m_x + box.m_width, box.m_y - box.m_height, right, bottom);
    const auto inside = [&] {
        std::vector<tovrel::test::Rgb> pixels;
        for (int y = top + 1; y < bottom - 1; ++y)
            for (int x = left + 1; x < right - 1; ++x)
                pixels.push_back(game.ReadPixel(x, y));
        return pixels;
    };

    // The label's white, on the box's rows and well to either side of it.
    const auto whiteText = [&] {
        int count = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left - 20; x <= right + 20; ++x) {
                const tovrel::test::Rgb c = game.ReadPixel(x, y);
                count += c.r > 200 && c.g > 200 && c.b > 200 ? 1 : 0;
            }
        return count;
    };

    ASSERT_NE(game.Screens().m_focus, down);
    const std::vector<tovrel::test::Rgb> unfocused = inside();
    const int white = whiteText();
    ASSERT_GT(white, 50);
    for (int tab = 0; tab < 20 && game.Screens().m_focus != down; ++tab)
        game.KeySym(SDLK_TAB);
    ASSERT_EQ(game.Screens().m_focus, down);
    const std::vector<tovrel::test::Rgb> focused = inside();
    ASSERT_EQ(focused.size(), unfocused.size());
    int changed = 0;
    for (size_t k = 0; k < focused.size(); ++k) {
        const tovrel::test::Rgb& a = focused[k];
        const tovrel::test::Rgb& b = unfocused[k];
        changed += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
    }
    EXPECT_EQ(changed, 0) << "the focus frame drew over \"down\"";
    EXPECT_EQ(whiteText(), white) << "the focus frame hides part of \"down\"";

    EXPECT_EQ(FrameGaps(game, box), 0);

    // The course map's "down" on the start list: the map is drawn over the
    // screen after the widgets, and the frame still shows whole over it.
    ASSERT_TRUE(ClickAll(game, {"Second Run"}));
    ASSERT_EQ(doc.m_screen, "RACE_INFO");
    const int mapDown = CRaceInfoScreen::kPreviewDown;
    for (int tab = 0; tab < 30 && game.Screens().m_focus != mapDown; ++tab)
        game.KeySym(SDLK_TAB);
    ASSERT_EQ(game.Screens().m_focus, mapDown);
    EXPECT_EQ(FrameGaps(game, game.Widget(mapDown)), 0);
}

} // namespace
