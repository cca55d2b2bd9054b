// One copy per user: the first copy holds a lock file and listens on a Unix
// socket in the user's private runtime folder (or, without one, in the settings
// folder, which is just as private and which no other user can create first);
// a later copy finds the lock taken, asks the first to come forward through the
// socket, and ends. Neither side ever waits long on the other: a running copy
// that is hung, or a process that connects and says nothing, costs a second at
// most to the one and nothing to the other.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/internal.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kRequest[] = "BOLVANE COME FORWARD\n";
constexpr char kAnswer[] = "OK\n";
// How long a later start waits for the running copy to answer.
constexpr auto kAnswerWait = std::chrono::milliseconds(1000);
// Connections taken per poll, and how many may wait for their request at once.
constexpr int kAcceptsPerPoll = 8;
constexpr size_t kMostWaiting = 8;
// A frame's time: a connection that has sent nothing by then is dropped.
constexpr auto kRequestWait = std::chrono::milliseconds(40);

int lockFd = -1;
std::atomic<int> listenFd{-1};  // also read by the thread that watches it for the message loop
std::string socketPath;

struct Waiting {
    int fd;
    Clock::time_point since;
};
std::vector<Waiting> waiting;

// The check could not be made: this copy runs alone, as far as it knows.
bool checkOff = false;

// A folder only this user can write in, or "" with `why` set when none can be trusted.
std::string PrivateFolder(const std::string& path, std::string* why) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        *why = path + " cannot be made: " + std::strerror(errno);
        return "";
    }
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        *why = path + " is not a folder";
        return "";
    }
    if (info.st_uid != getuid()) {
        *why = path + " belongs to another user";
        return "";
    }
    if ((info.st_mode & 0022) != 0) {
        *why = path + " can be written by other users";
        return "";
    }
    return path;
}

// The places to meet, best first: the user's private runtime folder, then the
// settings folder, which no other user can create first.
std::vector<std::string> MeetingPlaces() {
    std::vector<std::string> places;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/') places.push_back(std::string(runtime) + "/bolvane");
    const std::string settings = SettingsFolder();
    if (!settings.empty() && MakeFolder(settings)) places.push_back(settings);
    return places;
}

// Opens the lock file in a private folder. A link or anything but a plain file
// in its place (a dangling link left behind) is the user's own and is removed.
int OpenLock(const std::string& folder, std::string* why) {
    const std::string path = folder + "/bolvane.lock";
    for (int pass = 0; pass < 2; ++pass) {
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            struct stat info;
            if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
            close(fd);
        }
        *why = path + " cannot be opened: " + std::strerror(errno);
        struct stat info;
        if (pass > 0 || lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode) ||
            unlink(path.c_str()) != 0)
            break;
    }
    return -1;
}

bool FillAddress(sockaddr_un* address, const std::string& path) {
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    if (path.size() >= sizeof address->sun_path) return false;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Without a socket (its path too long), the lock alone still keeps to one copy.
void Listen(const std::string& folder) {
    socketPath = folder + "/bolvane.sock";
    sockaddr_un address;
    if (!FillAddress(&address, socketPath)) return;
    unlink(socketPath.c_str());  // left by a copy that died; we hold the lock now
    listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd < 0) return;
    if (::bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd, 16) != 0) {
        close(listenFd);
        listenFd = -1;
    }
    SingleCopySocketChanged();
}

bool SameUser(int connection) {
    ucred peer{};
    socklen_t length = sizeof peer;
    return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid();
}

// Reads the request if it has come, never waiting for it. Only the same user
// may ask, and only to come forward. False while the request is still owed.
bool Serve(int connection) {
    char request[sizeof kRequest] = {};
    const ssize_t got = recv(connection, request, sizeof kRequest - 1, MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
    if (got == static_cast<ssize_t>(sizeof kRequest - 1) && std::memcmp(request, kRequest, sizeof kRequest - 1) == 0) {
        BringToFront(&Platform().mainWindow);
        (void)!send(connection, kAnswer, sizeof kAnswer - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    }
    return true;
}

// Connects without blocking; false when the running copy has not taken the
// connection by the deadline.
bool ConnectBy(int fd, const sockaddr_un& address, Clock::time_point deadline) {
    for (;;) {
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
        if (errno == EAGAIN && Clock::now() < deadline) {
            // Its queue is full: it may be busy for a moment, or hung.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (errno != EINPROGRESS) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd writable{fd, POLLOUT, 0};
        int error = 0;
        socklen_t length = sizeof error;
        return poll(&writable, 1, static_cast<int>(std::max<long long>(left.count(), 0))) == 1 &&
               getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
}

}  // namespace

WindowHandle FindRunningCopy(const char16_t*, const char16_t*) {
    PlatformState& p = Platform();
    checkOff = false;
    if (p.headless && !p.options.singleCopy) return nullptr;
    if (lockFd >= 0) return nullptr;
    // Each place that cannot be used is said; a later one may still serve.
    std::string why = "there is no settings folder";
    for (const std::string& place : MeetingPlaces()) {
        const std::string folder = PrivateFolder(place, &why);
        int fd = folder.empty() ? -1 : OpenLock(folder, &why);
        if (fd < 0) {
            std::fprintf(stderr, "bolvane: the copy check does not use %s: %s\n", place.c_str(), why.c_str());
            continue;
        }
        int error = flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
        if (p.headless && p.options.lockError != 0) error = p.options.lockError;
        if (error == EWOULDBLOCK) {
            close(fd);
            socketPath = folder + "/bolvane.sock";
            return &p.otherCopy;
        }
        if (error != 0) {
            close(fd);
            why = std::string("its lock cannot be placed: ") + std::strerror(error);
            std::fprintf(stderr, "bolvane: the copy check does not use %s: %s\n", place.c_str(), why.c_str());
            continue;
        }
        lockFd = fd;
        Listen(folder);
        // The socket goes with the program, however main ends.
        static const bool releasedAtExit = std::atexit(ReleaseSingleCopy) == 0;
        (void)releasedAtExit;
        return nullptr;
    }
    // Nowhere safe to meet. A second copy could not be told apart, and two
    // copies saving one game in progress would lose moves: this one keeps none.
    checkOff = true;
    std::fprintf(stderr,
                 "bolvane: another running copy cannot be detected (%s): this copy does not keep the game in "
                 "progress\n",
                 why.c_str());
    return nullptr;
}

bool SingleCopyCheckOff() { return checkOff; }

void AskRunningCopyToComeForward() {
    sockaddr_un address;
    if (!FillAddress(&address, socketPath)) {
        std::fprintf(stderr, "bolvane: the game is already running\n");
        return;
    }
    const auto deadline = Clock::now() + kAnswerWait;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    bool answered = false;
    if (fd >= 0 && ConnectBy(fd, address, deadline) &&
        send(fd, kRequest, sizeof kRequest - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof kRequest - 1)) {
        pollfd readable{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        char answer[sizeof kAnswer] = {};
        // Only its own answer counts: anything else at the socket is no running copy of ours.
        answered = poll(&readable, 1, static_cast<int>(std::max<long long>(left.count(), 0))) == 1 &&
                   recv(fd, answer, sizeof kAnswer - 1, MSG_DONTWAIT) == static_cast<ssize_t>(sizeof kAnswer - 1) &&
                   std::memcmp(answer, kAnswer, sizeof kAnswer - 1) == 0;
    }
    if (fd >= 0) close(fd);
    if (!answered) std::fprintf(stderr, "bolvane: the game is already running, but that copy did not answer\n");
}

void PollSingleCopy() {
    if (listenFd < 0) return;
    const auto now = Clock::now();
    // Connections of earlier polls are served when their request has come and
    // dropped once they have had a frame's time to send it.
    for (size_t i = 0; i < waiting.size();) {
        if (Serve(waiting[i].fd) || now - waiting[i].since > kRequestWait) {
            close(waiting[i].fd);
            waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // A few new ones per poll: a flood of connections cannot hold up the frame.
    for (int taken = 0; taken < kAcceptsPerPoll; ++taken) {
        const int connection = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0) return;
        if (!SameUser(connection) || Serve(connection) || waiting.size() >= kMostWaiting)
            close(connection);
        else
            waiting.push_back(Waiting{connection, now});
    }
}

int SingleCopySocket() { return listenFd; }

bool SingleCopyConnectionsWaiting() { return !waiting.empty(); }

void ReleaseSingleCopy() {
    for (const Waiting& w : waiting) close(w.fd);
    waiting.clear();
    if (listenFd >= 0) {
        close(listenFd);
        unlink(socketPath.c_str());
    }
    if (lockFd >= 0) close(lockFd);
    listenFd = -1;
    lockFd = -1;
    SingleCopySocketChanged();
    checkOff = false;
    socketPath.clear();
}
