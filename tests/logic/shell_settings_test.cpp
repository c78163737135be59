// The remembered settings file (damaged files read not at all, an unreadable
// Options value as its default; written safely) and
// the fullscreen view's place between its black bars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "Driver.h"  // TempDir, WriteBytes, ReadBytes
#include "app/MainFrm.h"
#include "files/SafeFile.h"
#include "files/Settings.h"
#include "render/ViewShape.h"

namespace {

using tovrel::test::TempDir;

// The reader every small player file goes through: whole, or not at all
// when it is missing, a folder, or one byte over its limit.
TEST(SmallFileRead, ReadsWholeFilesUpToTheLimitAndNothingBeyond)
{
    // The limit passed below is 5000 bytes: a file of exactly 5000 is read whole, one of 5001 is
    // TooLarge. An empty file is a successful read of nothing, which keeps it apart from a missing
    // one.
    TempDir folder;
    tovrel::test::WriteBytes(folder.File("exact"), std::string(5000, 'x'));
    tovrel::test::WriteBytes(folder.File("over"), std::string(5001, 'x'));
    tovrel::test::WriteBytes(folder.File("empty"), "");
    ASSERT_EQ(mkdir(folder.File("folder").c_str(), 0700), 0);
    struct Case {
        const char* name;
        SmallFile result;
        size_t size;
    };
    const Case cases[] = {
        {"exact", SmallFile::Read, 5000},     {"over", SmallFile::TooLarge, 0},
        {"empty", SmallFile::Read, 0},        {"missing", SmallFile::Missing, 0},
        {"folder", SmallFile::Unreadable, 0},
    };
    for (const Case& c : cases) {
        // Filled beforehand so that a TooLarge result can be seen to empty the text instead of
        // leaving old content or the first 5000 bytes. For Missing and Unreadable the text is not
        // looked at.
        std::string text = "left over";
        EXPECT_EQ(ReadSmallFile(folder.File(c.name), 5000, text), c.result) << c.name;
        if (c.result == SmallFile::Read || c.result == SmallFile::TooLarge) {
            EXPECT_EQ(text.size(), c.size) << c.name;
        }
    }
    std::string text;
    EXPECT_EQ(ReadSmallFile("", 10, text), SmallFile::Missing);
}

// The last two members default to the values of fresh settings, so a row can leave them out when
// the file should not change them.
struct FileCase {
    const char* name;
    const char* text;
    bool taken;
    bool fullscreen;  // what the settings hold afterwards, starting from windowed
    const char* timeRunName = "";
    RaceCamera camera = RaceCamera::Classic;  // starting from Classic
};

// Its rows run under the name Files/SettingsFile, so the plain TEST cases called SettingsFile
// further down form a suite of their own and do not use this fixture.
class SettingsFile : public ::testing::TestWithParam<FileCase> {};

// These rows show that a refused file changes nothing: fullscreen=1 followed by a line without "="
// returns false and leaves the settings windowed. ReadSettings must therefore not pass on values
// before it has checked the last line.
TEST_P(SettingsFile, ReadsWholeFilesAndIgnoresDamagedOnes)
{
    const FileCase c = GetParam();
    TempDir folder;
    const std::string path = folder.File("settings.ini");
    // The text ends at its first NUL, so a file with a NUL inside cannot be a row here; a later
    // test writes one with an explicit length.
    tovrel::test::WriteBytes(path, std::string(c.text, c.text + std::char_traits<char>::length(c.text)));
    GameSettings settings;
    EXPECT_EQ(ReadSettings(path, settings), c.taken);
    EXPECT_EQ(settings.fullscreen, c.fullscreen);
    EXPECT_EQ(settings.timeRunName, c.timeRunName);
    EXPECT_EQ(settings.camera, c.camera);
}

// Two kinds of bad value are told apart. A bad fullscreen or time run name refuses the file, while
// an unknown camera gives Classic and the file is still taken. Names may have 25 characters: A to
// Y passes, A to Z is one too many. GoogleTest builds the test names from the first member, so it
// must be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFile,
    ::testing::Values(FileCase{"Fullscreen", "fullscreen=1\n", true, true},
                      FileCase{"Windowed", "fullscreen=0\n", true, false},
                      FileCase{"CommentsBlanksAndCrLf", "# mine\r\n\r\n  fullscreen = 1 \r\n", true, true},
                      FileCase{"NoLineEnd", "fullscreen=1", true, true},
                      FileCase{"UnknownNamesAreLeftAlone", "volume=7\nfullscreen=1\n", true, true},
                      FileCase{"Empty", "", true, false},
                      FileCase{"BadValue", "fullscreen=yes\n", false, false},
                      FileCase{"LineWithoutEquals", "fullscreen=1\ngarbage\n", false, false},
                      FileCase{"BinaryJunk", "\x01\x02\xff", false, false},
                      // A kept name is one the name field could have taken.
                      FileCase{"TypableName", "fullscreen=1\ntime_run_name=ANN-MARIE O'HARA JR.\n", true, true,
                               "ANN-MARIE O'HARA JR."},
                      FileCase{"LongestName", "time_run_name=ABCDEFGHIJKLMNOPQRSTUVWXY\n", true, false,
                               "ABCDEFGHIJKLMNOPQRSTUVWXY"},
                      FileCase{"NameTooLong", "fullscreen=1\ntime_run_name=ABCDEFGHIJKLMNOPQRSTUVWXYZ\n", false, false},
                      FileCase{"NameWithComma", "fullscreen=1\ntime_run_name=BERG,ANN\n", false, false},
                      FileCase{"NameInSmallLetters", "fullscreen=1\ntime_run_name=Ann\n", false, false},
                      FileCase{"CameraBehind", "camera=behind\nfullscreen=1\n", true, true, "", RaceCamera::Behind},
                      FileCase{"CameraClassic", "fullscreen=0\ncamera = classic\n", true, false},
                      // An unknown camera gives the classic one, as a bad
                      // volume gives its default; the rest of the file counts.
                      FileCase{"CameraUnknown", "fullscreen=1\ncamera=drone\n", true, true},
                      FileCase{"CameraInCapitals", "camera=BEHIND\n", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The Options screen's values: one that cannot be read is that setting's
// default only, and the rest of the file still counts.
TEST(SettingsFile, VolumesAndGhostChoiceFallBackOneByOne)
{
    // Volumes run from 0 to 10, so 11 and -1 give the default 10, as do 7.5, an empty value and a
    // number too big for an int. A leading zero and blanks around the value are accepted: 05 is 5
    // and " 3 " is 3. For the ghost, 2 and yes are unreadable and give the default, on.
    struct Case {
        const char* text;
        int music;
        int effects;
        bool ghost;
    };
    const Case cases[] = {
        {"music_volume=0\neffects_volume=10\nshow_ghost=0\n", 0, 10, false},
        {"music_volume=05\neffects_volume= 3 \n", 5, 3, true},
        {"music_volume=11\neffects_volume=-1\nshow_ghost=2\n", 10, 10, true},
        {"music_volume=7.5\neffects_volume=\nshow_ghost=yes\n", 10, 10, true},
        {"music_volume=99999999999999999999\neffects_volume=4\n", 10, 4, true},
        // Missing leaves what was there (the game reads over the defaults).
        {"fullscreen=1\n", 1, 10, true},
    };
    TempDir folder;
    const std::string path = folder.File("settings.ini");
    for (const Case& c : cases) {
        // The name comes after the lines under test, so finding ANN shows that reading went on
        // past a bad value.
        tovrel::test::WriteBytes(path, std::string(c.text) + "time_run_name=ANN\n");
        GameSettings settings;
        settings.musicVolume = 1;  // what was there before is not what a bad value gives
        ASSERT_TRUE(ReadSettings(path, settings)) << c.text;
        EXPECT_EQ(settings.musicVolume, c.music) << c.text;
        EXPECT_EQ(settings.effectsVolume, c.effects) << c.text;
        EXPECT_EQ(settings.showGhost, c.ghost) << c.text;
        EXPECT_EQ(settings.timeRunName, "ANN") << "the rest still counts: " << c.text;
    }

    // All three values differ from the defaults 10, 10 and true, so one that was not written would
    // show.
    GameSettings written;
    written.musicVolume = 3;
    written.effectsVolume = 0;
    written.showGhost = false;
    ASSERT_TRUE(WriteSettings(path, written));
    GameSettings back;
    ASSERT_TRUE(ReadSettings(path, back));
    EXPECT_EQ(back.musicVolume, 3);
    EXPECT_EQ(back.effectsVolume, 0);
    EXPECT_FALSE(back.showGhost);
}

// The Training setup: a count the Training screen would refuse, or one it
// could not read, is the default 20; a slope or turns it has no button for
// the default Normal. Each on its own: the rest of the file still counts.
TEST(SettingsFile, TrainingSetupFallsBackOneByOne)
{
    // Counts from 5 to 59 are kept; 4 and 60 give 20. The words gentle, normal, steep and slow,
    // normal, fast stand for 1 to 3 and are matched in small letters: Steep and the bare digit 3
    // both give 2. 12abc is refused instead of being read as 12, while the blank after fast is
    // dropped.
    struct Case {
        const char* text;
        int gates;
        int slope;
        int turns;
    };
    const Case cases[] = {
        {"training_gates=33\ntraining_slope=steep\ntraining_turns=fast\n", 33, 3, 3},
        {"training_gates=5\ntraining_slope=gentle\ntraining_turns=slow\n", 5, 1, 1},
        {"training_gates=59\ntraining_slope=normal\ntraining_turns=normal\n", 59, 2, 2},
        {"training_gates=4\ntraining_slope=Steep\ntraining_turns=quick\n", 20, 2, 2},
        {"training_gates=60\ntraining_slope=3\ntraining_turns=3\n", 20, 2, 2},
        {"training_gates=12abc\ntraining_slope=\ntraining_turns=fast \n", 20, 2, 3},
        {"training_gates=-7\ntraining_slope=gentle\ntraining_turns=fast\n", 20, 1, 3},
        {"training_gates=99999999999\ntraining_slope=steep\ntraining_turns=\x01\n", 20, 3, 2},
    };
    TempDir folder;
    const std::string path = folder.File("settings.ini");
    for (const Case& c : cases) {
        tovrel::test::WriteBytes(path, std::string(c.text) + "time_run_name=ANN\n");
        GameSettings settings;
        settings.trainingGates = 7;  // what was there before is not what a bad value gives
        settings.trainingSlope = 3;
        settings.trainingTurns = 1;
        ASSERT_TRUE(ReadSettings(path, settings)) << c.text;
        EXPECT_EQ(settings.trainingGates, c.gates) << c.text;
        EXPECT_EQ(settings.trainingSlope, c.slope) << c.text;
        EXPECT_EQ(settings.trainingTurns, c.turns) << c.text;
        EXPECT_EQ(settings.timeRunName, "ANN") << "the rest still counts: " << c.text;
    }

    // Again away from the defaults 20, 2 and 2. The file holds words, so the numbers must survive
    // the way there and back: slope 1 as gentle, turns 3 as fast.
    GameSettings written;
    written.trainingGates = 41;
    written.trainingSlope = 1;
    written.trainingTurns = 3;
    ASSERT_TRUE(WriteSettings(path, written));
    GameSettings back;
    ASSERT_TRUE(ReadSettings(path, back));
    EXPECT_EQ(back.trainingGates, 41);
    EXPECT_EQ(back.trainingSlope, 1);
    EXPECT_EQ(back.trainingTurns, 3);
}

// The window's place, size and maximized state: each kept whole or not at
// all, a damaged one lost alone.
TEST(SettingsFile, WindowPlaceIsReadPieceByPiece)
{
    // Position and size fall separately, but the two numbers within each stand or fall together:
    // 99x600 loses its height as well, because 99 is below the least width of 100. Negative
    // positions are kept, since a display can lie left of the main one; a negative size is not.
    // 40000 is refused in both, and so is a third number or an empty one.
    struct Case {
        const char* text;
        bool placed;
        int x, y;
        bool sized;
        int width, height;
        bool maximized;
    };
    const Case cases[] = {
        {"window_position=120,-40\nwindow_size=1024x700\nwindow_maximized=1\n", true, 120, -40, true, 1024, 700,
         true},
        {"window_position=-1920,0\nwindow_size=100x100\nwindow_maximized=0\n", true, -1920, 0, true, 100, 100,
         false},
        {"window_position=120\nwindow_size=99x600\n", false, 0, 0, false, 0, 0, false},
        {"window_position=a,b\nwindow_size=1024*768\nwindow_maximized=yes\n", false, 0, 0, false, 0, 0, false},
        {"window_position=40000,0\nwindow_size=40000x768\n", false, 0, 0, false, 0, 0, false},
        {"window_position=1,2,3\nwindow_size=800x\n", false, 0, 0, false, 0, 0, false},
        {"window_position=,\nwindow_size=-800x600\n", false, 0, 0, false, 0, 0, false},
    };
    TempDir folder;
    const std::string path = folder.File("settings.ini");
    for (const Case& c : cases) {
        tovrel::test::WriteBytes(path, std::string(c.text) + "fullscreen=1\n");
        GameSettings settings;
        ASSERT_TRUE(ReadSettings(path, settings)) << c.text;
        const WindowPlace& w = settings.window;
        EXPECT_EQ(w.placed, c.placed) << c.text;
        if (c.placed) {
            EXPECT_EQ(w.x, c.x) << c.text;
            EXPECT_EQ(w.y, c.y) << c.text;
        }
        EXPECT_EQ(w.sized, c.sized) << c.text;
        if (c.sized) {
            EXPECT_EQ(w.width, c.width) << c.text;
            EXPECT_EQ(w.height, c.height) << c.text;
        }
        EXPECT_EQ(w.maximized, c.maximized) << c.text;
        EXPECT_TRUE(settings.fullscreen) << "the rest still counts: " << c.text;

        // Writes what was just read, including the rows where nothing was kept, so a missing place
        // or size must come back as missing and not as zeros.
        ASSERT_TRUE(WriteSettings(path, settings));
        GameSettings back;
        ASSERT_TRUE(ReadSettings(path, back));
        EXPECT_EQ(back.window, settings.window) << "written and read back: " << c.text;
    }
}

TEST(SettingsFile, NulBytesAndHugeFilesAreDamage)
{
    TempDir folder;
    const std::string path = folder.File("settings.ini");
    // The length is given because the string would otherwise stop at the NUL: 12 characters, a
    // line end, the NUL and another line end make 15.
    tovrel::test::WriteBytes(path, std::string("fullscreen=1\n\0\n", 15));
    GameSettings settings;
    EXPECT_FALSE(ReadSettings(path, settings));
    EXPECT_FALSE(settings.fullscreen);

    // The long line starts with # and would count as a comment, so size alone is what gets this
    // file of 100013 bytes refused.
    tovrel::test::WriteBytes(path, "fullscreen=1\n" + std::string(100000, '#'));
    EXPECT_FALSE(ReadSettings(path, settings));
    EXPECT_FALSE(settings.fullscreen);
}

TEST(SettingsFile, MissingFileOrNoFolderChangesNothing)
{
    TempDir folder;
    GameSettings settings;
    // Set away from the default, so a failed read that reset the settings would be seen.
    settings.fullscreen = true;
    EXPECT_FALSE(ReadSettings(folder.File("none.ini"), settings));
    EXPECT_FALSE(ReadSettings("", settings));
    EXPECT_TRUE(settings.fullscreen);
    EXPECT_FALSE(WriteSettings("", settings));
}

TEST(SettingsFile, WrittenFileReadsBackAndReplacesTheOld)
{
    TempDir folder;
    const std::string path = folder.File("settings.ini");
    // Each round writes over the file of the round before with the opposite values, so old content
    // that survived would fail the checks.
    for (bool on : {true, false, true}) {
        GameSettings written;
        written.fullscreen = on;
        written.camera = on ? RaceCamera::Behind : RaceCamera::Classic;
        ASSERT_TRUE(WriteSettings(path, written));
        GameSettings back;
        // Starts from the opposite values, so a setting missing from the file would show.
        back.fullscreen = !on;
        back.camera = on ? RaceCamera::Classic : RaceCamera::Behind;
        ASSERT_TRUE(ReadSettings(path, back));
        EXPECT_EQ(back.fullscreen, on);
        EXPECT_EQ(back.camera, written.camera);
    }
    EXPECT_TRUE(tovrel::test::ReadBytes(path + ".tmp").empty()) << "no temporary file left behind";
}

// The names typed on the mode screens go into the same file, beside the
// window setting; names of a later version are written back untouched.
TEST(SettingsFile, TypedNamesAndUnknownLinesSurviveAWrite)
{
    TempDir folder;
    const std::string path = folder.File("settings.ini");
    // The number in a key counts from 1 and the array from 0: single_race_name3 fills
    // singleRaceNames[2]. The reader does not know volume and has to carry that line along.
    tovrel::test::WriteBytes(path, "fullscreen=1\nvolume=7\nsingle_race_name3=BO MOSS\n");
    GameSettings settings;
    ASSERT_TRUE(ReadSettings(path, settings));
    EXPECT_EQ(settings.singleRaceNames[2], "BO MOSS");
    settings.singleRaceNames[0] = "PIA HOLM";
    settings.worldCupNames[7] = "ULF 2";
    settings.timeRunName = "ANN MARIE BERG";
    ASSERT_TRUE(WriteSettings(path, settings));

    GameSettings back;
    ASSERT_TRUE(ReadSettings(path, back));
    EXPECT_TRUE(back.fullscreen);
    EXPECT_EQ(back.singleRaceNames[0], "PIA HOLM");
    EXPECT_EQ(back.singleRaceNames[1], "");
    EXPECT_EQ(back.singleRaceNames[2], "BO MOSS");
    EXPECT_EQ(back.worldCupNames[7], "ULF 2");
    EXPECT_EQ(back.timeRunName, "ANN MARIE BERG");
    EXPECT_NE(tovrel::test::ReadBytes(path).find("volume=7\n"), std::string::npos);

    // The window setting written on its own keeps the names.
    back.fullscreen = false;
    ASSERT_TRUE(WriteSettings(path, back));
    GameSettings again;
    ASSERT_TRUE(ReadSettings(path, again));
    EXPECT_FALSE(again.fullscreen);
    EXPECT_EQ(again.timeRunName, "ANN MARIE BERG");
    // Exactly one entry after two writes: the unknown line is carried over and not added again
    // each time.
    EXPECT_EQ(again.otherLines, std::vector<std::string>{"volume=7"});
}

TEST(SettingsFile, FailedWriteKeepsTheOldFile)
{
    TempDir folder;
    const std::string path = folder.File("settings.ini");
    tovrel::test::WriteBytes(path, "fullscreen=1\n");
    // Default settings are windowed, so a write that went through would no longer leave
    // fullscreen=1 and the last check would catch it.
    const GameSettings settings;
    EXPECT_EQ(tovrel::test::WriteOnFullDisk([&] { return WriteSettings(path, settings); }), 0)
        << "the failed write was reported as done";
    EXPECT_EQ(tovrel::test::ReadBytes(path), "fullscreen=1\n");
}

// Where the window opens, from what was kept and the displays there are now:
// never off every display, never larger than the one it opens on.
TEST(WindowOpening, KeptPlaceOnlyWhereTheWindowCanBeSeen)
{
    using Display = CMainFrame::DisplayArea;
    // The second rectangle of wide leaves out the top 27 rows, and windows are fitted to that one:
    // an oversized window opens at 1920 x 1053 with y 27. The other display starts at x 1920,
    // where the first ends.
    const Display wide{{0, 0, 1920, 1080}, {0, 27, 1920, 1053}};
    const Display right{{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}};
    const int anywhere = static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
    const auto kept = [](bool placed, int x, int y, bool sized, int w, int h, bool maximized) {
        WindowPlace place;
        place.placed = placed;
        place.x = x;
        place.y = y;
        place.sized = sized;
        place.width = w;
        place.height = h;
        place.maximized = maximized;
        return place;
    };
    // Place and size are judged apart: a lost place keeps the size of 1000 x 700. Nothing kept
    // gives 0, 0, whereas a kept place that no longer works gives anywhere. At x 1900 just 20
    // columns would show, which is too few. A window 2000 high at y 200 is cut to 1053 and moved
    // up to 27, while x stays 300 because 300 + 1000 still fits in 1920.
    const struct {
        const char* what;
        WindowPlace kept;
        std::vector<Display> displays;
        CMainFrame::Opening opening;
    } cases[] = {
        {"nothing kept: as ever", WindowPlace(), {wide}, {0, 0, 790, 572, false}},
        {"kept", kept(true, 100, 50, true, 1000, 700, false), {wide}, {100, 50, 1000, 700, false}},
        {"on the second display", kept(true, 2000, 100, true, 1000, 700, false), {wide, right},
         {2000, 100, 1000, 700, false}},
        {"second display unplugged", kept(true, 2000, 100, true, 1000, 700, false), {wide},
         {anywhere, anywhere, 1000, 700, false}},
        {"too little of it on the display", kept(true, 1900, 500, false, 0, 0, false), {wide},
         {anywhere, anywhere, 790, 572, false}},
        {"above the display", kept(true, 100, -300, false, 0, 0, false), {wide}, {anywhere, anywhere, 790, 572, false}},
        {"larger than the display", kept(true, 0, 27, true, 2560, 1440, false), {wide}, {0, 27, 1920, 1053, false}},
        {"larger than the display, off its corner", kept(true, 300, 200, true, 3000, 2000, false), {wide},
         {0, 27, 1920, 1053, false}},
        {"taller than the display", kept(true, 300, 200, true, 1000, 2000, false), {wide},
         {300, 27, 1000, 1053, false}},
        {"larger than the display it is on", kept(true, 1920, 0, true, 1900, 1000, false), {wide, right},
         {1920, 0, 1280, 1000, false}},
        {"maximized", kept(false, 0, 0, false, 0, 0, true), {wide}, {0, 0, 790, 572, true}},
        {"no display known", kept(true, 100, 50, true, 1000, 700, false), {}, {anywhere, anywhere, 1000, 700, false}},
    };
    for (const auto& c : cases) {
        // The displays are passed in, so an unplugged screen can be tried without a window.
        const CMainFrame::Opening o = CMainFrame::OpeningFor(c.kept, c.displays);
        EXPECT_EQ(o.x, c.opening.x) << c.what;
        EXPECT_EQ(o.y, c.opening.y) << c.what;
        EXPECT_EQ(o.width, c.opening.width) << c.what;
        EXPECT_EQ(o.height, c.opening.height) << c.what;
        EXPECT_EQ(o.maximized, c.opening.maximized) << c.what;
    }
}

TEST(Letterbox, KeepsTheDesignedShapeCentredBetweenBars)
{
    // The smaller of the two scales decides, and the size it gives is rounded: 1080 * 790 / 552 =
    // 1545.7 gives 1546 wide, leaving 374 columns, 187 on each side. At 800 x 2000 the height is
    // 559, and half of the 1441 rows left over is 720.5, cut to 720. A 0 x 0 window must give an
    // empty area without dividing by zero.
    const struct {
        int w, h;
        SDL_Rect view;
    } cases[] = {
        {790, 552, {0, 0, 790, 552}},         // the designed size fills
        {1580, 1104, {0, 0, 1580, 1104}},     // twice the designed size fills
        {1920, 1080, {187, 0, 1546, 1080}},   // wide screen: bars left and right
        {1024, 768, {0, 26, 1024, 716}},      // 4:3: bars above and below
        {800, 2000, {0, 720, 800, 559}},      // portrait
        {0, 0, {0, 0, 0, 0}},                 // minimized: nothing to draw
    };
    for (const auto& c : cases) {
        const ViewArea r = DesignedPart(c.w, c.h);
        EXPECT_EQ(r.x, c.view.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.view.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.width, c.view.w) << c.w << "x" << c.h;
        EXPECT_EQ(r.height, c.view.h) << c.w << "x" << c.h;
    }
}

} // namespace
