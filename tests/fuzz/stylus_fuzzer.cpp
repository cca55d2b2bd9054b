// libFuzzer target for long hunts: each input is one run of the stylus fuzzer.
// The first byte picks the screen state the run starts from, the rest steer the
// gestures, ticks and stray messages; a broken invariant prints what broke and
// the last messages, then aborts so libFuzzer keeps the input.
// Build and run: see "Fuzzing" in README.md.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz_driver.h"

namespace {
// The program right after start-up, and its settings file, put back before
// every input: starting up (decoding every bitmap) would cost more than most
// runs. The file must be there: saves only open the settings, start-up makes them.
bool started = false;
GameState afterStartUp;
std::vector<char> settingsAfterStartUp;

std::string SettingsFile() {
    const char* home = std::getenv("XDG_CONFIG_HOME");
    return home ? std::string(home) + "/bolvane/settings.db" : std::string();
}

void KeepSettings() {
    std::ifstream in(SettingsFile(), std::ios::binary);
    settingsAfterStartUp.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutSettingsBack() {
    fuzz::ForgetSettings();
    const std::string file = SettingsFile();
    if (file.empty() || settingsAfterStartUp.empty()) return;
    mkdir(file.substr(0, file.rfind('/')).c_str(), 0700);
    std::ofstream out(file, std::ios::binary);
    out.write(settingsAfterStartUp.data(), static_cast<std::streamsize>(settingsAfterStartUp.size()));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    if (!started) {
        fuzz::ForgetSettings();
        StartProgram();
        afterStartUp = game;
        KeepSettings();
        started = true;
    } else {
        PutSettingsBack();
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
