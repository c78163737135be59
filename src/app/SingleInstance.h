#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <thread>

// One copy of the game per player folder. Two copies on one folder would
// each write back their own whole settings and best-time tables over the
// other's, so a second start only brings the first copy's window to the
// front and ends.
//
// The claim is an advisory lock on "tovrel.lock" in the player's folder,
// held while this object lives; the kernel drops it when the process ends,
// a crash included, so a lock never outlives its game. The copy holding it
// listens on a local socket named after the user and the folder: a second
// copy knocks there, and a knock only ever asks for the window, nothing is
// read from it.
class CSingleInstance {
public:
    enum class Claim {
        First,           // the folder is ours for as long as this object lives
        AlreadyRunning,  // another copy has it (and has been asked to come forward)
        Unguarded,       // no lock could be had (no folder, not writable): play on regardless
    };

    // `playerFolder` empty: the game keeps its files for the session only and
    // nothing is claimed.
    explicit CSingleInstance(std::string playerFolder);
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // Takes the folder's lock and opens the door for later copies (knocks
    // wait there until Listen). When another copy holds it, knocks at its
    // door and waits up to `answerSeconds` for its answer. Called once.
    Claim ClaimFolder(int answerSeconds = 5);
    // After AlreadyRunning: the other copy said its window is coming forward.
    bool OtherCameForward() const { return m_otherCameForward; }

    // Answers knocks on a thread of its own until StopListening: each one
    // calls `comeForward` on that thread, which says whether the window will
    // come forward. False when there is no door (not First, or the socket
    // could not be made: later copies then only learn the game is running).
    bool Listen(std::function<bool()> comeForward);
    // Ends the listening thread and closes the door; the lock stays until
    // the object goes. Safe to call more than once.
    void StopListening();

    // The socket's name in the abstract namespace (no file, nothing left
    // behind): one per user and folder, the folder's spelling resolved.
    static std::string DoorName(const std::string& playerFolder, unsigned int uid);

    // The line a second copy prints before it ends.
    std::string AlreadyRunningLine() const;

private:
    void AnswerKnocks();
    bool Knock(int answerSeconds);

    std::string m_folder;
    int m_lockFd = -1;
    int m_doorFd = -1;
    bool m_otherCameForward = false;
    std::atomic<bool> m_stopping{false};
    std::function<bool()> m_comeForward;
    std::thread m_listener;
};
