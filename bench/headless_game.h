// The real program run headless for the benchmarks and the self-play tool: no
// window, a clock driven by the caller, and settings kept in a temporary folder
// that is removed at exit, so a run never touches a player's own settings.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/headless.h"

namespace bench {

// The screen of the hand-held, and a screen of one pixel on which the frame runs
// the same steps with the drawing clipped away (for long runs of games).
constexpr GXDisplayProperties kWholeScreen{240, 320, 2, 480, 16, kfDirect565};
constexpr GXDisplayProperties kOnePixel{1, 1, 2, 2, 16, kfDirect565};

// Starts the program afresh (state at its load values, displays rebuilt for the
// screen, window created and started up); false when it cannot start.
bool StartProgram(const GXDisplayProperties& display = kWholeScreen);
void StopProgram();
// Sets the millisecond clock, which seeds the dice at the end of every roll.
void SetClock(uint32_t milliseconds);
// One frame tick through the window procedure, the clock moved on first.
void Tick();
// Seats this many computer players and starts a game with the roll animation and
// the sound off.
void StartComputerGame(int seats);
// Ticks until the game ends; returns the ticks taken, or -1 past `limit`.
int64_t PlayToTheEnd(int64_t limit = 1000000);
// Every seat's grand total of the game just played.
std::vector<int32_t> GrandTotals();

}  // namespace bench
