// A whole World Cup season without players and without a window: the
// shipped roster, ten races of two runs, every screen of the season laid out
// and handled through the same two-pass dispatch the frames use (the race
// result and overall tables visited after each race), buttons pressed as the
// view presses them. Prints the wall time of each season and of its races,
// and the peak resident memory after race 1 and after race 10 of every
// season, which must stay flat: the game keeps all its state in fixed
// arrays. Not a test.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "race/GameRandom.h"
#include "screens/RaceEntry.h"
#include "screens/RaceScreens.h"
#include "screens/Screens.h"
#include "screens/Standings.h"
#include "session/TovrelDoc.h"

namespace {

using Clock = std::chrono::steady_clock;
// The season's screens (one machine for the whole run).
CScreens* g_screens = nullptr;
// One frame's state machine, without drawing.
void Frame(CTovrelDoc&) { g_screens->RunScreens(); }

// A left click on widget k: pressed (with the frame the press asks for),
// then released (and its frame), as the view does it.
bool Click(CTovrelDoc& doc, int k, const char* expected)
{
    CMessageBox& box = g_screens->Widget(k);
    if (!(box.m_width > 0.0f) || !box.m_clickable || box.m_text != expected) {
        std::printf("world_cup_season: no \"%s\" at widget %d on %s\n", expected, k, doc.m_screen.c_str());
        return false;
    }
    box.m_pressed = !box.m_pressed;
    doc.m_mouseDown = true;
    Frame(doc);
    doc.m_mouseDown = false;
    for (CMessageBox& each : g_screens->ShownSet()) {
        if (each.m_momentary)
            each.m_pressed = false;
    }
    Frame(doc);
    return true;
}

// Peak and current resident memory of this process, in kB.
void Memory(long& peak, long& now)
{
    peak = now = -1;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            peak = std::atol(line.c_str() + 6);
        if (line.rfind("VmRSS:", 0) == 0)
            now = std::atol(line.c_str() + 6);
    }
    if (peak < 0) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        peak = usage.ru_maxrss;
    }
}

double Millis(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// One season from the WORLD_CUP screen to the final standings; false when a
// screen did not come as expected.
bool Season(CTovrelDoc& doc, int number, std::vector<double>& raceMs)
{
    doc.m_screen = "WORLD_CUP";
    doc.m_layoutPending = true;
    Frame(doc);
    if (!Click(doc, CWorldCupScreen::kFull, "Full") || !Click(doc, CWorldCupScreen::kStart, "Start World Cup"))
        return false;

    static const char* const kRaceButtons[10] = {"1st Race", "2nd Race", "3rd Race", "4th Race", "5th Race",
                                                 "6th Race", "7th Race", "8th Race", "9th Race", "10th Race"};
    for (int k = 1; k <= 10; ++k) {
        const auto begin = Clock::now();
        bool ok = Click(doc, CWorldCupMainScreen::kStartNextRace, "Start Next Race") &&
                  Click(doc, CRaceInfoScreen::kStart, "Start Race") &&
                  Click(doc, CFirstRunFinishedScreen::kSecondRun, "Second Run") &&
                  Click(doc, CRaceInfoScreen::kStart, "Start Race") &&
                  Click(doc, CRaceFinishedScreen::kContinue, "Continue World Cup");
        // The season's tables after each race: its result and the overall table.
        ok = ok && Click(doc, CStandingsScreen::RaceButton(k), kRaceButtons[k - 1]) &&
             Click(doc, CWorldCupInfoScreen::kPageDown, "down") &&
             Click(doc, CWorldCupInfoScreen::kBack, "Back to World Cup") &&
             Click(doc, CStandingsScreen::kOverallFirstHalf, "Overall") &&
             Click(doc, CWorldCupOverallScreen::kBack, "Back to World Cup");
        if (ok && k > 6) {
            ok = Click(doc, CStandingsScreen::kOverallSecondHalf, "Overall") &&
                 Click(doc, CWorldCupOverallScreen::kFirstHalf, "First 5 Races") &&
                 Click(doc, CWorldCupOverallScreen::kBack, "Back to World Cup");
        }
        raceMs.push_back(Millis(begin, Clock::now()));
        if (!ok)
            return false;
        if (k == 1 || k == 10) {
            long peak = 0, now = 0;
            Memory(peak, now);
            std::printf("world_cup_season: season %d after race %2d: peak resident %ld kB, resident %ld kB\n",
                        number, k, peak, now);
        }
    }
    if (doc.m_screen != "WORLD_CUP_FINISHED" || doc.m_worldCup.m_currentRace != 11) {
        std::printf("world_cup_season: the season ended on %s, race %d\n", doc.m_screen.c_str(),
                    doc.m_worldCup.m_currentRace);
        return false;
    }
    return Click(doc, CWorldCupFinishedScreen::kBackToMain, "Back to Main Menu");
}

} // namespace

int main(int argc, char** argv)
{
    const int seasons = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    if (chdir(TOVREL_GAME_DIR) != 0) {
        std::printf("world_cup_season: cannot enter %s\n", TOVREL_GAME_DIR);
        return 1;
    }
    CTovrelDoc doc;
    doc.m_musicOn = true;  // no mixer here: the screens must not start a track
    CScreens screens(doc);
    g_screens = &screens;
    tovrel::SeedRandom(2026);

    for (int n = 1; n <= seasons; ++n) {
        std::vector<double> raceMs;
        const auto begin = Clock::now();
        if (!Season(doc, n, raceMs))
            return 1;
        const double seasonMs = Millis(begin, Clock::now());
        std::sort(raceMs.begin(), raceMs.end());
        std::printf("world_cup_season: season %d of %d racers: %.1f ms in all; a race with its screens "
                    "%.2f ms median, %.2f ms worst\n",
                    n, doc.m_worldCup.m_fieldSize, seasonMs, raceMs[raceMs.size() / 2], raceMs.back());
    }
    return 0;
}
