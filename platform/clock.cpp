// Time and chance.
#include <chrono>
#include <thread>

#include "platform/clock.h"
#include "platform/internal.h"

namespace {
uint32_t randomState = 1;
}

uint32_t GetTickCount() {
    const PlatformState& p = Platform();
    if (p.headless) return p.headlessClock;
    static const auto start = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void Sleep(uint32_t milliseconds) {
    PlatformState& p = Platform();
    if (p.headless) {
        p.headlessClock += milliseconds;
        return;
    }
    // The game's 1 ms sleep, once a frame while no computer turn runs, is only
    // there to give the processor away: a yield does that without a timer
    // waking the process again a millisecond later.
    if (milliseconds <= 1) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The classic 15-bit linear congruential generator.
void SeedRandom(uint32_t seed) { randomState = seed; }

int32_t Random() {
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int32_t>((randomState >> 16) & 0x7FFF);
}
