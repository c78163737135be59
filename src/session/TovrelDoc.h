#pragma once
#include <array>
#include <functional>
#include <string>

#include "audio/Mixer.h"
#include "files/Settings.h"
#include "race/Race.h"
#include "render/RaceScene.h"
#include "race/Racer.h"
#include "modes/Replay.h"
#include "modes/RunPause.h"
#include "modes/PlayerCourses.h"
#include "modes/RunFile.h"
#include "session/SeasonFile.h"
#include "modes/WorldCup.h"
#include "ui/Pictures.h"

// An image as the BMP loader hands it over: packed RGB rows, bottom row first.

// The player rows of the Single Race and World Cup screens, top row first:
// the names typed ("" for an empty row) and, in a Single Race, the start
// group each row chose (0 none, 1 "Top 15", 2 "16 to 25").
using PlayerNames = std::array<std::string, 8>;
using StartGroups = std::array<int, 8>;

// Where the field stands after RunField: a player's run is next (under way,
// or the results are shown before it), the first run is over, or the race
// is, won by a player or not.
enum class FieldRun { PlayerNext, FirstRunOver, PlayerWon, RaceOver };

// The document: the game session. It owns the race with its course and
// field, the World Cup season, the tables, the choices the player made, the
// pictures and the sound and music requests, and the name of the screen
// shown. Its operations are the game's (start a Training, book a run, keep
// the season), each defined in a file of src/session/ named for its mode;
// the menu screens that show them are objects of their own in src/screens/.
class CTovrelDoc {
public:
    CTovrelDoc();
    CTovrelDoc(const CTovrelDoc&) = delete;
    CTovrelDoc& operator=(const CTovrelDoc&) = delete;
    virtual ~CTovrelDoc();

    // The Options choices put into effect (session/Options.cpp): ApplySettings
    // the volumes, the camera and the display choice at once, at start-up
    // too; OnFullscreenChanged keeps what F11 chose.
    void ApplySettings(const GameSettings& settings);
    void OnFullscreenChanged(bool on);

    // Racers and courses (session/Look.cpp, session/Courses.cpp)
    void RandomizeLook(CRacer& racer);
    // The player of a run with no field (Training, Time Run), in a new look.
    CRacer SoloPlayer(const std::string& firstName, const std::string& surname);
    void LoadCourse(int venue);
    void WriteCourse();

    // Course preview (session/CoursePreview.cpp)
    // The preview moved ten metres down the course or back up; false when
    // it is at the start or shows the finish already.
    bool ScrollPreview(bool down);

    // Training (session/Training.cpp): a course of `gates` gates, slope and
    // turns 1..3, kept as the next visit's set-up, and its run started. With
    // `course` (the course editor's "Try it"), that course is skied as it is,
    // and nothing is kept.
    void StartTraining(int gates, int slope, int turns, const Course* course = nullptr);

    // Time Run (session/TimeRun.cpp)
    // The table, course and imported runs of venue 1..20 for the racer
    // `name`, which is kept for the next visit. Venue numbers after the
    // twenty are the player's own courses, m_playerCourses in their order.
    void LoadTimeRun(int venue, const std::string& name);
    void ReadRecords(int venue);
    // The run against the table, beside the run kept with `ghostRow` (0:
    // none) or, when `importedRun` is one of m_importedRuns, that one.
    void StartTimeRun(int ghostRow, int importedRun);
    // Whether a run is kept beside the table's row.
    bool GhostRowKept(int row);
    // The row's run written out as a run file in the player's shared/; what
    // came of it, for the screen ("" when the row keeps no run).
    std::string ShareRun(int row);

    // Roster (session/Roster.cpp)
    int LoadRoster();
    // The players named, from field slot `firstSlot` on; returns the slot
    // after the last one added.
    int AddPlayers(int firstSlot, const PlayerNames& names);

    // Competitor times (session/CompetitorTimes.cpp)
    void SimulateRun(int index);

    // A race (session/SingleRace.cpp). A Single Race has the length given (1
    // Short, 2 Medium, 3 Full), the players named and their start groups; a
    // World Cup race takes all that from the season.
    void StartRace(int length = 2, const PlayerNames& names = PlayerNames(),
                   const StartGroups& groups = StartGroups());
    void SetStartOrder(const StartGroups& groups = StartGroups());
    void SortFieldByStartNumber();
    void SwapRacers(int i, int j);

    // Runs, results and the second run (session/Results.cpp)
    // The field runs in start order up to the next player's run (which it
    // starts when his turn has come) or to the end of the run.
    FieldRun RunField();
    void FillStartBoard(int starter);
    void RankResults();
    // The player whose run has just ended becomes the one the lists open on.
    void NoteOwnRun();
    void StartSecondRun();
    void SetSecondRunOrder();

    // World Cup season (session/WorldCupSeason.cpp)
    // A new season of races of that length (1 Short, 2 Medium, 3 Full)
    // with the players named.
    void StartWorldCup(int length, const PlayerNames& names);
    void FinishCupRace();
    void SortByCupPoints();

    // A cell of the season's overall table (session/Standings.cpp)
    std::string CupPlaceText(int entrant, int race) const;

    // The season kept in the player's folder between starts: the file
    // (session/SeasonFile.cpp), and where a kept season goes on (session/WorldCupSeason.cpp)
    void SaveSeason(SeasonPoint point);
    void DeleteSeason();
    bool ResumeSeason();
    void AbandonRace();

    // Watching the last run again (session/Replay.cpp). The replay is drawn
    // over whatever the player was on, which stands still until Escape.
    bool ReplayShown() const;
    // A run has been kept and no replay is shown (the screens say where
    // one is offered).
    bool ReplayPossible() const;
    bool StartReplay();
    void EndReplay();
    // The timer's tick while a replay is shown; false when none is.
    bool ReplayTimer();

    // Sound and music (session/Audio.cpp)
    void OpenAudio();
    void PlaySound(int channel, int slot, int loops);
    void PlayTurnSound();
    void PlayStartSound();
    void PlayClickSound();
    void StopChannel(int channel);
    void StopMusic();
    void StartMusic();
    // Opens the sound device once the window shows its first frame and plays
    // the track chosen at start-up. True when it was tried just now (the
    // main menu's credit line may have something to say).
    bool StartSoundLate();
    // The main menu's credit line, which tells a player without sound why.
    std::string CreditText() const;

    int m_steer;
    std::string m_screen;
    bool m_layoutPending;
    bool m_mouseDown;
    CMixer m_mixer;                  // declared before the race, which plays through it
    CRace m_race;
    // What the race scene is drawn with (the pictures, the font, the
    // camera): the player's run, a ghost and a replay are all drawn with it.
    SceneLook m_look;
    // The pictures in the GL context, the race's among them (into m_look).
    CPictures m_pictures{m_look};
    CReplay m_replay;
    CRunPause m_pause;
    CWorldCup m_worldCup;
    bool m_musicOn;
    bool m_soundTried = false;  // the sound device has been asked for (OpenAudio)
    int m_listTop;
    // The screen whose list its own "up" or "down" paged last: its next
    // layout keeps the page.
    std::string m_pagedList;
    // The player who skied last, whose row the result lists open on and
    // show highlighted: his start number in the race under way and his
    // number in the season's field (0: nobody yet).
    int m_ownStart;
    int m_ownEntrant;
    CRacer m_ranking[kFieldSize];
    int m_courseChoice;
    float m_random;
    float m_previewOffset;
    int m_option;
    int m_option2;
    int m_playerSlots[8];
    // The player's courses/ as the Time Run list and the course editor last
    // read them (modes/PlayerCourses.h).
    std::vector<PlayerCourse> m_playerCourses;
    // Run files of the player's ghosts/ folder for the Time Run's venue.
    std::vector<SharedRun> m_importedRuns;
    int m_fontBase;
    void* m_fontDC;
    // Switches the window between fullscreen and windowed (the frame sets
    // it; nothing happens without a window).
    std::function<void(bool)> m_switchFullscreen;
    // Called just before "Quit" ends the process (the frame keeps the
    // window's place then).
    std::function<void()> m_beforeQuit;
    // The Options choices of this session: read at start-up, changed by the
    // Options screen (and F11), so a player without a folder keeps them
    // until he quits.
    GameSettings m_options;
};
