// The strong computer player: a whole turn's decisions, and the single-column
// table the build works out for it (its time and the bytes it takes).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

#include "cpu/card_values.h"
#include "harness/harness.h"
#include "cpu/column_values.h"
#include "cpu/dice_sets.h"
#include "cpu/strong_player.h"
#include "game/game_state.h"
#include "game/scoring.h"
#include "game/turn.h"

namespace {

// A turn to decide: the card at its start and the dice of its three rolls.
struct Turn {
    PlayerRecord player;
    int32_t dice[3][kDice];
};

// Cards with `filled` cells holding scores the dice could give, random dice;
// the same turns every run.
std::vector<Turn> MakeTurns(int filled) {
    harness::StartProgram();
    harness::StartComputerGame(1);
    std::mt19937 random(20261 + static_cast<unsigned>(filled));
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<Turn> turns(64);
    for (Turn& turn : turns) {
        for (auto& row : turn.player.score) {
            for (int32_t& cell : row) cell = kEmptyCell;
        }
        for (int k = 0; k < filled;) {
            const int category = below(kCategories), column = below(kColumns);
            if (turn.player.score[category][column] != kEmptyCell) continue;
            turn.player.score[category][column] = category <= Sixes ? (category + 1) * below(5) : 0;
            ++k;
        }
        turn.player.isComputer = 1;
        for (auto& roll : turn.dice) {
            for (int32_t& die : roll) die = below(6);
        }
    }
    return turns;
}

// One decision point as StepComputerTurn reaches it: the dice, their evaluation, the choice.
void Decide(const int32_t dice[kDice], int rollsLeft) {
    std::memcpy(game.dice, dice, sizeof game.dice);
    game.rollsLeft = game.cpuRollsLeft = rollsLeft;
    EvaluateScoreCard(-1);
    CountFaces();
    if (rollsLeft == 0) {
        ChooseStrongCategory(true);
        return;
    }
    ChooseStrongCategory(false);
    if (game.cpuTurn) ChooseStrongHolds();
}

// Every decision of a computer's turn with the strong engine: after the first
// and second rolls the scoring check and the holds (two searches each, as the
// turn asks them apart), after the third the cell. The argument is how many of
// the 39 cells are filled: the fewer, the more cells each roll is weighed for.
void BM_StrongTurn(benchmark::State& state) {
    const std::vector<Turn> turns = MakeTurns(static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        const Turn& turn = turns[i++ % turns.size()];
        game.players[0] = turn.player;
        game.cpuTurn = 1;
        game.cpuScored = 0;
        for (int roll = 0; roll < 3 && game.cpuTurn; ++roll) Decide(turn.dice[roll], 2 - roll);
        benchmark::DoNotOptimize(game.players[0]);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    harness::StopProgram();
}
BENCHMARK(BM_StrongTurn)->Arg(0)->Arg(19)->Arg(38)->Unit(benchmark::kMicrosecond);

double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// Every decision of whole one-player games, each search timed on its own in CPU
// time: the median, the 99th percentile and the longest. The argument picks the
// valuation: 1 the whole card, 0 each column on its own (the engine before).
// The games roll their own dice, the same every run; the search is the one
// the computer's turn, the hint and a review ask.
void BM_StrongDecisions(benchmark::State& state) {
    harness::StartProgram();
    card_values::SetWholeCard(state.range(0) != 0);
    std::vector<double> times;
    std::mt19937_64 dice(2026);
    for (auto _ : state) {
        PlayerRecord player{};
        for (auto& row : player.score) {
            for (int32_t& cell : row) cell = kEmptyCell;
        }
        for (int turn = 0; turn < kCategories * kColumns; ++turn) {
            int32_t faces[kDice];
            for (int32_t& face : faces) face = static_cast<int32_t>(dice() % 6);
            for (int rollsLeft = 2;; --rollsLeft) {
                const double start = ThreadCpuMicroseconds();
                const StrongMove move = StrongBestMove(player, faces, rollsLeft, false);
                times.push_back(ThreadCpuMicroseconds() - start);
                if (rollsLeft == 0 || move.scoreNow) {
                    uint8_t counts[6] = {};
                    for (int32_t face : faces) ++counts[face];
                    player.score[move.category][move.column] = dice_sets::CategoryScore(move.category, counts);
                    break;
                }
                for (int die = 0; die < kDice; ++die) {
                    if (!move.held[die]) faces[die] = static_cast<int32_t>(dice() % 6);
                }
            }
        }
        benchmark::DoNotOptimize(player);
    }
    std::sort(times.begin(), times.end());
    state.counters["decisions"] = static_cast<double>(times.size());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p99_us"] = times[times.size() * 99 / 100];
    state.counters["max_us"] = times.back();
    card_values::SetWholeCard(true);
    harness::StopProgram();
}
BENCHMARK(BM_StrongDecisions)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond);

// The single-column table worked out afresh, as the build does once; and the
// bytes of the table the program carries.
void BM_ColumnTableSolve(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> table = column_values::Solve();
        benchmark::DoNotOptimize(table.data());
    }
    state.counters["table_bytes"] = static_cast<double>(column_values::TableBytes());
}
BENCHMARK(BM_ColumnTableSolve)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
