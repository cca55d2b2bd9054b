// One copy per user: the first copy holds a lock file and listens on a Unix
// socket in the user's private runtime folder; a later copy finds the lock
// taken, asks the first to come forward through the socket, and ends.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/internal.h"

namespace {

constexpr char kRequest[] = "BOLVANE COME FORWARD\n";

int lockFd = -1;
int listenFd = -1;
std::string socketPath;

// A folder only this user can enter, or "" when none can be trusted.
std::string PrivateFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return "";
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 0077) != 0)
        return "";
    return path;
}

std::string RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/') return PrivateFolder(std::string(runtime) + "/bolvane");
    return PrivateFolder("/tmp/bolvane-" + std::to_string(getuid()));
}

bool FillAddress(sockaddr_un* address, const std::string& path) {
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    if (path.size() >= sizeof address->sun_path) return false;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

void Listen(const std::string& folder) {
    socketPath = folder + "/bolvane.sock";
    sockaddr_un address;
    if (!FillAddress(&address, socketPath)) return;
    unlink(socketPath.c_str());  // left by a copy that died; we hold the lock now
    listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd < 0) return;
    if (bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listenFd, 4) != 0) {
        close(listenFd);
        listenFd = -1;
    }
}

// Only the same user may ask, and only to come forward.
void Answer(int connection) {
    ucred peer{};
    socklen_t length = sizeof peer;
    if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != getuid()) return;
    pollfd waiting{connection, POLLIN, 0};
    if (poll(&waiting, 1, 100) <= 0) return;
    char request[sizeof kRequest] = {};
    const ssize_t got = recv(connection, request, sizeof kRequest - 1, 0);
    if (got == static_cast<ssize_t>(sizeof kRequest - 1) && std::memcmp(request, kRequest, sizeof kRequest - 1) == 0)
        BringToFront(&Platform().mainWindow);
}

}  // namespace

WindowHandle FindRunningCopy(const char16_t*, const char16_t*) {
    PlatformState& p = Platform();
    if (p.headless && !p.options.singleCopy) return nullptr;
    if (lockFd >= 0) return nullptr;
    const std::string folder = RuntimeFolder();
    if (folder.empty()) return nullptr;  // nowhere safe to meet: run on our own
    const int fd = open((folder + "/bolvane.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return nullptr;
    int error = flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    if (p.headless && p.options.lockError != 0) error = p.options.lockError;
    if (error != 0) {
        close(fd);
        // Only a lock held elsewhere means another copy; a file system that
        // cannot lock must not keep the game from starting.
        if (error != EWOULDBLOCK) return nullptr;
        socketPath = folder + "/bolvane.sock";
        return &p.otherCopy;
    }
    lockFd = fd;
    Listen(folder);
    return nullptr;
}

void AskRunningCopyToComeForward() {
    sockaddr_un address;
    if (socketPath.empty() || !FillAddress(&address, socketPath)) return;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        (void)!send(fd, kRequest, sizeof kRequest - 1, MSG_NOSIGNAL);
    close(fd);
}

void PollSingleCopy() {
    if (listenFd < 0) return;
    for (;;) {
        const int connection = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) return;
        Answer(connection);
        close(connection);
    }
}

void ReleaseSingleCopy() {
    if (listenFd >= 0) {
        close(listenFd);
        unlink(socketPath.c_str());
    }
    if (lockFd >= 0) close(lockFd);
    listenFd = lockFd = -1;
    socketPath.clear();
}
