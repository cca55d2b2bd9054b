#include "shell/program.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/game_state.h"
#include "game/turn.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "screens/title.h"
#include "screens/box.h"
#include "shell/keyboard.h"
#include "shell/narrator.h"
#include "shell/screens.h"
#include "shell/startup.h"
#include "store/game_in_progress.h"
#include "store/settings.h"
#include "store/high_score_table.h"

namespace {

bool otherCopyRuns = false;  // the last CreateProgramWindow handed over to a running copy

// The counters a still game steps every tick. When each matters is
// TicksUntilFrameChanges' and TicksUntilTitleGoes' business, so they are left
// out when a tick is asked whether it changed the game; any other field that
// changes (a new animation's too) makes the next tick due.
struct Field {
    size_t offset, size;
};
constexpr std::array<Field, 4> kSteppedCounters = [] {
    std::array<Field, 4> fields = {{
        {offsetof(GameState, titleTicks), sizeof game.titleTicks},
        {offsetof(GameState, highlightBlink), sizeof game.highlightBlink},
        {offsetof(GameState, cpuDelay), sizeof game.cpuDelay},
        {offsetof(GameState, cursorBlink), sizeof game.cursorBlink},
    }};
    std::sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) { return a.offset < b.offset; });
    return fields;
}();

unsigned char gameBefore[sizeof(GameState)];  // the game as the tick found it
bool tickChanged = true;                      // the last tick changed the game beyond the counters
int lastWait = 1;                             // what the last timer message's tick answered

bool ChangedSinceTickBegan() {
    const auto* now = reinterpret_cast<const unsigned char*>(&game);
    size_t at = 0;
    for (const Field& counter : kSteppedCounters) {
        if (std::memcmp(gameBefore + at, now + at, counter.offset - at) != 0) return true;
        at = counter.offset + counter.size;
    }
    return std::memcmp(gameBefore + at, now + at, sizeof(GameState) - at) != 0;
}

// The ticks one timer message stands for, all but the last undrawn; never more
// than the last tick's answer allowed. A wait with no end stands for one: in
// such a game only the computer's countdown still steps, below zero, where
// only "1 or more" counts (the saved game keeps it as 0).
void RunTimerTicks(LPARAM ticks) {
    int count = ticks < 1 ? 1 : ticks > INT32_MAX ? INT32_MAX : static_cast<int>(ticks);
    count = lastWait == 0 ? 1 : std::min(count, lastWait);
    for (int i = 1; i < count; ++i) Tick(false);
    Tick(true);
    lastWait = TicksUntilNextChange();
}

}  // namespace

int TicksUntilNextChange() {
    if (tickChanged) return 1;
    return Sooner(Sooner(TicksUntilFrameChanges(), TicksUntilTitleGoes()),
                  Sooner(TicksUntilSaveRetry(), TicksUntilSettingsRetry()));
}

void Tick(bool drawn) {
    std::memcpy(gameBefore, &game, sizeof game);
    TitleTick();
    CheckGameEnd();
    if (drawn)
        RunFrame();
    else
        UpdateFrame();
    KeepGameInProgress();  // what the frame changed (a roll's end, a computer's scoring)
    KeepSettings();
    // A save that keeps failing is told on the board, once per spell.
    if (const char* why = LastingGameSaveFailure();
        why && game.screen == Screen::Board && !game.boxShown && !game.menuOpen) {
        SetBoxReason(why);
        OpenBox(BoxGameNotSaved);
        GameSaveFailureTold();
    }
    Narrate();
    tickChanged = ChangedSinceTickBegan();
}

bool CreateProgramWindow(InstanceHandle instance, int showCommand) {
    game.instanceHandle = instance;
    otherCopyRuns = false;
    char16_t className[100];
    char16_t title[100];
    // The string table has no class name; a fixed one serves both the check and the class.
    if (LoadString(kClassString, className, 100) == 0) WideCopy(className, 100, u"BolvaneMain");
    LoadString(kTitleString, title, 100);
    if (WindowHandle running = FindRunningCopy(className, title)) {
        BringToFront(running);
        otherCopyRuns = true;
        return false;
    }
    RegisterWindowClass(className, WindowProc, kIconResource);
    WindowHandle window = CreateMainWindow(className, title);
    if (!window) return false;
    game.mainWindow = window;
    SetTopmost(window);
    ShowWindow(window, showCommand);
    StartUp(window);
    return true;
}

int RunMessageLoop() {
    Message message;
    while (GetMessage(&message)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return static_cast<int>(message.wParam);
}

int ProgramMain(InstanceHandle instance, int showCommand) {
    // Handing over to a running copy is a success; having no window is not, and a
    // launcher or script should see that.
    if (!CreateProgramWindow(instance, showCommand)) return otherCopyRuns ? 0 : kExitNoWindow;
    const int code = RunMessageLoop();
    ShutDown();
    return code;
}

LRESULT WindowProc(WindowHandle window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        game.mainWindow = window;
        SetTimer(window, kFrameTimerId, kFramePeriodMs);
        lastWait = 1;
        ResetKeyboard();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_KEYDOWN:  // desktop keys stand for taps (shell/keyboard.h), but for the narrator's own
        if (!NarratorKey(wParam)) KeyDown(wParam, lParam);
        Narrate();
        return 0;
    case WM_KEYUP:
        KeyUp(wParam);
        Narrate();
        KeepGameInProgress();  // a hold or a scoring is kept before a kill can take it
        return 0;
    case WM_CHAR:
        KeyCharacter(static_cast<char16_t>(wParam));
        Narrate();
        return 0;
    case WM_COMMAND:  // OK from outside (a test, a script) closes like the close button
        if ((wParam & 0xFFFF) == IDOK) {
            SendMessage(window, WM_CLOSE, 0, 0);
            return 0;
        }
        return DefaultWindowProc(window, message, wParam, lParam);
    case WM_TIMER:
        RunTimerTicks(lParam);
        SetTimerWait(window, kFrameTimerId, static_cast<uint32_t>(lastWait));
        return 0;
    case WM_MOUSEMOVE:
        StylusDrag(wParam, PointX(lParam), PointY(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        StylusGoesDown();
        StylusPress(PointX(lParam), PointY(lParam));
        Narrate();
        return 0;
    case WM_LBUTTONUP:
        StylusRelease(PointX(lParam), PointY(lParam));
        StylusGoesUp();
        Narrate();
        KeepGameInProgress();  // a hold or a scoring is kept before a kill can take it
        return 0;
    default:
        return DefaultWindowProc(window, message, wParam, lParam);
    }
}
