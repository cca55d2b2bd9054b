// libFuzzer target for long hunts: each input is one short run of the stylus
// fuzzer. The first byte picks the screen state the run starts from (its value
// modulo the number of states) and whether the run saves as the program does
// (from 0xF0 up, one input in sixteen, as saving costs the most): the
// game in progress at every roll and scoring, and an end of the program that
// starts it again and checks what Quit saved. Without it nothing is written
// unless the run itself saves (an OK on Options or Players, a game's end), and
// the run stops where the program would end. The rest of the bytes steer the
// gestures, ticks and stray messages. A broken invariant prints what broke and
// the last messages, then aborts so libFuzzer keeps the input.
// Build and run: see "Fuzzing" in README.md.
#include <dirent.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "game/scoring.h"
#include "harness/harness.h"
#include "platform/clock.h"
#include "store/game_in_progress.h"
#include "tests/fuzz_driver.h"

namespace {

// One input is cheap when its run is short: libFuzzer gets to try many more
// inputs, and a long game is reached by starting from a late state instead.
// BOLVANE_FUZZ_MESSAGES sets another bound.
constexpr long kMessagesPerInput = 200;
constexpr int kStepsPerInput = 100000;
constexpr uint8_t kSaving = 0xF0;  // a first byte from this up asks for saves

// The program is started once per process and put back to the state start-up
// left before every input: starting up (decoding every bitmap) costs more than
// most runs. The state is the game, the clock and the random numbers (they
// steer the dice and the computer), and the settings file, which is only
// written back when a run has changed it.
struct AfterStartUp {
    GameState game;
    CardView cardView;
    uint32_t clock = 0;
    std::string settings;
};
bool started = false;
AfterStartUp afterStartUp;

// For the summary at exit, which a long run reads its message rate from.
long messagesSent = 0;
long inputsRun = 0;
long startUps = 0;
std::chrono::steady_clock::time_point firstInput;

std::string SettingsFolder() {
    const char* home = std::getenv("XDG_CONFIG_HOME");
    return home ? std::string(home) + "/bolvane" : std::string();
}

std::string SettingsFile() { return SettingsFolder() + "/settings.db"; }

std::string ReadWhole(const std::string& path) {
    std::string bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char block[16384];
        for (size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) bytes.append(block, n);
        std::fclose(file);
    }
    return bytes;
}

// The folder holds the settings file alone (no journal or log left by a
// save), byte for byte as start-up left it.
bool SettingsUnchanged() {
    DIR* folder = opendir(SettingsFolder().c_str());
    if (!folder) return false;
    bool onlyTheFile = true;
    while (const dirent* entry = readdir(folder)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 && std::strcmp(name, "settings.db") != 0)
            onlyTheFile = false;
    }
    closedir(folder);
    struct stat file;
    if (!onlyTheFile || stat(SettingsFile().c_str(), &file) != 0 ||
        static_cast<size_t>(file.st_size) != afterStartUp.settings.size())
        return false;
    return ReadWhole(SettingsFile()) == afterStartUp.settings;
}

// A new file, so the game store's open connection, if any, opens it afresh.
void PutSettingsBack() {
    harness::ForgetSettings();
    mkdir(SettingsFolder().c_str(), 0700);
    std::ofstream out(SettingsFile(), std::ios::binary);
    out.write(afterStartUp.settings.data(), static_cast<std::streamsize>(afterStartUp.settings.size()));
}

void PrintSummary() {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - firstInput).count();
    std::fprintf(stderr,
                 "stylus fuzzer: %ld inputs, %ld messages, %ld start-ups in %.1f s (%.0f inputs/s, %.0f messages/s)\n",
                 inputsRun, messagesSent, startUps, seconds, seconds > 0 ? inputsRun / seconds : 0.0,
                 seconds > 0 ? messagesSent / seconds : 0.0);
}

// Drawing the hand-held's whole screen at every tick costs most of a run under
// the sanitizers, so by default the program runs on a screen of one pixel,
// where every frame takes the same steps with the pixels clipped away.
// BOLVANE_FUZZ_DRAW=1 draws every frame whole, for hunts in the drawing code.
bool DrawsWholeScreen() {
    const char* draw = std::getenv("BOLVANE_FUZZ_DRAW");
    return draw && std::strcmp(draw, "1") == 0;
}

HeadlessOptions Options() {
    HeadlessOptions options;
    options.display = DrawsWholeScreen() ? harness::kWholeScreen : harness::kOnePixel;
    return options;
}

void Start() {
    // The private folder first: the settings forgotten are never a player's own.
    harness::UsePrivateSettings();
    harness::ForgetSettings();
    if (!harness::StartProgram(Options())) {
        std::fprintf(stderr, "stylus fuzzer: the program could not start\n");
        std::abort();
    }
    // As at the program's end: the game in progress is no longer saved at every
    // roll (an input turns that back on), and the game store's connection is
    // closed, so the settings file alone holds all that start-up wrote.
    KeepGameInProgressAtExit();
    afterStartUp.game = game;
    afterStartUp.cardView = cardView;
    afterStartUp.clock = GetTickCount();
    SeedRandom(afterStartUp.clock);
    afterStartUp.settings = ReadWhole(SettingsFile());
    started = true;
}

void PutBackToAfterStartUp() {
    if (!SettingsUnchanged()) PutSettingsBack();
    game = afterStartUp.game;
    cardView = afterStartUp.cardView;
    harness::SetClock(afterStartUp.clock);
    // The computer's draws and the animations take numbers between rolls.
    SeedRandom(afterStartUp.clock);
    HeadlessClearSoundsPlayed();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    if (inputsRun++ == 0) {
        firstInput = std::chrono::steady_clock::now();
        std::atexit(PrintSummary);
    }
    if (!started) {
        Start();
        ++startUps;
    } else {
        PutBackToAfterStartUp();
    }
    const bool saves = data[0] >= kSaving;
    if (saves) RestoreGameInProgress();  // the store as start-up left it: no game to restore

    fuzz::ByteSource bytes(data + 1, size - 1);
    fuzz::Run run(bytes);
    static const long messagesPerInput = [] {
        const char* text = std::getenv("BOLVANE_FUZZ_MESSAGES");
        return text && std::atol(text) > 0 ? std::atol(text) : kMessagesPerInput;
    }();
    run.LimitMessages(messagesPerInput);
    if (!saves) run.EndAtClose();
    const int start = data[0] % fuzz::kStarts;
    const std::string fault = run.PlayStarted(start, kStepsPerInput, Options());
    messagesSent += run.Messages();
    if (!fault.empty()) {
        std::fprintf(stderr, "stylus fuzzer, from %s%s: %s\nlast messages:\n%s", fuzz::StartName(start),
                     saves ? ", saving" : "", fault.c_str(), run.Trail().c_str());
        std::abort();
    }
    startUps += run.Restarts();
    if (run.Restarts() > 0) {
        // A run that ended the program started it again: its surfaces are new.
        StopProgram();
        started = false;
    } else if (saves) {
        KeepGameInProgressAtExit();
    }
    return 0;
}
