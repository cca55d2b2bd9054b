/*
 * Gives GoogleTest cases fresh settings, a start that reports failure, and probes of the frame, of
 * file reads and of a forked run. Two static initialisers act before main, so no test has to ask
 * for the isolation.
 */
#include "tests/harness.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "gfx/display.h"
#include "gfx/surface.h"

namespace {

// Done before any test runs too, so that programs a test starts inherit the
// private settings folder.
[[maybe_unused]] const bool configHomeSet = (harness::UsePrivateSettings(), true);

// Every test starts with no saved settings, also when many run in one process.
class FreshSettings : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { harness::ForgetSettings(); }
};
[[maybe_unused]] const bool freshSettingsListening =
    (::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettings), true);

}  // namespace

// The assertion returns only from this wrapper, so a caller's own code goes on after a failed
// start.
void StartProgram(const HeadlessOptions& options) { ASSERT_TRUE(harness::StartProgram(options)); }

long long BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string field;
    long long value = 0;
    while (io >> field >> value)
        if (field == "rchar:") return value;
    return -1;
}

bool InAChildProcess(const std::function<void()>& play) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        play();
        // _exit skips destructors and exit handlers. Failures recorded in play stay in the child's
        // memory, so the exit code carries them to the parent.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int CountFramePixels(uint32_t colour, int x, int y, int w, int h) {
    const uint16_t packed = PackColour(backBuffer, colour);
    int n = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) n += FramePixel(i, j) == packed;
    return n;
}

std::string TestOutputPath(const std::string& name) {
    const char* base = std::getenv("BOLVANE_TEST_OUTPUT");
    std::string folder = base ? base : "test-output";
    // mkdir fails when the folder already exists, which is fine; its parent must exist.
    mkdir(folder.c_str(), 0755);
    return folder + "/" + name;
}
