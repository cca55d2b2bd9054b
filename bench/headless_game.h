// The headless program (harness/harness.h) under the names the benchmarks and
// the self-play tool use.
#pragma once
#include <cstdint>
#include <vector>

#include "harness/harness.h"

namespace bench {

using harness::kOnePixel;
using harness::kWholeScreen;

// Starts the program afresh on this screen; false when it cannot start.
inline bool StartProgram(const GXDisplayProperties& display = kWholeScreen) {
    HeadlessOptions options;
    options.display = display;
    return harness::StartProgram(options);
}
using harness::GrandTotals;
using harness::PlayToTheEnd;
using harness::SetClock;
using harness::StartComputerGame;
using harness::StopProgram;
inline void Tick() { harness::Tick(); }

}  // namespace bench
