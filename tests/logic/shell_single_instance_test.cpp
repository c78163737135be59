// One copy of the game per player folder: a second copy on the same folder,
// however the folder is spelt, is turned away and brings the first forward
// (as far as the SDL event queue); other folders, ended copies and crashed
// copies hold nothing back; without a usable folder nothing is claimed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "Driver.h"  // TempDir
#include "app/MainFrm.h"
#include "app/SingleInstance.h"

namespace {

namespace fs = std::filesystem;
using tovrel::test::TempDir;
using Claim = CSingleInstance::Claim;

// The first copy, listening; counts the knocks it answered.
struct FirstCopy {
    explicit FirstCopy(const std::string& folder, bool answer = true) : instance(folder)
    {
        EXPECT_EQ(instance.ClaimFolder(), Claim::First);
        EXPECT_TRUE(instance.Listen([this, answer] {
            ++knocks;
            return answer;
        }));
    }
    CSingleInstance instance;
    std::atomic<int> knocks{0};
};

TEST(SingleInstance, ASecondCopyOnTheSameFolderIsTurnedAwayAndBringsTheFirstForward)
{
    TempDir temp;
    const std::string folder = temp.File("tovrel");
    fs::create_directories(folder);
    fs::create_directory_symlink(folder, temp.File("link"));
    FirstCopy first(folder);

    // Each spelling a player's environment might give the same folder.
    const std::string spellings[] = {folder, folder + "/", folder + "//", temp.Path() + "/./tovrel",
                                     temp.File("link") + "/"};
    int knocks = 0;
    for (const std::string& spelling : spellings) {
        SCOPED_TRACE(spelling);
        CSingleInstance second(spelling);
        EXPECT_EQ(second.ClaimFolder(), Claim::AlreadyRunning);
        EXPECT_TRUE(second.OtherCameForward());
        EXPECT_EQ(first.knocks, ++knocks);
        EXPECT_EQ(second.AlreadyRunningLine(), "Tovrel is already running: brought its window to the front.");
        EXPECT_FALSE(second.Listen([] { return true; })) << "a turned-away copy opens no door";
    }
}

TEST(SingleInstance, AFirstCopyThatCannotComeForwardIsStillRunning)
{
    TempDir temp;
    FirstCopy first(temp.Path(), false);
    CSingleInstance second(temp.Path());
    EXPECT_EQ(second.ClaimFolder(), Claim::AlreadyRunning);
    EXPECT_EQ(first.knocks, 1);
    EXPECT_FALSE(second.OtherCameForward());
    EXPECT_NE(second.AlreadyRunningLine().find("already running with your files in " + temp.Path()), std::string::npos)
        << second.AlreadyRunningLine();
}

// The knock ends as an event in the SDL queue that the frame knows as its
// own, pushed from the listening thread.
TEST(SingleInstance, AKnockQueuesTheFramesComeForwardEvent)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    const Uint32 type = CMainFrame::ComeForwardEvent();
    ASSERT_NE(type, static_cast<Uint32>(-1));
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    {
        TempDir temp;
        CSingleInstance first(temp.Path());
        ASSERT_EQ(first.ClaimFolder(), Claim::First);
        ASSERT_TRUE(first.Listen(&CMainFrame::AskToComeForward));
        CSingleInstance second(temp.Path());
        EXPECT_EQ(second.ClaimFolder(), Claim::AlreadyRunning);
        EXPECT_TRUE(second.OtherCameForward());
    }
    SDL_PumpEvents();
    SDL_Event event;
    int found = 0;
    while (SDL_PollEvent(&event))
        found += event.type == type ? 1 : 0;
    EXPECT_EQ(found, 1);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(SingleInstance, OtherFoldersAndEndedCopiesHoldNothingBack)
{
    TempDir one;
    TempDir other;
    {
        FirstCopy first(one.Path());
        CSingleInstance elsewhere(other.Path());
        EXPECT_EQ(elsewhere.ClaimFolder(), Claim::First);
        EXPECT_TRUE(elsewhere.Listen([] { return true; })) << "a door of its own";
        EXPECT_EQ(first.knocks, 0);
    }
    // Ended as the game ends: the lock and the door go with it.
    CSingleInstance next(one.Path());
    EXPECT_EQ(next.ClaimFolder(), Claim::First);
    EXPECT_TRUE(next.Listen([] { return true; }));
}

TEST(SingleInstance, ACrashedCopyLeavesNoLockBehind)
{
    TempDir temp;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Never destroyed: the copy dies holding its lock and its door.
        auto* copy = new CSingleInstance(temp.Path());
        const char claimed = copy->ClaimFolder() == Claim::First ? '1' : '0';
        if (write(ready[1], &claimed, 1) != 1)
            _exit(2);
        for (;;)
            pause();
    }
    close(ready[1]);
    // Not left running when a check below gives up early.
    struct Reaper {
        pid_t pid;
        ~Reaper()
        {
            if (pid > 0) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        }
    } reaper{child};
    char claimed = 0;
    ASSERT_EQ(read(ready[0], &claimed, 1), 1);
    close(ready[0]);
    ASSERT_EQ(claimed, '1');
    {
        CSingleInstance whileAlive(temp.Path());
        EXPECT_EQ(whileAlive.ClaimFolder(0), Claim::AlreadyRunning);
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    reaper.pid = 0;
    ASSERT_TRUE(WIFSIGNALED(status));

    CSingleInstance afterCrash(temp.Path());
    EXPECT_EQ(afterCrash.ClaimFolder(), Claim::First);
    EXPECT_TRUE(afterCrash.Listen([] { return true; })) << "the door's name is free again";
}

TEST(SingleInstance, StoppingEndsTheListenerAtOnceAndKeepsTheLock)
{
    TempDir temp;
    FirstCopy first(temp.Path());
    const auto before = std::chrono::steady_clock::now();
    first.instance.StopListening();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
    CSingleInstance second(temp.Path());
    EXPECT_EQ(second.ClaimFolder(1), Claim::AlreadyRunning) << "the folder stays claimed";
    EXPECT_FALSE(second.OtherCameForward());
    EXPECT_EQ(first.knocks, 0);
    first.instance.StopListening();  // again: nothing left to stop
}

TEST(SingleInstance, WithoutAUsableFolderNothingIsClaimed)
{
    TempDir temp;
    std::ofstream(temp.File("plain")) << "a plain file\n";
    const std::string folders[] = {"", temp.File("missing"), temp.File("plain")};
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        CSingleInstance copy(folder);
        EXPECT_EQ(copy.ClaimFolder(), Claim::Unguarded);
        EXPECT_FALSE(copy.Listen([] { return true; }));
        CSingleInstance another(folder);
        EXPECT_EQ(another.ClaimFolder(), Claim::Unguarded) << "and nothing holds a second copy back";
    }
    EXPECT_FALSE(fs::exists(temp.File("missing"))) << "no folder is made";
}

} // namespace
