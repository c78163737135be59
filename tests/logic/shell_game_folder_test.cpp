// Where the game finds its files and where the player's files go: beside the
// executable (a build) or in ../share/tovrel (installed), and the player's
// folders made on the first save, or refused when a plain file is in the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Driver.h"  // TempDir
#include "app/MainFrm.h"
#include "files/PlayerFiles.h"

namespace {

namespace fs = std::filesystem;
using tovrel::test::TempDir;

void Touch(const std::string& path)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "x";
}

struct FolderCase {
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
    fs::create_directories(bin);
    if (c.beside)
        Touch(bin + "data/racers.dat");
    if (c.installed)
        Touch(prefix.File("share/tovrel/data/racers.dat"));
    const std::string expected = *c.expected ? prefix.File(c.expected) : std::string();
    EXPECT_EQ(CMainFrame::GameFolderFor(bin), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameFolder,
    ::testing::Values(FolderCase{"Build", true, false, "bin/"},
                      FolderCase{"Installed", false, true, "bin/../share/tovrel/"},
                      FolderCase{"BuildWinsOverAnInstall", true, true, "bin/"},
                      FolderCase{"Neither", false, false, ""}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return info.param.label; });

TEST(PlayerFiles, FoldersAreMadeOnTheFirstSaveUnlessAPlainFileIsInTheWay)
{
    TempDir temp;
    tovrel::SetPlayerFolder(temp.File("home/tovrel/"));
    const std::string table = tovrel::PlayerFile("data/wengen.rec");
    EXPECT_EQ(table, temp.File("home/tovrel/data/wengen.rec"));
    EXPECT_TRUE(tovrel::MakeFoldersFor(table));
    EXPECT_TRUE(fs::is_directory(temp.File("home/tovrel/data")));
    EXPECT_TRUE(tovrel::MakeFoldersFor(table)) << "a second save finds them there";

    Touch(temp.File("plain"));
    EXPECT_FALSE(tovrel::MakeFoldersFor(temp.File("plain/tovrel/data/wengen.rec")));

    tovrel::SetPlayerFolder("");
    EXPECT_EQ(tovrel::PlayerFile("data/wengen.rec"), "");
    EXPECT_FALSE(tovrel::MakeFoldersFor(""));
}

} // namespace
