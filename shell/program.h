// The program's entry, its one main window and the window procedure that turns
// messages into the three kinds of work: the frame tick, the stylus, the end.
#pragma once
#include "platform/window.h"

constexpr uint32_t kFrameTimerId = 100;
constexpr uint32_t kFramePeriodMs = 40;
constexpr int kIconResource = 101;
constexpr int kTitleString = 1;
constexpr int kClassString = 3;
constexpr int kExitNoWindow = 1;

// The whole program: 0 when another copy runs, kExitNoWindow when no window can
// be made, otherwise the quit message's code.
int ProgramMain(InstanceHandle instance, int showCommand);
// Creates the main window and starts the game up; false when the program must end
// at once (another copy runs, or the window cannot be made).
bool CreateProgramWindow(InstanceHandle instance, int showCommand);
// Gets, translates and dispatches messages until the quit message; returns its code.
int RunMessageLoop();
// One frame timer tick: the start-up picture's count, the game's end, the
// frame (its update pass, then, when drawn, its picture) and the game in
// progress kept. Undrawn ticks play the game exactly as drawn ones do.
void Tick(bool drawn);
// In how many ticks, from the last tick, anything can next change if no input
// comes: the next one after a tick that changed the game; otherwise the first
// counter to turn (the frame's, the start-up picture's, a failed save's, a
// waiting settings save's). 0: nothing changes until input. The timer sleeps
// until then.
int TicksUntilNextChange();

LRESULT WindowProc(WindowHandle window, uint32_t message, WPARAM wParam, LPARAM lParam);
