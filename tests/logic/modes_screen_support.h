// Shared by the Training and Time Run screen tests: a document in a
// temporary working folder with a data/ folder (the shipped files) and a
// player/ folder (the player's), and clicks as the view makes them (press
// and release of the left button on a widget).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "race/GameRandom.h"
#include "files/PlayerFiles.h"
#include "ui/TovrelDoc.h"

namespace modes_test {

inline std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Names in a folder that start with `prefix` (temporary files left behind).
inline int CountStartingWith(const std::string& folder, const std::string& prefix)
{
    int count = 0;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            count += std::string(entry->d_name).rfind(prefix, 0) == 0 ? 1 : 0;
        closedir(dir);
    }
    return count;
}

inline void CopyFile(const std::string& from, const std::string& to)
{
    std::ofstream(to, std::ios::binary) << Slurp(from);
}

inline std::string RecordFixture(const std::string& name)
{
    return std::string(TOVREL_FIXTURES_DIR) + "/records/" + name;
}

// The game reads and writes data/ relative to its working folder.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tovrel-modes-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        m_folder = made;
        char old[4096];
        ASSERT_NE(getcwd(old, sizeof old), nullptr);
        m_oldFolder = old;
        ASSERT_EQ(chdir(m_folder.c_str()), 0);
        ASSERT_EQ(mkdir("data", 0755), 0);
        // The player's files go to player/, made by the first save.
        tovrel::SetPlayerFolder(m_folder + "/player");
        tovrel::SeedRandom(4711);
        m_doc = std::make_unique<CTovrelDoc>();
        // As if the music were playing, so layouts do not start a track.
        m_doc->m_musicOn = true;
    }

    void TearDown() override
    {
        m_doc.reset();
        tovrel::SetPlayerFolder("");
        if (!m_oldFolder.empty()) {
            EXPECT_EQ(chdir(m_oldFolder.c_str()), 0);
        }
        if (!m_folder.empty()) {
            std::error_code ignored;  // what cannot be removed stays
            std::filesystem::remove_all(m_folder, ignored);
        }
    }

    // The left button pressed and released on widget k, with the repaint the
    // view asks for after each; handle is the screen's logic operation.
    template <typename Handle>
    void Click(int k, Handle handle)
    {
        CMessageBox& box = m_doc->m_boxes[k];
        if (!box.m_pressed) {
            box.m_pressed = true;
            if (box.m_textEntry)
                box.m_text += "|";
        } else {
            box.m_pressed = false;
            if (box.m_textEntry && !box.m_text.empty())
                box.m_text.pop_back();
        }
        m_doc->m_mouseDown = true;
        Frame(handle);
        m_doc->m_mouseDown = false;
        for (CMessageBox& each : m_doc->m_boxes) {
            if (each.m_momentary)
                each.m_pressed = false;
        }
        Frame(handle);
    }

    // One repaint of a menu screen: the pending layout, or else the logic.
    template <typename Handle>
    void Frame(Handle handle)
    {
        if (m_doc->m_race.m_raceActive)
            return;
        if (!m_doc->m_layoutPending)
            (m_doc.get()->*handle)();
    }

    CTovrelDoc& Doc() { return *m_doc; }
    // The player's copy of a file of data/.
    std::string PlayerData(const std::string& name) const { return m_folder + "/player/data/" + name; }

    std::string m_folder;
    std::string m_oldFolder;
    std::unique_ptr<CTovrelDoc> m_doc;
};

} // namespace modes_test
