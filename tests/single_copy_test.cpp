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
#include "tests/single_copy_helpers.h"

// Checks the single-copy lock under XDG_RUNTIME_DIR, which each test points at a fresh temporary
// folder. The first test uses two processes, a forked headless copy that takes the lock and the
// built program spawned after it. The others call FindRunningCopy in this process, with a folder
// open to everyone or a set lock error, and check whether it returns null.
extern char** environ;

namespace {

using single_copy::StartRunningCopy;
using single_copy::WaitFor;
using single_copy::WaitForLock;

TEST(SingleCopy, ASecondStartRaisesTheFirstAndExitsWithZero) {
    char folder[] = "/tmp/bolvane-single-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    // Set before the fork and the spawn: both children inherit it and so meet in the same folder.
    setenv("XDG_RUNTIME_DIR", folder, 1);

    const pid_t first = StartRunningCopy();
    ASSERT_GE(first, 0);
    // Without this wait the second copy could take the lock first and run on as the only copy.
    ASSERT_TRUE(WaitForLock(std::string(folder) + "/bolvane/bolvane.lock"));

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
    // The umask can strip bits from the mode given to mkdir; chmod sets all of 0777.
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
    // EWOULDBLOCK is flock's answer when the lock is held elsewhere; ENOLCK and EINVAL mean
    // locking itself failed, which must not pass for a running copy.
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
