// What a phrase costs the frame: the narrator noticing a change, putting the
// phrase together and handing it to the speech thread's queue. The service is a
// socket that never answers, so the thread stays waiting on it and every phrase
// goes through the real queue, as on a desktop whose speech service is slow.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "game/game_state.h"
#include "harness/harness.h"
#include "shell/narrator.h"

namespace {

void BM_NarrateAHeldDie(benchmark::State& state) {
    const std::string folder = harness::MakeTemporaryFolder("bolvane-speech-bench");
    const std::string path = folder + "/silent.sock";
    const int silent = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(silent, 4) != 0) {
        state.SkipWithError("no socket for the silent service");
        return;
    }
    setenv("SPEECHD_ADDRESS", ("unix_socket:" + path).c_str(), 1);
    HeadlessOptions options;
    options.realSpeech = true;
    harness::StartProgram(options);
    harness::StartComputerGame(1);
    game.players[0].isComputer = 0;
    game.rollsLeft = 2;
    game.options[SpeakGame] = 1;
    Narrate();
    for (auto _ : state) {
        game.held[0] = !game.held[0];
        Narrate();  // "Kept: die 1, ..." or "Freed: die 1"
    }
    benchmark::DoNotOptimize(LastPhrase());
    game.options[SpeakGame] = 0;
    Narrate();
    harness::StopProgram();
    close(silent);
    harness::RemoveFolder(folder);
}
BENCHMARK(BM_NarrateAHeldDie);

}  // namespace
