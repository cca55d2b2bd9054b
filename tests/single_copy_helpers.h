// Child processes and the lock file for the single-copy tests: waiting for a
// child with a time limit, seeing whether the lock is held, and a running
// copy that ends once asked to come forward.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "game/game_state.h"
#include "platform/headless.h"
#include "shell/program.h"
#include "tests/harness.h"

namespace single_copy {

using Clock = std::chrono::steady_clock;

// Waits for a child for up to `seconds`; its exit code, or -1 when it did not end.
inline int WaitFor(pid_t pid, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// Whether some process holds the lock, read from the kernel's table of locks.
// Trying the lock ourselves would hold it for a moment, and a copy starting
// in that moment would take us for a running copy and end.
inline bool LockIsHeld(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return false;
    std::ifstream locks("/proc/locks");
    const std::string inode = ":" + std::to_string(info.st_ino);
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, pid, where;
        fields >> number >> kind;
        if (kind == "->") fields >> kind;  // a waiter, listed under the holder
        fields >> mode >> access >> pid >> where;
        if (kind == "FLOCK" && where.size() > inode.size() &&
            where.compare(where.size() - inode.size(), inode.size(), inode) == 0)
            return true;
    }
    return false;
}

// Whether some process holds the lock within ten seconds.
inline bool WaitForLock(const std::string& path) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!LockIsHeld(path) && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return LockIsHeld(path);
}

// A running copy in a child process; it ends with 0 once asked to come forward.
inline pid_t StartRunningCopy() {
    const pid_t child = fork();
    if (child == 0) {
        HeadlessOptions options;
        options.singleCopy = true;
        HeadlessStart(options);
        const auto giveUp = Clock::now() + std::chrono::seconds(30);
        HeadlessSetIdleHook([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (HeadlessRaiseRequests() > 0) PostMessage(game.mainWindow, WM_CLOSE, 0, 0);
            if (Clock::now() > giveUp) _exit(3);
        });
        _exit(ProgramMain(GetModuleInstance(), SW_SHOW) == 0 ? 0 : 4);
    }
    return child;
}

}  // namespace single_copy
