#include "tests/harness.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "game/game_state.h"
#include "gfx/display.h"
#include "shell/program.h"
#include "shell/startup.h"

namespace {
bool running = false;

// Each test process keeps its settings in a folder of its own, removed when it
// exits, so no test reads or writes the settings of the person running them.
std::string originalConfigHome;
bool hadConfigHome = false;
std::string privateConfigHome;
pid_t configOwner = 0;

int RemoveEntry(const char* path, const struct stat*, int, FTW*) { return std::remove(path); }

void RemovePrivateConfigHome() {
    if (getpid() == configOwner) nftw(privateConfigHome.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void UsePrivateConfigHome() {
    if (privateConfigHome.empty()) {
        const char* original = std::getenv("XDG_CONFIG_HOME");
        hadConfigHome = original != nullptr;
        originalConfigHome = original ? original : "";
        char folder[] = "/tmp/bolvane-config-XXXXXX";
        if (!mkdtemp(folder)) return;
        privateConfigHome = folder;
        configOwner = getpid();
        std::atexit(RemovePrivateConfigHome);
    }
    // A test that points the settings somewhere of its own keeps them there.
    const char* current = std::getenv("XDG_CONFIG_HOME");
    if (current && !(hadConfigHome && originalConfigHome == current)) return;
    setenv("XDG_CONFIG_HOME", privateConfigHome.c_str(), 1);
}

// Done before any test runs too, so that programs a test starts inherit it.
[[maybe_unused]] const bool configHomeSet = (UsePrivateConfigHome(), true);

// Every test starts with no saved settings, also when many run in one process.
class FreshSettings : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        if (!privateConfigHome.empty())
            nftw((privateConfigHome + "/bolvane").c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
};
[[maybe_unused]] const bool freshSettingsListening =
    (::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettings), true);

void RebuildDisplay(Display& display) {
    std::free(display.block);
    InitDisplay(display);
}
}  // namespace

void StartProgram(const HeadlessOptions& options) {
    StopProgram();
    UsePrivateConfigHome();
    HeadlessStart(options);
    RebuildDisplay(boardBuffer);
    RebuildDisplay(backBuffer);
    RebuildDisplay(screen);
    game = GameState{};
    ASSERT_TRUE(CreateProgramWindow(GetModuleInstance(), SW_SHOW));
    running = true;
}

void StopProgram() {
    if (!running) return;
    ShutDown();
    running = false;
}

void Tick(int count) {
    for (int i = 0; i < count; ++i) {
        HeadlessAdvanceClock(40);
        WindowProc(game.mainWindow, WM_TIMER, 100, 0);
    }
}

void Press(int x, int y) { WindowProc(game.mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, MakePoint(x, y)); }
void Drag(int x, int y) { WindowProc(game.mainWindow, WM_MOUSEMOVE, MK_LBUTTON, MakePoint(x, y)); }
void Release(int x, int y) { WindowProc(game.mainWindow, WM_LBUTTONUP, 0, MakePoint(x, y)); }

void Tap(int x, int y) {
    Press(x, y);
    Release(x, y);
}

uint16_t FramePixel(int x, int y) {
    const auto& frame = HeadlessFrame();
    const size_t index = static_cast<size_t>(y) * 240 + static_cast<size_t>(x);
    return index < frame.size() ? frame[index] : 0;
}

std::string TestOutputPath(const std::string& name) {
    const char* base = std::getenv("BOLVANE_TEST_OUTPUT");
    std::string folder = base ? base : "test-output";
    mkdir(folder.c_str(), 0755);
    return folder + "/" + name;
}
