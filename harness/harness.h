// The real program run headless, for the tests, the benchmarks, the fuzzers and
// the self-play tool alike: no window, no audio device, a clock the caller
// drives, the presented frame read back, and settings kept in a private
// temporary folder removed at exit, so a run never touches a player's own.
// Every event goes through WindowProc, as the message loop would send it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless.h"

namespace harness {

// The screen of the hand-held, and a screen of one pixel on which the frame runs
// the same steps with the drawing clipped away.
constexpr GXDisplayProperties kWholeScreen{240, 320, 2, 480, 16, kfDirect565};
constexpr GXDisplayProperties kOnePixel{1, 1, 2, 2, 16, kfDirect565};

// Points XDG_CONFIG_HOME at a private folder (on tmpfs when there is one) made
// on the first call and removed when the process that made it exits. A caller
// that has pointed the settings somewhere of its own keeps them there.
void UsePrivateSettings();
// Removes the settings saved in the private folder: the next start reads none.
void ForgetSettings();
// A fresh folder under /tmp named from `prefix`; empty when none can be made.
std::string MakeTemporaryFolder(const std::string& prefix);
// Removes a folder and everything in it.
void RemoveFolder(const std::string& path);

// Throws away everything of a previous run and starts the program afresh:
// static state at its load values, the displays rebuilt from `options`, the main
// window created and started up. False when the program could not start.
bool StartProgram(const HeadlessOptions& options = HeadlessOptions());
void StopProgram();  // as the program ends after its message loop

// Sets the millisecond clock (the dice do not follow it: they come from the game's generator).
void SetClock(uint32_t milliseconds);
// One frame timer message per count, the clock moved on by a frame period first.
void Tick(int count = 1);
// The same ticks without the picture: the frame's update pass alone, for long
// runs of games that need only the rules.
void TickUndrawn(int count = 1);
// The stylus, in picture pixels.
void Press(int x, int y);
void Drag(int x, int y);
void Release(int x, int y);
void Tap(int x, int y);  // press and release at the same point
// The desktop keyboard: a key code (VK_*, or an upper-case letter or digit) with flags.
void KeyDown(WPARAM key, LPARAM flags = 0);
void KeyUp(WPARAM key, LPARAM flags = 0);
void Key(WPARAM key, LPARAM flags = 0);  // down and up
// Types text as a desktop keyboard does: each character's key down, the
// character, the key up.
void Type(const char* text);

// Pixel (x, y) of the last presented frame, 5-6-5; 0 outside it.
uint16_t FramePixel(int x, int y);

// Seats this many computer players and starts a game with the roll animation
// and the sound off.
void StartComputerGame(int seats);
// Ticks until the game ends, drawn or not; returns the ticks taken, or -1 past `limit`.
int64_t PlayToTheEnd(int64_t limit = 1000000, bool drawn = true);
// Every seat's grand total of the game just played.
std::vector<int32_t> GrandTotals();

}  // namespace harness
