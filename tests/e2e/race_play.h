#pragma once
// Shared by the Single Race and World Cup end-to-end tests: a small roster
// written into the working folder, the lists of the result and standings
// screens read back from their widgets, and a run of the field played
// through the real view (Enter, the autopilot on the mouse buttons,
// "Continue Race").
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AutopilotHands.h"
#include "Driver.h"
#include "race/GameRandom.h"
#include "screens/MainMenu.h"
#include "screens/RaceEntry.h"
#include "screens/RaceScreens.h"
#include "screens/Training.h"
#include "TickClock.h"

namespace race_play {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;
using tovrel::test::TickClock;

// Invented names, one per roster line; the strongest racer first.
inline std::string RosterSurname(int i)
{
    static const char* const kSurnames[] = {
        "Aaberg", "Brenner", "Castell", "Dorfer", "Eklund", "Falk", "Gruber", "Holm", "Innauer", "Jonsson",
        "Kessler", "Lund", "Moser", "Nyberg", "Ortner", "Pichler", "Quast", "Rainer", "Strand", "Tanner",
        "Unterberg", "Voss", "Wallner", "Xander", "Ybarra", "Zeller", "Amundsen", "Bachler", "Corti", "Dahl",
        "Egger", "Fossum", "Gasser", "Hauser", "Isele", "Jaeger", "Kofler", "Lanz", "Mair", "Nesje",
    };
    return kSurnames[i % 40] + (i < 40 ? std::string() : std::to_string(i / 40));
}

inline std::string RosterFirstName(int i)
{
    static const char* const kFirst[] = {"Arne", "Bruno", "Carlo", "Dag", "Emil", "Finn", "Gustav"};
    return kFirst[i % 7];
}

// `count` racers rated from `top` downwards, then the terminator line.
inline std::string RosterText(int count, int top = 95)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += RosterSurname(i) + "," + RosterFirstName(i) + "," + std::to_string(top - i % 60) + "\n";
    return text + "END,END,00\n";
}

inline std::string RosterName(int i) { return RosterFirstName(i) + " " + RosterSurname(i); }

// The game's folders with data/racers.dat replaced by a roster of `count`
// racers, or removed when count is negative.
inline DriverOptions WithRoster(int count, int topRating = 95)
{
    DriverOptions options;
    options.prepare = [count, topRating](const std::string& folder) {
        const std::string path = folder + "/data/racers.dat";
        std::remove(path.c_str());
        if (count >= 0)
            tovrel::test::WriteBytes(path, RosterText(count, topRating));
    };
    return options;
}

// The options drawing at a small view: for runs that read no pixels, whose
// time goes mostly into drawing the scene.
inline DriverOptions SmallView(DriverOptions options)
{
    options.smallView = true;
    return options;
}

// On the Training screen: the gate count field emptied and `count` typed in.
inline bool TypeGateCount(Driver& game, const std::string& count)
{
    if (!game.ClickWidget(CTrainingScreen::kGates))
        return false;
    game.Key(8);
    game.Key(8);
    game.Type(count);
    game.Key(13);
    return true;
}

// At the start gate of a Training run of 12 gates on the course of one
// seed, the same course every time; false when it did not get there.
inline bool WaitAtTrainingStart(Driver& game)
{
    if (!game.ClickText("Training") || !TypeGateCount(game, "12"))
        return false;
    tovrel::SeedRandom(9031);
    return game.ClickText("Start Training") && game.Doc().m_race.m_waitingForStart;
}

inline std::string NameOf(const CRacer& racer) { return racer.m_firstName + " " + racer.m_surname; }

inline bool BlueText(const CMessageBox& box)
{
    return box.m_textRed == 0.0f && box.m_textGreen == 0.0f && box.m_textBlue == 1.0f;
}

inline bool WhiteText(const CMessageBox& box)
{
    return box.m_textRed == 1.0f && box.m_textGreen == 1.0f && box.m_textBlue == 1.0f;
}

inline bool Shown(const CMessageBox& box) { return box.m_width > 0.0f; }

// One row of a ten-row list: position, name and the third column (a time
// or points), and whether its text is a player's blue.
struct Row {
    std::string place;
    std::string name;
    std::string value;
    bool player = false;
    bool own = false;  // highlighted: the row of the player who skied last
};

// A cell of the highlighted row: a light bar with the player's blue text.
inline bool OwnRowCell(const CMessageBox& box)
{
    return box.m_red == 1.0f && box.m_green == 1.0f && box.m_blue == 1.0f && BlueText(box);
}

// The rows on screen; row j uses widgets first + stride * j and the two after it.
inline std::vector<Row> RowsOnScreen(Driver& game, int first = CResultListScreen::kRowFirst,
                                     int stride = CResultListScreen::kRowStride)
{
    std::vector<Row> rows;
    for (int j = 0; j < 10; ++j) {
        const CMessageBox& place = game.Screens().Shown()[first + stride * j];
        if (!Shown(place))
            continue;
        Row row;
        row.place = place.m_text;
        row.name = game.Screens().Shown()[first + 1 + stride * j].m_text;
        row.value = game.Screens().Shown()[first + 2 + stride * j].m_text;
        row.player = BlueText(game.Screens().Shown()[first + 1 + stride * j]);
        row.own = OwnRowCell(place) && OwnRowCell(game.Screens().Shown()[first + 1 + stride * j]) &&
                  OwnRowCell(game.Screens().Shown()[first + 2 + stride * j]);
        rows.push_back(row);
    }
    return rows;
}

// The whole list: "up" to its first page (a list opens on the page of the
// player who skied last), then page by page with "down" until it stops
// moving, then back to the first page.
inline std::vector<Row> ReadAllPages(Driver& game, int up = CResultListScreen::kPageUp,
                                     int down = CResultListScreen::kPageDown,
                                     int first = CResultListScreen::kRowFirst,
                                     int stride = CResultListScreen::kRowStride)
{
    CTovrelDoc& doc = game.Doc();
    std::vector<Row> all;
    while (doc.m_listTop > 1) {
        const int top = doc.m_listTop;
        if (!game.ClickWidget(up) || doc.m_listTop == top)
            break;
    }
    for (int page = 0; page < 25; ++page) {
        const std::vector<Row> rows = RowsOnScreen(game, first, stride);
        all.insert(all.end(), rows.begin(), rows.end());
        const int top = doc.m_listTop;
        if (!game.ClickWidget(down))
            break;
        if (doc.m_listTop == top)
            break;
    }
    while (doc.m_listTop > 1) {
        const int top = doc.m_listTop;
        if (!game.ClickWidget(up) || doc.m_listTop == top)
            break;
    }
    return all;
}

// A time as FormatTime writes it ("1:02.35", "59.07", "DNF" is no time), in
// hundredths of a second; -1 when the text is no time.
inline int Hundredths(const std::string& text)
{
    int minutes = 0, seconds = 0, hundredths = 0;
    if (std::sscanf(text.c_str(), "%d:%d.%d", &minutes, &seconds, &hundredths) == 3)
        return (minutes * 60 + seconds) * 100 + hundredths;
    if (std::sscanf(text.c_str(), "%d.%d", &seconds, &hundredths) == 2)
        return seconds * 100 + hundredths;
    return -1;
}

// A ranked result list as the players read it: positions 1, 2, 3 ... without
// a gap, the leader's own time first, every other finisher "+" and a gap that
// never shrinks down the list, and the racers who did not finish last.
inline void ExpectRankedList(const std::vector<Row>& rows, const std::string& where)
{
    SCOPED_TRACE(where);
    bool dnfSeen = false;
    int lastGap = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        EXPECT_EQ(row.place, std::to_string(i + 1));
        if (row.value == "DNF") {
            dnfSeen = true;
            continue;
        }
        EXPECT_FALSE(dnfSeen) << "finisher " << row.name << " listed after a racer who did not finish";
        if (i == 0) {
            EXPECT_GT(Hundredths(row.value), 0) << row.value;
            continue;
        }
        ASSERT_FALSE(row.value.empty());
        EXPECT_EQ(row.value[0], '+') << row.name << " " << row.value;
        const int gap = Hundredths(row.value.substr(1));
        EXPECT_GE(gap, lastGap) << row.name << " " << row.value;
        lastGap = gap;
    }
}

// The time text of a racer's row, as the leader's time or the gap to it.
inline std::string TimeText(int32_t time, int32_t leaderTime, bool leader)
{
    if (time >= kNoTime)
        return "DNF";
    return leader ? CRace::FormatTime(time) : "+" + CRace::FormatTime(time - leaderTime);
}

// The course map of the pre-race screen is drawn: the first gate on the map
// shows its pole squares, blue for an odd gate and red for an even one.
inline void ExpectPreviewDrawn(Driver& game)
{
    // The squares are a few pixels wide at the designed size.
    const bool small = game.SmallViewInUse();
    if (small)
        game.UseSmallView(false);
    const CTovrelDoc& doc = game.Doc();
    const CRace& race = doc.m_race;
    bool seen = false;
    for (int i = 1; i <= race.m_course.gateCount && !seen; ++i) {
        const Gate& gate = race.m_course.gates[i];
        const float py = (gate.y + doc.m_previewOffset) / 1.5f;
        if (!(py > -9 && py < 10.5f))
            continue;
        int x = 0, y = 0;
        game.View().MenuToPoint(gate.x / 1.5f + 15.0f, py, x, y);
        const tovrel::test::Rgb dot = game.ReadPixel(x, y);
        const bool odd = i % 2 == 1;
        const bool blue = dot.b > 200 && dot.r < 60 && dot.g < 60;
        const bool red = dot.r > 200 && dot.g < 60 && dot.b < 60;
        EXPECT_TRUE(odd ? blue : red) << "gate " << i << ": " << dot.r << "," << dot.g << "," << dot.b;
        seen = true;
    }
    EXPECT_TRUE(seen) << "no gate lies on the course map";
    if (small)
        game.UseSmallView(true);
}

// On the frame as drawn at the designed size: the row of `own` is a light
// bar on which his blue name reads, the row of `other` keeps the list's green.
inline void ExpectOwnRowDrawn(Driver& game, const std::string& own, const std::string& other)
{
    const bool small = game.SmallViewInUse();
    if (small)
        game.UseSmallView(false);
    const auto nameBox = [&](const std::string& name) -> const CMessageBox* {
        for (int j = 0; j < 10; ++j) {
            const CMessageBox& box = game.Widget(CResultListScreen::NameCell(j));
            if (Shown(box) && box.m_text == name)
                return &box;
        }
        return nullptr;
    };
    const CMessageBox* ownBox = nameBox(own);
    const CMessageBox* otherBox = nameBox(other);
    ASSERT_NE(ownBox, nullptr) << own << " not on the page";
    ASSERT_NE(otherBox, nullptr) << other << " not on the page";
    // The bar's lit top left corner, where no letter reaches.
    const auto face = [&](const CMessageBox& box) {
        int x = 0, y = 0;
        game.View().MenuToPoint(box.m_x + 0.4f, box.m_y - 0.3f, x, y);
        return game.ReadPixel(x, y);
    };
    const tovrel::test::Rgb light = face(*ownBox);
    EXPECT_TRUE(light.r > 200 && light.g > 200 && light.b > 200) << light.r << "," << light.g << "," << light.b;
    const tovrel::test::Rgb green = face(*otherBox);
    EXPECT_TRUE(green.r < 60 && green.g > 120) << green.r << "," << green.g << "," << green.b;
    int left = 0, top = 0, right = 0, bottom = 0;
    game.View().MenuToPoint(ownBox->m_x, ownBox->m_y, left, top);
    game.View().MenuToPoint(ownBox->m_x + ownBox->m_width, ownBox->m_y - ownBox->m_height, right, bottom);
    int blue = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const tovrel::test::Rgb c = game.ReadPixel(x, y);
            blue += c.b > 150 && c.r < 90 && c.g < 90 ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 40) << "no blue letters on " << own << "'s bar";
    if (small)
        game.UseSmallView(true);
}

// A player's turn at the start, skied to its end.
struct Turn {
    int slot = 0;               // start position in this run
    std::string name;
    bool finished = false;
    int32_t total = kNoTime;    // the total booked into the field
    CRacer racer;               // the record the run was begun with
};

// From the pre-race screen: "Start Race", then every player's turn skied by
// the autopilot (Enter first) and every intermediate result list left with
// "Continue Race", until the screen that ends the run of the whole field.
// After each player's run the intermediate list must show that player with
// the time booked.
inline std::vector<Turn> PlayRun(Driver& game, TickClock& clock)
{
    CTovrelDoc& doc = game.Doc();
    const CRace& race = doc.m_race;
    std::vector<Turn> turns;
    EXPECT_EQ(doc.m_screen, "RACE_INFO");
    // Racers who had done this run when the last button was clicked.
    const auto doneSoFar = [&] {
        int done = 0;
        for (int s = 1; s <= race.m_racerCount; ++s)
            done += race.m_field[s].m_runsDone >= race.m_runNumber ? 1 : 0;
        return done;
    };
    int doneBeforeClick = doneSoFar();
    if (!game.ClickText("Start Race")) {
        ADD_FAILURE() << "no \"Start Race\" on " << doc.m_screen;
        return turns;
    }
    for (int guard = 0; guard < 100; ++guard) {
        if (race.m_raceActive) {
            Turn turn;
            turn.slot = race.m_currentRacer;
            turn.racer = race.m_racer;
            turn.name = NameOf(race.m_field[turn.slot]);
            EXPECT_TRUE(race.m_field[turn.slot].m_isPlayer) << turn.name;
            EXPECT_TRUE(race.m_waitingForStart);
            // Behind a computer racer, the results up to him were on screen
            // before this turn.
            if (turn.slot > 1 && !race.m_field[turn.slot - 1].m_isPlayer) {
                EXPECT_EQ(doneBeforeClick, turn.slot - 1) << turn.name << "'s turn came without the results before it";
            }
            game.Key(13);
            const int ticks = tovrel::test::SkiWithMouse(
                game, 5000, [&] { return !race.m_raceActive; }, [&] { clock.Advance(); });
            if (race.m_raceActive) {
                ADD_FAILURE() << turn.name << "'s run did not end in " << ticks << " ticks";
                return turns;
            }
            turn.finished = !race.m_disqualified;
            turn.total = race.m_field[turn.slot].m_time;
            turns.push_back(turn);

            // The first menu frame after the run shows the results so far.
            game.Paint();
            EXPECT_EQ(doc.m_screen, "RACE_RESULTS");
            EXPECT_EQ(race.m_field[turn.slot].m_runsDone, race.m_runNumber);
            int place = 0;
            for (int p = 1; p <= race.m_racerCount && place == 0; ++p) {
                if (NameOf(doc.m_ranking[p]) == turn.name)
                    place = p;
            }
            EXPECT_GE(place, 1) << turn.name << " missing from the ranking after the run";
            // The list opens on the page that holds his row, highlighted.
            if (place >= 1) {
                EXPECT_EQ(doc.m_listTop, 1 + (place - 1) / 10 * 10) << turn.name << " ranked " << place;
                const std::vector<Row> rows = RowsOnScreen(game);
                const int j = place - doc.m_listTop;
                if (j >= 0 && j < static_cast<int>(rows.size())) {
                    const Row& row = rows[j];
                    EXPECT_EQ(row.name, turn.name);
                    EXPECT_TRUE(row.player);
                    EXPECT_TRUE(row.own) << turn.name << "'s row is not highlighted";
                    EXPECT_EQ(row.value, TimeText(turn.total, doc.m_ranking[1].m_time, place == 1));
                } else {
                    ADD_FAILURE() << turn.name << " ranked " << place << " but not on the page shown";
                }
                for (size_t k = 0; k < rows.size(); ++k)
                    EXPECT_EQ(rows[k].own, static_cast<int>(k) == j) << rows[k].name;
            }
        } else if (doc.m_screen == "RACE_RESULTS") {
            EXPECT_EQ(game.FindWidget("Continue Race"), CRaceResultsScreen::kContinue);
            doneBeforeClick = doneSoFar();
            game.ClickText("Continue Race");
        } else {
            return turns;
        }
    }
    ADD_FAILURE() << "the run of the field did not end";
    return turns;
}

// From the main menu to WORLD_CUP_MAIN: race length "Short", the given
// player names typed into the rows from the top.
inline void StartSeason(Driver& game, const std::vector<std::string>& players = {})
{
    CTovrelDoc& doc = game.Doc();
    ASSERT_EQ(doc.m_screen, "MAIN");
    ASSERT_TRUE(game.ClickText("World Cup"));
    ASSERT_EQ(doc.m_screen, "WORLD_CUP");
    ASSERT_TRUE(game.ClickText("Short"));
    for (size_t k = 0; k < players.size(); ++k) {
        ASSERT_TRUE(game.ClickWidget(CWorldCupScreen::NameField(static_cast<int>(k))));
        game.Type(players[k]);
        game.Key(13);
    }
    ASSERT_TRUE(game.ClickText("Start World Cup"));
    ASSERT_EQ(doc.m_screen, "WORLD_CUP_MAIN");
    EXPECT_EQ(doc.m_worldCup.m_currentRace, 1);
    EXPECT_EQ(doc.m_worldCup.m_raceLength, 1);
}

// Points of a World Cup race by final place; places 31 on score nothing.
inline int PointsForPlace(int place)
{
    static const int kPoints[31] = {0,  100, 80, 60, 50, 45, 40, 36, 32, 29, 26, 24, 22, 20, 18, 16,
                                    15, 14,  13, 12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1};
    return place >= 1 && place <= 30 ? kPoints[place] : 0;
}

} // namespace race_play
