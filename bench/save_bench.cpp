// The cost of keeping a game in progress: one save of a game of eight in the
// middle of play, through the real SQLite file on the disk (a temporary folder
// under /var/tmp, which is not a memory file system), and the check every tick
// makes when nothing has moved on (packing and comparing, no file touched).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/settings_on_disk.h"
#include "game/game_state.h"
#include "platform/game_store.h"
#include "platform/text.h"
#include "store/saved_game.h"
#include "store/settings.h"

namespace {

bool UseFolderOnDisk() { return bench::UseSettingsOnDisk("bolvane-save-bench"); }

// Eight players twenty turns in, cells of every kind, with the log of every turn.
GameState MiddleOfAGame() {
    GameState state;
    state.playerCount = kSeats;
    state.gameOver = 0;
    state.currentPlayer = 3;
    state.turnCount = 8 * 20 + 4;
    state.rollsLeft = 1;
    state.undoRollsLeft = 1;
    for (int die = 0; die < kDice; ++die) state.dice[die] = die;
    state.held[1] = state.held[2] = 1;
    for (int seat = 0; seat < kSeats; ++seat) {
        PlayerRecord& player = state.players[seat];
        WideFormat(player.name, kNameLength, u"PLAYER %d", seat + 1);
        player.isComputer = seat % 2;
        for (int category = 0; category < kCategories; ++category) {
            for (int c = 0; c < kColumns; ++c) player.score[category][c] = (category + c) % 2 ? kEmptyCell : 0;
        }
    }
    state.undoRecord = state.players[3];
    // The turn log of those turns, two rolls each, and the turn under way.
    state.turnLogCount = state.turnCount - 1;
    for (int turn = 0; turn <= state.turnLogCount; ++turn) {
        TurnEntry& entry = state.turnLog[turn];
        entry.seat = static_cast<uint8_t>(turn % kSeats);
        entry.rolls = 2;
        for (int roll = 0; roll < 2; ++roll)
            for (int die = 0; die < kDice; ++die) entry.dice[roll][die] = static_cast<uint8_t>(1 + (turn + die) % 6);
        entry.kept[0] = 0b00110;
        entry.category = static_cast<int8_t>(turn < state.turnLogCount ? turn % kCategories : -1);
        entry.column = static_cast<int8_t>(turn < state.turnLogCount ? turn % kColumns : -1);
    }
    return state;
}

void BM_SaveGameInProgress(benchmark::State& state) {
    if (!UseFolderOnDisk()) {
        state.SkipWithError("no folder under /var/tmp");
        return;
    }
    const GameState game = MiddleOfAGame();
    SavedGame saved;
    PackGame(game, &saved);
    WriteGameInProgress(saved.bytes, saved.size);  // the database and its table exist from here on
    for (auto _ : state) {
        saved.bytes[saved.size - 1] ^= 1;  // every save writes something new
        if (!WriteGameInProgress(saved.bytes, saved.size)) state.SkipWithError("the save failed");
    }
    state.counters["bytes"] = static_cast<double>(saved.size);
}
BENCHMARK(BM_SaveGameInProgress)->Unit(benchmark::kMicrosecond);

// What every tick costs while the game stands still.
void BM_PackAndCompare(benchmark::State& state) {
    const GameState game = MiddleOfAGame();
    SavedGame last, packed;
    PackGame(game, &last);
    for (auto _ : state) {
        PackGame(game, &packed);
        benchmark::DoNotOptimize(SameProgress(packed, last));
    }
}
BENCHMARK(BM_PackAndCompare);

// The end of a game: the high-score table read, merged and written, and the
// saved game forgotten, in one fully synced transaction (once a game). The
// game's save before it is set up outside the timing.
void BM_EndOfGame(benchmark::State& state) {
    if (!UseFolderOnDisk()) {
        state.SkipWithError("no folder under /var/tmp");
        return;
    }
    LoadHighScores();  // makes the settings key
    SavedGame saved;
    PackGame(MiddleOfAGame(), &saved);
    for (auto _ : state) {
        state.PauseTiming();
        WriteGameInProgress(saved.bytes, saved.size);
        state.ResumeTiming();
        SaveHighScoresOfEndedGame();
        if (EndedGameWaits(false)) state.SkipWithError("the end of the game was not saved");
    }
}
BENCHMARK(BM_EndOfGame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
