// The cost of the history of finished games: recording a game in the
// end-of-game transaction, the statistics over a long history, the review of a
// whole game of eight. The settings live in a temporary folder under /var/tmp
// (a disk, not memory), so the player's own are never touched.
//
//   bolvane_history_bench [benchmark options]
//   bolvane_history_bench --make-history FOLDER GAMES
//       writes a history of GAMES made-up games into FOLDER/bolvane/settings.db
//       (FOLDER is what XDG_CONFIG_HOME would be), for timing --stats on it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/settings_on_disk.h"
#include "cpu/review.h"
#include "game/game_state.h"
#include "game/scoring.h"
#include "game/turn.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "store/high_score_table.h"
#include "store/history.h"
#include "store/settings.h"

namespace {

constexpr int kLongHistory = 100000;

bool UseFolderOnDisk() { return bench::UseSettingsOnDisk("bolvane-history-bench"); }

// A card a game could end with: each cell a value its category can score, the
// scratches and the rarer rolls about as often as in play.
void MadeUpCard(PlayerRecord& player, std::mt19937& random) {
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    for (int c = 0; c < kColumns; ++c) {
        for (int category = Aces; category <= Sixes; ++category)
            player.score[category][c] = static_cast<int32_t>(1 + random() % 5) * (category + 1);
        player.score[ThreeOfAKind][c] = chance(80) ? static_cast<int32_t>(12 + random() % 17) : 0;
        player.score[FourOfAKind][c] = chance(55) ? static_cast<int32_t>(8 + random() % 20) : 0;
        player.score[FullHouse][c] = chance(75) ? kFullHouseScore : 0;
        player.score[SmallStraight][c] = chance(80) ? kSmallStraightScore : 0;
        player.score[LargeStraight][c] = chance(60) ? kLargeStraightScore : 0;
        player.score[Quintaro][c] = chance(35) ? kQuintaroScore : 0;
        player.score[Chance][c] = static_cast<int32_t>(15 + random() % 14);
    }
}

// GAMES games of one to four seats among six people and three computers.
bool MakeHistory(int games) {
    const char16_t* people[] = {u"ANNA", u"BERT", u"CLARA", u"DAVID", u"EVA", u"FRANK"};
    const char16_t* computers[] = {u"CPU 1", u"CPU 2", u"CPU 3"};
    std::mt19937 random(20261217);
    static GameState state;
    static std::vector<GameRecord> batch(1000);
    int made = 0;
    while (made < games) {
        int inBatch = 0;
        for (; inBatch < static_cast<int>(batch.size()) && made < games; ++inBatch, ++made) {
            state.playerCount = 1 + static_cast<int>(random() % 4);
            state.options[StrongPlayers] = random() % 2;
            state.turnLogWhole = false;
            for (int seat = 0; seat < state.playerCount; ++seat) {
                PlayerRecord& player = state.players[seat];
                player.isComputer = seat > 0 && random() % 3 == 0;
                WideCopy(player.name, kNameLength,
                         player.isComputer ? computers[random() % 3] : people[(made + seat) % 6]);
                MadeUpCard(player, random);
            }
            MakeGameRecord(state, batch[static_cast<size_t>(inBatch)]);
            batch[static_cast<size_t>(inBatch)].endedAt = 1800000000 + made * 600;
        }
        if (!RecordGames(batch.data(), inBatch)) return false;
    }
    return true;
}

bool LongHistoryMade() {
    static bool made = UseFolderOnDisk() && MakeHistory(kLongHistory);
    return made;
}

void RollAndLand() {
    RollDice();
    FinishRollFrame();  // the animation is off: the roll lands at once
    EvaluateScoreCard(-1);
    CountFaces();
}

// A game of eight people who roll three times, keeping the most common face,
// and write the cell that shows the most: every turn brings three decisions.
void PlayEightPeople() {
    game.playerCount = kSeats;
    for (int seat = 0; seat < kSeats; ++seat) {
        WideFormat(game.players[seat].name, kNameLength, u"PLAYER %d", seat + 1);
        game.players[seat].isComputer = 0;
    }
    game.options[ShowAnimation] = 0;
    game.options[PlaySound] = 0;
    NewGame(true);
    SeedRandom(8);
    for (int turn = 0; turn < kSeats * kCategories * kColumns; ++turn) {
        ReleaseAllDice();
        RollAndLand();
        for (int roll = 1; roll < kRollsPerTurn; ++roll) {
            int most = 0;
            for (int face = 1; face < 6; ++face) most = game.faceCounts[face] > game.faceCounts[most] ? face : most;
            for (int die = 0; die < kDice; ++die) game.held[die] = game.dice[die] == most;
            if (game.faceCounts[most] == kDice) game.held[0] = 0;  // all five may not be held
            RollAndLand();
        }
        const PlayerRecord& player = game.players[game.currentPlayer];
        int category = -1, column = -1;
        for (int c = 0; c < kColumns; ++c) {
            for (int k = 0; k < kCategories; ++k) {
                if (player.score[k][c] != kEmptyCell) continue;
                if (category < 0 || game.potential[k] > game.potential[category]) category = k, column = c;
            }
        }
        ScoreCell(category, column);
    }
    EndGameWhenCardsFull();
}

void BM_LoadStatistics(benchmark::State& state) {
    if (!LongHistoryMade()) return state.SkipWithError("the history could not be made");
    std::vector<PlayerStatistics> table;
    for (auto _ : state) {
        if (!LoadStatistics(table)) state.SkipWithError("the statistics could not be read");
    }
    state.counters["games"] = kLongHistory;
    state.counters["names"] = static_cast<double>(table.size());
}
BENCHMARK(BM_LoadStatistics)->Unit(benchmark::kMillisecond);

// The end-of-game transaction of a game of eight with its whole log (its
// record added, its saved game forgotten), on the long history; against it
// the same table saved alone.
void BM_EndOfGameTransaction(benchmark::State& state) {
    if (!LongHistoryMade()) return state.SkipWithError("the history could not be made");
    LoadOptions();
    LoadHighScores();
    PlayEightPeople();
    for (auto _ : state) {
        SaveHighScoresOfEndedGame();
        if (EndedGameWaits(false)) state.SkipWithError("the end of the game could not be saved");
    }
}
BENCHMARK(BM_EndOfGameTransaction)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TableOnlyTransaction(benchmark::State& state) {
    if (!LongHistoryMade()) return state.SkipWithError("the history could not be made");
    LoadOptions();
    LoadHighScores();
    for (auto _ : state) SaveHighScores();
}
BENCHMARK(BM_TableOnlyTransaction)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReviewGameOfEight(benchmark::State& state) {
    PlayEightPeople();
    static GameRecord record;
    static GameReview review;
    MakeGameRecord(game, record);
    for (auto _ : state) {
        if (!ReviewGame(record, review)) state.SkipWithError("the game did not replay");
    }
    state.counters["decisions"] = record.turnCount * 3.0;
}
BENCHMARK(BM_ReviewGameOfEight)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--make-history") == 0) {
        setenv("XDG_CONFIG_HOME", argv[2], 1);
        const int games = std::atoi(argv[3]);
        if (games < 1 || !MakeHistory(games)) {
            std::fprintf(stderr, "bolvane_history_bench: the history could not be made in %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
