#include "app/SingleInstance.h"

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Copies that knock while the first is still opening its window wait in
// this queue; more than a handful at once is a player pressing the launcher
// repeatedly, and the extra ones are simply told no.
constexpr int kWaitingKnocks = 8;

// How long a knock keeps trying a door that is not open yet: the first copy
// opens it a moment after taking the lock.
constexpr int kDoorOpeningMs = 1000;

sockaddr_un DoorAddress(const std::string& name, socklen_t& length)
{
    sockaddr_un address;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // A leading zero byte puts the name in the abstract namespace: no file
    // to clean up after a crash.
    const size_t room = sizeof address.sun_path - 1;
    const size_t used = name.size() < room ? name.size() : room;
    std::memcpy(address.sun_path + 1, name.data(), used);
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + used);
    return address;
}

bool SameUser(int socketFd)
{
    ucred peer;
    socklen_t length = sizeof peer;
    return getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == geteuid();
}

std::string LockPath(const std::string& folder)
{
    return folder.back() == '/' ? folder + "tovrel.lock" : folder + "/tovrel.lock";
}

} // namespace

CSingleInstance::CSingleInstance(std::string playerFolder) : m_folder(std::move(playerFolder)) {}

CSingleInstance::~CSingleInstance()
{
    StopListening();
    if (m_lockFd >= 0)
        close(m_lockFd);
}

std::string CSingleInstance::DoorName(const std::string& playerFolder, unsigned int uid)
{
    // Both copies must arrive at the same name however the folder was spelt
    // to them (XDG_DATA_HOME with or without a trailing slash, a symbolic
    // link): the resolved path is what the lock file is found by as well.
    std::string folder = playerFolder;
    if (char* resolved = realpath(playerFolder.c_str(), nullptr)) {
        folder = resolved;
        std::free(resolved);
    }
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // FNV-1a: the name must fit the socket address, a path need not.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : folder) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char name[64];
    std::snprintf(name, sizeof name, "tovrel-%u-%016llx", uid, static_cast<unsigned long long>(hash));
    return name;
}

CSingleInstance::Claim CSingleInstance::ClaimFolder(int answerSeconds)
{
    if (m_folder.empty() || m_lockFd >= 0)
        return Claim::Unguarded;
    const std::string path = LockPath(m_folder);
    m_lockFd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file the player made read-only still locks.
    if (m_lockFd < 0)
        m_lockFd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_lockFd < 0)
        return Claim::Unguarded;  // not writable: nothing is kept past the session anyway
    if (flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(m_lockFd);
        m_lockFd = -1;
        // A file system without locks: play on as the game did before.
        if (!held)
            return Claim::Unguarded;
        m_otherCameForward = Knock(answerSeconds);
        return Claim::AlreadyRunning;
    }

    // The door opens now, not once the window is up: a copy started a moment
    // after this one waits in the queue instead of finding no one.
    m_doorFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_doorFd >= 0) {
        socklen_t length = 0;
        const sockaddr_un address = DoorAddress(DoorName(m_folder, geteuid()), length);
        if (bind(m_doorFd, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
            listen(m_doorFd, kWaitingKnocks) != 0) {
            // Taken by someone else's program: the game runs all the same,
            // and a second copy still stops at the lock.
            close(m_doorFd);
            m_doorFd = -1;
        }
    }
    return Claim::First;
}

bool CSingleInstance::Knock(int answerSeconds)
{
    socklen_t length = 0;
    const sockaddr_un address = DoorAddress(DoorName(m_folder, geteuid()), length);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDoorOpeningMs);
    for (;;) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        // The send timeout bounds the connect as well, should the queue be full.
        timeval wait{answerSeconds > 0 ? answerSeconds : 0, answerSeconds > 0 ? 0 : 1000};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
            // Only our own game's answer counts.
            char answer = 0;
            const bool cameForward = SameUser(fd) && recv(fd, &answer, 1, 0) == 1 && answer == '1';
            close(fd);
            return cameForward;
        }
        const int why = errno;
        close(fd);
        if (why != ECONNREFUSED || std::chrono::steady_clock::now() >= giveUp)
            return false;
        usleep(50 * 1000);
    }
}

bool CSingleInstance::Listen(std::function<bool()> comeForward)
{
    if (m_doorFd < 0 || m_listener.joinable() || m_stopping)
        return false;
    m_comeForward = std::move(comeForward);
    try {
        m_listener = std::thread([this] { AnswerKnocks(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void CSingleInstance::AnswerKnocks()
{
    for (;;) {
        const int fd = accept4(m_doorFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (m_stopping) {
            if (fd >= 0)
                close(fd);
            return;
        }
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                usleep(100 * 1000);  // out of room for now: later knocks may fare better
                continue;
            }
            return;
        }
        // Nothing is read: a knock means "come forward" and only that, and
        // only from this user's own programs.
        const char answer = SameUser(fd) && m_comeForward && m_comeForward() ? '1' : '0';
        send(fd, &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        close(fd);
    }
}

void CSingleInstance::StopListening()
{
    m_stopping = true;
    // Wakes the thread out of accept().
    if (m_doorFd >= 0)
        shutdown(m_doorFd, SHUT_RDWR);
    if (m_listener.joinable())
        m_listener.join();
    if (m_doorFd >= 0) {
        close(m_doorFd);
        m_doorFd = -1;
    }
}

std::string CSingleInstance::AlreadyRunningLine() const
{
    if (m_otherCameForward)
        return "Tovrel is already running: brought its window to the front.";
    return "Tovrel is already running with your files in " + m_folder + " (its window did not answer).";
}
