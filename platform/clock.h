// Time and chance.
#pragma once
#include <cstdint>

// Milliseconds since the program started; wraps after 49 days.
uint32_t GetTickCount();
// Gives the processor away for about this many milliseconds.
void Sleep(uint32_t milliseconds);

// The game's chance: the dice and the computer player's draws, and nothing else,
// so a roll never depends on how often a frame was drawn. Seeded once a run.
// Restarts the game's sequence from a seed; the same seed gives the same sequence.
void SeedRandom(uint64_t seed);
// The next number of the game's sequence, 0 to kRandomRange - 1.
int32_t Random();
// A multiple of 60, so Random() % 6 (a die) and Random() % 5 (a computer's
// one-in-five draw) are exactly uniform.
constexpr int32_t kRandomRange = 2147483640;
// 64 bits from the operating system's entropy, for seeding a run. Headless, a
// fixed number (so tests and tools replay) unless the options ask for the system's.
uint64_t EntropySeed();

// The drawing's chance (the shaking art), apart from the game's sequence.
void SeedShakes(uint32_t seed);
// The next number of the shakes' sequence, 0 to 32767.
int32_t ShakeRandom();
