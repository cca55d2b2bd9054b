#include "tests/harness.h"

#include <sys/stat.h>

#include <cstdlib>

#include "game/game_state.h"
#include "gfx/display.h"
#include "shell/program.h"
#include "shell/startup.h"

namespace {
bool running = false;

void RebuildDisplay(Display& display) {
    std::free(display.block);
    InitDisplay(display);
}
}  // namespace

void StartProgram(const HeadlessOptions& options) {
    StopProgram();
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
