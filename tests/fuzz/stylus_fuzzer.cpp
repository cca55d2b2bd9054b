// libFuzzer target for long hunts: each input is one run of the stylus fuzzer.
// The first byte picks the screen state the run starts from, the rest steer the
// gestures, ticks and stray messages; a broken invariant prints what broke and
// the last messages, then aborts so libFuzzer keeps the input.
// Build and run: see "Fuzzing" in README.md.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz_driver.h"

namespace {
// The program right after start-up, put back before every input: starting up
// (decoding every bitmap) would cost more than most runs.
bool started = false;
GameState afterStartUp;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    fuzz::ForgetSettings();
    if (!started) {
        StartProgram();
        afterStartUp = game;
        started = true;
    } else {
        game = afterStartUp;
    }
    fuzz::ByteSource bytes(data + 1, size - 1);
    fuzz::Run run(bytes);
    const int start = data[0] % fuzz::kStarts;
    const std::string fault = run.PlayStarted(start, 100000);
    if (!fault.empty()) {
        std::fprintf(stderr, "stylus fuzzer, from %s: %s\nlast messages:\n%s", fuzz::StartName(start), fault.c_str(),
                     run.Trail().c_str());
        std::abort();
    }
    // A run that ended the program started it again: its surfaces are new.
    if (run.Restarts() > 0) {
        StopProgram();
        started = false;
    }
    return 0;
}
