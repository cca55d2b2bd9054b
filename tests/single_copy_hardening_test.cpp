// The single-copy check against other processes: another user taking the
// shared meeting place first, a running copy that is hung, processes that
// connect and say nothing, and a start with no display at all.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <netinet/in.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "game/game_state.h"
#include "platform/headless.h"
#include "shell/program.h"
#include "tests/harness.h"
#include "tests/rules_helpers.h"
#include "platform/game_store.h"
#include "store/saved_game.h"
#include "tests/single_copy_helpers.h"

extern char** environ;

namespace {

using single_copy::Clock;
using single_copy::LockIsHeld;
using single_copy::StartRunningCopy;
using single_copy::WaitFor;
using single_copy::WaitForLock;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The real program, started as a player would, its standard error kept in a file.
pid_t StartBinary(const std::string& errors, char** environment = environ) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    char binary[] = BOLVANE_BINARY;
    char* argv[] = {binary, nullptr};
    const int failed = posix_spawn(&pid, binary, &actions, nullptr, argv, environment);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// Each test meets in folders of its own, with XDG_RUNTIME_DIR unset, as on
// machines that do not set it.
class SingleCopyHardening : public ::testing::Test {
protected:
    void SetUp() override {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        hadRuntime = runtime != nullptr;
        if (runtime) savedRuntime = runtime;
        const char* config = std::getenv("XDG_CONFIG_HOME");
        hadConfig = config != nullptr;
        if (config) savedConfig = config;
        char folder[] = "/tmp/bolvane-copy-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        work = folder;
        unsetenv("XDG_RUNTIME_DIR");
        setenv("XDG_CONFIG_HOME", work.c_str(), 1);
    }
    void TearDown() override {
        HeadlessStart();  // gives back any lock this process took
        if (hadRuntime) setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
        if (hadConfig)
            setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        (void)!std::system(("rm -rf '" + work + "'").c_str());
    }

    std::string Lock() const { return work + "/bolvane/bolvane.lock"; }

    // Meets in a private runtime folder, as where XDG_RUNTIME_DIR is set.
    void UseRuntimeFolder() {
        const std::string runtime = work + "/runtime";
        mkdir(runtime.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        lock = runtime + "/bolvane/bolvane.lock";
        socketPath = runtime + "/bolvane/bolvane.sock";
    }

    std::string work;
    std::string lock, socketPath;

private:
    bool hadRuntime = false, hadConfig = false;
    std::string savedRuntime, savedConfig;
};

TEST_F(SingleCopyHardening, AnotherUserTakingTheSharedFolderFirstDoesNotSwitchTheCheckOff) {
    // The name a shared folder would have, taken first: a file in its place.
    const std::string squatted = "/tmp/bolvane-" + std::to_string(getuid());
    const bool squatting = access(squatted.c_str(), F_OK) != 0;
    if (squatting) {
        const int fd = open(squatted.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        close(fd);
    }
    const pid_t first = StartRunningCopy();
    ASSERT_GT(first, 0);
    const bool locked = WaitForLock(Lock());
    const pid_t second = StartBinary(work + "/second.err");
    const int secondCode = WaitFor(second, 10);
    const int firstCode = WaitFor(first, 10);
    if (squatting) std::remove(squatted.c_str());
    EXPECT_TRUE(locked) << "the lock is kept in the settings folder";
    EXPECT_EQ(secondCode, 0);
    EXPECT_EQ(firstCode, 0) << "the running copy was not asked to come forward";
}

TEST_F(SingleCopyHardening, WithoutRoomForTheSocketTheLockStillKeepsToOneCopy) {
    // A settings folder path too long for a socket address.
    std::string deep = work;
    while (deep.size() < 120) deep += "/deeper-and-deeper";
    setenv("XDG_CONFIG_HOME", deep.c_str(), 1);
    const pid_t first = StartRunningCopy();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitForLock(deep + "/bolvane/bolvane.lock"));
    const pid_t second = StartBinary(work + "/second.err");
    EXPECT_EQ(WaitFor(second, 10), 0);
    EXPECT_NE(ReadFile(work + "/second.err").find("bolvane: the game is already running"), std::string::npos)
        << ReadFile(work + "/second.err");
    EXPECT_EQ(WaitFor(first, 0.2), -1) << "the running copy plays on";
}

TEST_F(SingleCopyHardening, AHungRunningCopyDoesNotHangLaterStarts) {
    UseRuntimeFolder();
    const pid_t first = StartRunningCopy();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitForLock(lock));
    kill(first, SIGSTOP);
    // More starts than the running copy's queue holds.
    constexpr int kStarts = 24;
    pid_t starts[kStarts];
    for (int i = 0; i < kStarts; ++i) starts[i] = StartBinary(work + "/start" + std::to_string(i) + ".err");
    int ended = 0, told = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    for (int i = 0; i < kStarts; ++i) {
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        if (WaitFor(starts[i], std::max(left, 0.1)) == 0) ++ended;
        if (ReadFile(work + "/start" + std::to_string(i) + ".err").find("did not answer") != std::string::npos) ++told;
    }
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    EXPECT_EQ(ended, kStarts) << "later starts hung or failed";
    EXPECT_EQ(told, kStarts) << "each start says the running copy did not answer";
}

TEST_F(SingleCopyHardening, SilentConnectionsDoNotStopTheFrames) {
    UseRuntimeFolder();
    HeadlessOptions options;
    options.singleCopy = true;
    StartProgram(options);
    ASSERT_TRUE(LockIsHeld(lock));

    std::atomic<bool> attacking{false}, attacked{false}, answered{false}, finished{false};
    std::thread attacker([&] {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
        std::vector<int> silent;
        attacking = true;
        for (int i = 0; i < 200; ++i) {
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
                silent.push_back(fd);
            else
                close(fd);
        }
        attacked = true;
        // And then a real request, which must still be served.
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        timeval wait{20, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char answer[3] = {};
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            send(fd, "BOLVANE COME FORWARD\n", 21, MSG_NOSIGNAL) == 21)
            answered = recv(fd, answer, sizeof answer, 0) == 3;
        close(fd);
        for (int s : silent) close(s);
        finished = true;
    });

    uint64_t framesAtStart = 0, framesAtEnd = 0;
    bool started = false, ended = false;
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    HeadlessSetIdleHook([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!started && attacking) {
            started = true;
            framesAtStart = HeadlessFramesPresented();
        }
        if (!ended && attacked) {
            ended = true;
            framesAtEnd = HeadlessFramesPresented();
        }
        if (finished || Clock::now() > giveUp) PostMessage(game.mainWindow, WM_CLOSE, 0, 0);
    });
    Message message;
    while (GetMessage(&message)) DispatchMessage(&message);
    attacker.join();
    HeadlessSetIdleHook(nullptr);
    StopProgram();

    EXPECT_GT(framesAtEnd - framesAtStart, 10u) << "the frames stopped while the silent connections came in";
    EXPECT_TRUE(answered) << "the real request was not served";
    EXPECT_EQ(HeadlessRaiseRequests(), 1);
}

// The environment of this process without the display and driver variables,
// plus `extra`. The display libraries' own leaks at exit (some from libraries
// already unloaded) are not the program's: a sanitizer build is told to ignore them.
std::vector<std::string> EnvironmentWithoutDisplay(const std::vector<std::string>& extra) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            entry.rfind("SDL_VIDEODRIVER=", 0) == 0 || entry.rfind("ASAN_OPTIONS=", 0) == 0)
            continue;
        out.push_back(entry);
    }
    out.push_back("ASAN_OPTIONS=detect_leaks=0");
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

TEST_F(SingleCopyHardening, WithNoDisplayTheGameSaysWhyAndEndsUnlessTheDriverIsNamed) {
    struct Case {
        std::vector<std::string> extra;
        bool runs;  // plays on (with a driver that was asked for) rather than ending with 1
    };
    const Case cases[] = {
        {{}, false},
        {{"SDL_VIDEODRIVER=dummy"}, true},
        {{"SDL_VIDEODRIVER=offscreen"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra.empty() ? "no driver named" : c.extra[0]);
        std::vector<std::string> environment = EnvironmentWithoutDisplay(c.extra);
        std::vector<char*> pointers;
        for (std::string& entry : environment) pointers.push_back(entry.data());
        pointers.push_back(nullptr);
        const std::string errors = work + "/nodisplay.err";
        const pid_t game = StartBinary(errors, pointers.data());
        ASSERT_GT(game, 0);
        if (c.runs) {
            // Playing: the window is up and the game holds its lock.
            ASSERT_TRUE(WaitForLock(Lock()));
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            int status = 0;
            EXPECT_EQ(waitpid(game, &status, WNOHANG), 0) << ReadFile(errors);
            kill(game, SIGTERM);  // arrives as a request to close
            EXPECT_EQ(WaitFor(game, 10), 0);
            EXPECT_NE(access((work + "/bolvane/bolvane.sock").c_str(), F_OK), 0) << "the socket goes at exit";
        } else {
            EXPECT_EQ(WaitFor(game, 15), 1);
            EXPECT_NE(ReadFile(errors).find("bolvane: cannot open the display: no display was found"), std::string::npos)
                << ReadFile(errors);
        }
    }
}

// A display that takes the connection and never answers, as a frozen X server
// does: listening on the TCP port of a display number that is free.
class SilentDisplay {
public:
    SilentDisplay() {
        for (int number = 40; number < 100 && listenFd_ < 0; ++number) {
            const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(6000 + number));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd, 8) == 0) {
                listenFd_ = fd;
                name_ = "127.0.0.1:" + std::to_string(number);
            } else {
                close(fd);
            }
        }
    }
    ~SilentDisplay() {
        if (listenFd_ >= 0) close(listenFd_);  // the connections taken end with the backlog
    }
    const std::string& Name() const { return name_; }

private:
    int listenFd_ = -1;
    std::string name_;
};

TEST_F(SingleCopyHardening, ADisplayThatNeverAnswersEndsTheStartAndFreesTheLock) {
    SilentDisplay display;
    ASSERT_FALSE(display.Name().empty());
    std::vector<std::string> environment =
        EnvironmentWithoutDisplay({"DISPLAY=" + display.Name(), "SDL_VIDEODRIVER=x11"});
    std::vector<char*> pointers;
    for (std::string& entry : environment) pointers.push_back(entry.data());
    pointers.push_back(nullptr);
    const std::string errors = work + "/silent.err";
    const pid_t game = StartBinary(errors, pointers.data());
    ASSERT_GT(game, 0);
    EXPECT_EQ(WaitFor(game, 30), 1) << ReadFile(errors);
    EXPECT_NE(ReadFile(errors).find("bolvane: cannot open the display: it did not answer"), std::string::npos)
        << ReadFile(errors);
    EXPECT_FALSE(LockIsHeld(Lock()));
    EXPECT_NE(access((work + "/bolvane/bolvane.sock").c_str(), F_OK), 0) << "the socket is removed";
}

TEST_F(SingleCopyHardening, ADisplayThatCannotBeReachedIsNamed) {
    // A display number with no server behind it (none is ever started here).
    std::vector<std::string> environment = EnvironmentWithoutDisplay({"DISPLAY=:7777"});
    std::vector<char*> pointers;
    for (std::string& entry : environment) pointers.push_back(entry.data());
    pointers.push_back(nullptr);
    const std::string errors = work + "/unreachable.err";
    const pid_t game = StartBinary(errors, pointers.data());
    ASSERT_GT(game, 0);
    EXPECT_EQ(WaitFor(game, 15), 1);
    EXPECT_NE(ReadFile(errors).find("the display :7777 could not be reached"), std::string::npos) << ReadFile(errors);
}

// Something holding the lock and the socket that answers anything but the
// running copy's "OK" is not taken for the running copy.
TEST_F(SingleCopyHardening, AReplyThatIsNotTheRunningCopysIsNotTakenForIt) {
    const std::string folder = work + "/bolvane";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const int lockFd = open(Lock().c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(lockFd, 0);
    ASSERT_EQ(flock(lockFd, LOCK_EX | LOCK_NB), 0);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = folder + "/bolvane.sock";
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    std::thread impostor([listener] {
        const int connection = accept(listener, nullptr, nullptr);
        if (connection < 0) return;
        char request[64];
        (void)!read(connection, request, sizeof request);
        (void)!write(connection, "NO\n", 3);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        close(connection);
    });
    const std::string errors = work + "/impostor.err";
    const pid_t second = StartBinary(errors);
    ASSERT_GT(second, 0);
    WaitFor(second, 10);
    impostor.join();
    close(listener);
    close(lockFd);
    EXPECT_NE(ReadFile(errors).find("that copy did not answer"), std::string::npos) << ReadFile(errors);
}

// The check never turns off without a word. Each way the meeting place can be
// spoiled either still keeps a second copy out, or says why and keeps no game
// in progress (two copies saving one game would lose moves).
struct SpoiledPlace {
    const char* what;
    void (*spoil)(const std::string& work);
    bool stillChecked;
};

const SpoiledPlace kSpoiledPlaces[] = {
    {"NoRuntimeFolderAndASettingsFolderOthersCanWrite",
     [](const std::string& work) {
         mkdir((work + "/bolvane").c_str(), 0700);
         chmod((work + "/bolvane").c_str(), 0775);
     },
     false},
    {"ARuntimeFolderThatIsAFile",
     [](const std::string& work) {
         std::ofstream(work + "/runtime-file") << "x";
         setenv("XDG_RUNTIME_DIR", (work + "/runtime-file").c_str(), 1);
     },
     true},
    {"ARuntimeMeetingPlaceMadeFirstOpenToOthers",
     [](const std::string& work) {
         mkdir((work + "/runtime").c_str(), 0700);
         mkdir((work + "/runtime/bolvane").c_str(), 0777);
         chmod((work + "/runtime/bolvane").c_str(), 0777);
         setenv("XDG_RUNTIME_DIR", (work + "/runtime").c_str(), 1);
     },
     true},
    {"TheLockADanglingLink",
     [](const std::string& work) {
         mkdir((work + "/bolvane").c_str(), 0700);
         (void)!symlink((work + "/nowhere").c_str(), (work + "/bolvane/bolvane.lock").c_str());
     },
     true},
};

class SpoiledMeetingPlace : public SingleCopyHardening, public ::testing::WithParamInterface<SpoiledPlace> {};

TEST_P(SpoiledMeetingPlace, KeepsASecondCopyOutOrSaysWhyAndKeepsNoGame) {
    GetParam().spoil(work);
    HeadlessOptions options;
    options.singleCopy = true;
    options.display = harness::kOnePixel;
    ::testing::internal::CaptureStderr();
    StartProgram(options);
    const std::string said = ::testing::internal::GetCapturedStderr();

    // A second copy, started while this one runs.
    const pid_t second = fork();
    if (second == 0) {
        ::testing::internal::CaptureStderr();  // its "did not answer" is expected: this copy does not poll
        _exit(harness::StartProgram(options) ? 1 : 0);
    }
    const bool keptOut = WaitFor(second, 10) == 0;

    if (GetParam().stillChecked) {
        EXPECT_TRUE(keptOut) << "the second copy was not kept out; said: " << said;
    } else {
        EXPECT_FALSE(keptOut);
        EXPECT_NE(said.find("bolvane: another running copy cannot be detected"), std::string::npos) << said;
        rules::SeatPlayers({false});
        game.options[ShowAnimation] = 0;
        Tap(rules::kRollX, rules::kRollY);
        Tick(3);
        uint8_t bytes[kSavedGameMaxSize];
        uint32_t size = sizeof bytes;
        EXPECT_FALSE(ReadGameInProgress(bytes, &size)) << "no game in progress is kept";
    }
    StopProgram();
}

INSTANTIATE_TEST_SUITE_P(Cases, SpoiledMeetingPlace, ::testing::ValuesIn(kSpoiledPlaces),
                         [](const auto& p) { return std::string(p.param.what); });

}  // namespace
