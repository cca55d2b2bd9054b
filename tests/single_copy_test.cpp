// A second start finds the running copy, asks it to come forward and ends at once.
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "game/game_state.h"
#include "platform/clock.h"
#include "shell/program.h"
#include "tests/harness.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Waits for a child for up to `seconds`; its exit code, or -1 when it did not end.
int WaitFor(pid_t pid, double seconds) {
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

bool LockIsHeld(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR);
    if (fd < 0) return false;
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return held;
}

TEST(SingleCopy, ASecondStartRaisesTheFirstAndExitsWithZero) {
    char folder[] = "/tmp/bolvane-single-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    setenv("XDG_RUNTIME_DIR", folder, 1);

    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // The running copy: ends as soon as it has been asked to come forward.
        HeadlessOptions options;
        options.singleCopy = true;
        HeadlessStart(options);
        const auto giveUp = Clock::now() + std::chrono::seconds(20);
        HeadlessSetIdleHook([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (HeadlessRaiseRequests() > 0) PostMessage(game.mainWindow, WM_CLOSE, 0, 0);
            if (Clock::now() > giveUp) _exit(3);
        });
        _exit(ProgramMain(GetModuleInstance(), SW_SHOW) == 0 ? 0 : 4);
    }

    const std::string lock = std::string(folder) + "/bolvane/bolvane.lock";
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!LockIsHeld(lock) && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(LockIsHeld(lock));

    // The second copy is the real program, started as a player would.
    pid_t second = 0;
    char binary[] = BOLVANE_BINARY;
    char* argv[] = {binary, nullptr};
    ASSERT_EQ(posix_spawn(&second, binary, nullptr, nullptr, argv, environ), 0);
    EXPECT_EQ(WaitFor(second, 10), 0);
    EXPECT_EQ(WaitFor(first, 10), 0) << "the running copy was not asked to come forward";
    unsetenv("XDG_RUNTIME_DIR");
}

TEST(SingleCopy, AnotherUsersRuntimeFolderIsNotTrusted) {
    char folder[] = "/tmp/bolvane-single-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string shared = std::string(folder) + "/bolvane";
    ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(chmod(shared.c_str(), 0777), 0);  // open to everyone: no meeting place
    setenv("XDG_RUNTIME_DIR", folder, 1);
    HeadlessOptions options;
    options.singleCopy = true;
    HeadlessStart(options);
    EXPECT_EQ(FindRunningCopy(u"c", u"t"), nullptr);
    EXPECT_EQ(access((shared + "/bolvane.lock").c_str(), F_OK), -1);
    unsetenv("XDG_RUNTIME_DIR");
}

TEST(SingleCopy, OnlyALockHeldElsewhereMeansAnotherCopy) {
    struct Case {
        int error;
        bool otherCopy;
    };
    for (const Case& c : {Case{EWOULDBLOCK, true}, Case{ENOLCK, false}, Case{EINVAL, false}}) {
        char folder[] = "/tmp/bolvane-single-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        setenv("XDG_RUNTIME_DIR", folder, 1);
        HeadlessOptions options;
        options.singleCopy = true;
        options.lockError = c.error;
        HeadlessStart(options);
        EXPECT_EQ(FindRunningCopy(u"c", u"t") != nullptr, c.otherCopy) << "errno " << c.error;
        unsetenv("XDG_RUNTIME_DIR");
    }
    HeadlessStart();  // gives the lock back
}

}  // namespace
