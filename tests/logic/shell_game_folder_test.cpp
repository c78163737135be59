// Where the game finds its files and where the player's files go: beside the
// executable (a build) or in ../share/games/tovrel (installed), the player's
// folders made on the first save, or refused when a plain file is in the way
// or when the player's folder and the game's folder overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Driver.h"  // TempDir
#include "app/MainFrm.h"
#include "files/PlayerFiles.h"

namespace {

namespace fs = std::filesystem;
using tovrel::test::TempDir;

// Makes the missing parent folders too. The stream is a temporary, so the file is written and
// closed by the time this returns; the tests rely on its presence, not its content.
void Touch(const std::string& path)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "x";
}

struct FolderCase {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* label;
    bool beside;     // data/racers.dat beside the executable
    bool installed;  // share/tovrel/data/racers.dat under the prefix
    const char* expected;  // relative to the prefix; "" for none
};

class GameFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(GameFolder, FoundBesideTheExecutableOrInShare)
{
    const FolderCase& c = GetParam();
    TempDir prefix;
    const std::string bin = prefix.File("bin/");
    // Made even when nothing is put in it: bin/../share can be followed only if bin exists.
    fs::create_directories(bin);
    if (c.beside)
        Touch(bin + "data/racers.dat");
    if (c.installed)
        Touch(prefix.File("share/games/tovrel/data/racers.dat"));
    // The result is compared as text, so `..` and the closing slash are kept as GameFolderFor
    // writes them. An empty `expected` stays an empty string, the answer for no game folder, and
    // is not joined to the prefix.
    const std::string expected = *c.expected ? prefix.File(c.expected) : std::string();
    EXPECT_EQ(CMainFrame::GameFolderFor(bin), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameFolder,
    ::testing::Values(FolderCase{"Build", true, false, "bin/"},
                      FolderCase{"Installed", false, true, "bin/../share/games/tovrel/"},
                      FolderCase{"BuildWinsOverAnInstall", true, true, "bin/"},
                      FolderCase{"Neither", false, false, ""}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return info.param.label; });

TEST(PlayerFiles, FoldersAreMadeOnTheFirstSaveUnlessAPlainFileIsInTheWay)
{
    TempDir temp;
    tovrel::SetPlayerFolder(temp.File("home/tovrel/"));
    const std::string table = tovrel::PlayerFile("data/wengen.rec");
    EXPECT_EQ(table, temp.File("home/tovrel/data/wengen.rec"));
    // MakeFoldersFor takes the path of a file and makes the folders above it, here home,
    // home/tovrel and home/tovrel/data.
    EXPECT_TRUE(tovrel::MakeFoldersFor(table));
    EXPECT_TRUE(fs::is_directory(temp.File("home/tovrel/data")));
    EXPECT_TRUE(tovrel::MakeFoldersFor(table)) << "a second save finds them there";

    Touch(temp.File("plain"));
    EXPECT_FALSE(tovrel::MakeFoldersFor(temp.File("plain/tovrel/data/wengen.rec")));

    // With no player folder a file name comes out empty, and the empty name is refused in turn, so
    // there is nowhere to save. This also clears the setting for later tests.
    tovrel::SetPlayerFolder("");
    EXPECT_EQ(tovrel::PlayerFile("data/wengen.rec"), "");
    EXPECT_FALSE(tovrel::MakeFoldersFor(""));
}

// The game's folder is <temp>/share/games/tovrel; folders are relative to
// <temp>. Links: <temp>/link-game points at the game's folder, <temp>/link-share
// at <temp>/share.
struct OverlapCase {
    const char* label;
    const char* player;
    bool overlaps;
};

class FolderOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(FolderOverlap, PlayerFolderAgainstTheGameFolder)
{
    const OverlapCase& c = GetParam();
    TempDir temp;
    const std::string game = temp.File("share/games/tovrel");
    Touch(game + "/data/racers.dat");
    // Gives home/../share a real home to go through, and the usual place a folder that exists.
    fs::create_directories(temp.File("home/.local/share/tovrel"));
    fs::create_directory_symlink(game, temp.File("link-game"));
    fs::create_directory_symlink(temp.File("share"), temp.File("link-share"));
    const std::string player = temp.File(c.player);
    EXPECT_EQ(tovrel::FoldersOverlap(player, game), c.overlaps) << player;
    // Swapped arguments and an added slash in one call: neither may change the answer.
    EXPECT_EQ(tovrel::FoldersOverlap(game + "/", player), c.overlaps) << "the relation is symmetric";
}

// tovrel2 begins with the text of tovrel, so the folders have to be compared by whole names and
// not as strings. Links count by their target: link-share/tovrel leads to share/tovrel, which lies
// beside share/games, while link-share/games/tovrel/data leads into the game's folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, FolderOverlap,
    ::testing::Values(OverlapCase{"Same", "share/games/tovrel", true},
                      OverlapCase{"SameWithTrailingSlashes", "share/games/tovrel//", true},
                      OverlapCase{"Inside", "share/games/tovrel/players/tovrel", true},
                      OverlapCase{"InsideNotMadeYet", "share/games/tovrel/not/made/yet/", true},
                      OverlapCase{"Holds", "share/games", true},
                      OverlapCase{"HoldsThroughDotDot", "home/../share", true},
                      OverlapCase{"LinkToTheGame", "link-game/", true},
                      OverlapCase{"InsideThroughALink", "link-share/games/tovrel/data", true},
                      OverlapCase{"SiblingWithTheSameStart", "share/games/tovrel2", false},
                      OverlapCase{"ShorterSibling", "share/games/tov", false},
                      OverlapCase{"TheUsualPlace", "home/.local/share/tovrel/", false},
                      OverlapCase{"ALinkBesideIt", "link-share/tovrel", false}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return info.param.label; });

TEST(FolderOverlap, EmptyIsNoFolder)
{
    // An empty path does not mean the current folder, or the root would hold it.
    EXPECT_FALSE(tovrel::FoldersOverlap("", "/"));
    EXPECT_FALSE(tovrel::FoldersOverlap("/", ""));
    EXPECT_TRUE(tovrel::FoldersOverlap("/", "/usr/share/games/tovrel")) << "the root holds everything";
}

// The start-up choice itself: a player's folder that would be the game's
// folder is refused with one line, and the game keeps no player folder.
TEST(PlayerFiles, StartUpRefusesAPlayerFolderInTheGameFolder)
{
    TempDir temp;
    const std::string game = temp.File("share/games/tovrel/");
    Touch(game + "data/racers.dat");
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the pointer from getenv. From here on `old`
    // just tells a variable that was unset from one that was empty.
    const std::string saved = old ? old : "";

    // The player's folder is tovrel under this variable, so share/games makes it the game's own
    // folder.
    setenv("XDG_DATA_HOME", temp.File("share/games").c_str(), 1);
    ::testing::internal::CaptureStderr();
    CMainFrame::ChoosePlayerFolder(game);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(tovrel::PlayerFolder(), "");
    EXPECT_EQ(tovrel::PlayerFile("data/solden.rec"), "");
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(game), std::string::npos) << said;
    EXPECT_NE(said.find("session only"), std::string::npos) << said;

    setenv("XDG_DATA_HOME", temp.File("home").c_str(), 1);
    ::testing::internal::CaptureStderr();
    CMainFrame::ChoosePlayerFolder(game);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(tovrel::PlayerFile("data/solden.rec"), temp.File("home/tovrel/data/solden.rec"));

    // EXPECT does not leave the test on failure, so the environment is put back even after a
    // failed check.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    tovrel::SetPlayerFolder("");
}

} // namespace
