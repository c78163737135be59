// The build copies the text data beside the game and refreshes all of it,
// shipped best-time tables included: the player's own tables live in the
// per-user folder, so an old copy beside the game is never the player's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

#include "data_helpers.h"

namespace {

using namespace datatest;

const std::string kShipped = std::string(TOVREL_SOURCE_DIR) + "/content/data";

std::vector<std::string> ShippedFiles()
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(kShipped.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Runs the copy step the build runs, into a folder of the test's own.
int RunCopy(const std::string& dest)
{
    const std::string command = "cmake -DSOURCE_DIR='" + kShipped + "' -DDEST_DIR='" + dest +
                                "' -P '" + TOVREL_SOURCE_DIR + "/tools/data/CopyData.cmake'";
    return std::system(command.c_str());
}

TEST(DataCopy, ShipsEveryFileAndRefreshesOldCopies)
{
    TempDir temp;
    ASSERT_FALSE(temp.Path().empty());
    const std::string dest = temp.Path() + "/data";
    ASSERT_EQ(mkdir(dest.c_str(), 0755), 0);
    Write(dest + "/solden.rec", "51234\r\nMy Name,61230\r\n");
    Write(dest + "/wengen.dat", "an old course\n");
    Write(dest + "/racers.dat", "Old,Roster,50\nEND,END,00\n");

    for (int build = 1; build <= 2; ++build) {
        SCOPED_TRACE("build " + std::to_string(build));
        ASSERT_EQ(RunCopy(dest), 0);
        for (const std::string& name : ShippedFiles())
            EXPECT_EQ(ReadAll(dest + "/" + name), ReadAll(kShipped + "/" + name)) << name;
    }
    // A later build must be able to refresh the copy.
    struct stat info;
    ASSERT_EQ(stat((dest + "/parkcity.rec").c_str(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IWUSR);
}

// The build has run the same step into the game folder; the game itself
// never writes there, so every file is still the shipped one.
TEST(DataCopy, GameFolderHoldsTheShippedData)
{
    const std::vector<std::string> names = ShippedFiles();
    ASSERT_EQ(names.size(), 41u) << "roster, twenty courses and twenty tables";
    for (const std::string& name : names) {
        const std::string path = GameDir() + "/data/" + name;
        SCOPED_TRACE(path);
        ASSERT_TRUE(Exists(path));
        EXPECT_EQ(ReadAll(path), ReadAll(kShipped + "/" + name));
    }
}

} // namespace
