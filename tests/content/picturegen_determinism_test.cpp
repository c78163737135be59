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

// The catalogues the build made come first: the generator paints each
// language's words from them.
bool Generate(const std::string& folder)
{
    std::error_code error;
    fs::create_directories(folder + "/game", error);
    fs::copy(GameDir() + "/locale", folder + "/game/locale", fs::copy_options::recursive, error);
    if (error)
        return false;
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

    auto a = FilesUnder(first.Path());
    auto b = FilesUnder(second.Path());
    for (auto* files : {&a, &b})
        for (auto at = files->begin(); at != files->end();)
            at = at->first.rfind("game/locale/", 0) == 0 ? files->erase(at) : std::next(at);
    // 64 textures, 14 screens and three icon sizes; in each of five
    // languages 12 titles and 7 race pictures with words.
    EXPECT_EQ(a.size(), 64u + 14u + 3u + 5u * (12u + 7u));
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        ASSERT_NE(other, b.end()) << name << " only in the first run";
        EXPECT_FALSE(bytes.empty()) << name;
        EXPECT_TRUE(bytes == other->second) << name << " differs between runs";
    }
    // What the build put beside the game is what the generator draws.
    for (const std::string name : {"textures/texture54.bmp", "textures/texture43.bmp", "screens/back01.bmp",
                                   "screens/sl/title02.bmp", "textures/fr/texture1.bmp"})
        EXPECT_TRUE(ReadAll(GameDir() + "/" + name) == a.at("game/" + name)) << name;
}

} // namespace
