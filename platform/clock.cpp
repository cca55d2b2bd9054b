// Time and chance.
#include <sys/random.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/clock.h"
#include "platform/internal.h"

namespace {
uint64_t randomState = 0;
uint32_t shakeState = 1;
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

// SplitMix64: every 64-bit seed is a good one (so --seed 0 works as well as any),
// it passes the usual statistical batteries, and its period of 2^64 draws is far
// beyond any run. The top 31 bits are kept, less the 8 highest values, so the
// count of values is a multiple of 60 and a die has no bias at all.
void SeedRandom(uint64_t seed) { randomState = seed; }

int32_t Random() {
    for (;;) {
        randomState += 0x9E3779B97F4A7C15ull;
        uint64_t z = randomState;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        const auto value = static_cast<int32_t>(z >> 33);
        if (value < kRandomRange) return value;
    }
}

uint64_t EntropySeed() {
    const PlatformState& p = Platform();
    if (p.headless && !p.options.systemEntropy) return p.options.entropySeed;
    uint64_t seed = 0;
    if (getrandom(&seed, sizeof seed, 0) == static_cast<ssize_t>(sizeof seed)) return seed;
    // A kernel without getrandom: the library's own source, itself the system's.
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

// The shakes keep the classic 15-bit linear congruential generator: they need
// no quality, and the reference frames of the shaking art were drawn with it.
void SeedShakes(uint32_t seed) { shakeState = seed; }

int32_t ShakeRandom() {
    shakeState = shakeState * 214013u + 2531011u;
    return static_cast<int32_t>((shakeState >> 16) & 0x7FFF);
}
