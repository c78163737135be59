// The picture generator draws the same bytes on every run: the pictures are
// made at build time on every machine, and a picture that changed between
// two builds of the same source would be a fault nobody asked for (a clock,
// an unseeded random number, the order of a folder listing, uninitialised
// memory).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "data_helpers.h"

namespace {

using namespace datatest;
namespace fs = std::filesystem;

// Every file under a folder, by its path relative to it, with its bytes.
std::map<std::string, std::string> FilesUnder(const std::string& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = ReadAll(entry.path().string());
    return files;
}

bool Generate(const std::string& folder)
{
    const std::string command = std::string("'") + TOVREL_PICTUREGEN + "' '" + folder + "/game' --icons '" +
                                folder + "/icons' > /dev/null";
    return std::system(command.c_str()) == 0;
}

TEST(PictureGenerator, TwoRunsWriteTheSameBytes)
{
    TempDir first, second;
    ASSERT_FALSE(first.Path().empty());
    ASSERT_FALSE(second.Path().empty());
    ASSERT_TRUE(Generate(first.Path()));
    ASSERT_TRUE(Generate(second.Path()));

    const auto a = FilesUnder(first.Path());
    const auto b = FilesUnder(second.Path());
    // 64 textures, 14 screens and three icon sizes.
    EXPECT_EQ(a.size(), 64u + 14u + 3u);
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        ASSERT_NE(other, b.end()) << name << " only in the first run";
        EXPECT_FALSE(bytes.empty()) << name;
        EXPECT_TRUE(bytes == other->second) << name << " differs between runs";
    }
    // What the build put beside the game is what the generator draws.
    for (const std::string name : {"textures/texture54.bmp", "textures/texture43.bmp", "screens/back01.bmp"})
        EXPECT_TRUE(ReadAll(GameDir() + "/" + name) == a.at("game/" + name)) << name;
}

} // namespace
