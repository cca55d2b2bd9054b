// Time and chance.
#pragma once
#include <cstdint>

// Milliseconds since the program started; wraps after 49 days.
uint32_t GetTickCount();
// Gives the processor away for about this many milliseconds.
void Sleep(uint32_t milliseconds);
// Restarts the pseudo-random sequence from a seed.
void SeedRandom(uint32_t seed);
// The next pseudo-random number of the sequence, 0 to 32767.
int32_t Random();
