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
#include "screens/Screens.h"
#include "session/TovrelDoc.h"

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
        NewGame();
    }

    // The game started anew: a fresh document and its screens. As if the
    // music were playing, so layouts do not start a track.
    void NewGame()
    {
        m_screens.reset();
        m_doc = std::make_unique<CTovrelDoc>();
        m_doc->m_musicOn = true;
        m_screens = std::make_unique<CScreens>(*m_doc);
    }

    void TearDown() override
    {
        m_screens.reset();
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

    // Enters a screen as a click that names it does: the next frame lays it out.
    void EnterScreen(const char* screen)
    {
        m_doc->m_screen = screen;
        m_doc->m_layoutPending = true;
        Frame();
    }

    // One repaint's screen machine (no drawing).
    void Frame() { m_screens->RunScreens(); }

    // The left button pressed and released on widget k of the screen shown
    // (a name of its screen's enum), with the repaint the view asks for
    // after each.
    void Click(int k)
    {
        CMessageBox& box = m_screens->Widget(k);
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
        Frame();
        m_doc->m_mouseDown = false;
        for (CMessageBox& each : m_screens->ShownSet()) {
            if (each.m_momentary)
                each.m_pressed = false;
        }
        Frame();
    }

    // The left button pressed and released on widget k of `screen`, with
    // the screen's logic run after each as the view's repaints would, but
    // no layout: the screen it names is left pending, for the test to look
    // at first.
    void ClickOn(CScreen& screen, int k)
    {
        CMessageBox& box = screen.Widget(k);
        box.m_pressed = !box.m_pressed;
        m_doc->m_mouseDown = true;
        if (!m_doc->m_layoutPending && !m_doc->m_race.m_raceActive)
            screen.Handle();
        m_doc->m_mouseDown = false;
        for (CMessageBox& each : WidgetSet{screen.Widgets()}) {
            if (each.m_momentary)
                each.m_pressed = false;
        }
        if (!m_doc->m_layoutPending && !m_doc->m_race.m_raceActive)
            screen.Handle();
    }

    CScreens& Screens() { return *m_screens; }
    template <class T>
    T& Screen() { return m_screens->Get<T>(); }
    // A widget of the screen shown.
    CMessageBox& Widget(int k) { return m_screens->Widget(k); }

    CTovrelDoc& Doc() { return *m_doc; }
    // The player's copy of a file of data/.
    std::string PlayerData(const std::string& name) const { return m_folder + "/player/data/" + name; }

    std::string m_folder;
    std::string m_oldFolder;
    std::unique_ptr<CTovrelDoc> m_doc;
    std::unique_ptr<CScreens> m_screens;
};

} // namespace modes_test
