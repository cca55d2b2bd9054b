// Benchmarks of the figures that matter for a game drawn by software every
// 40 ms: one board frame against the floor of any frame (two block copies of
// the whole screen), decoding every bitmap at start-up, a whole game of eight
// computer players through the frame ticks, and the computer player's decisions.
// Each benchmark reports its own figure as a counter, so one run reads whole.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "harness/harness.h"
#include "harness/sample_history.h"
#include "screens/review.h"
#include "screens/statistics.h"
#include "cpu/cpu_player.h"
#include "game/turn.h"
#include "game/game_state.h"
#include "game/scoring.h"
#include "gfx/display.h"
#include "shell/screens.h"
#include "gfx/surface.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace {

constexpr size_t kScreenBytes = 240 * 320 * 2;  // 153,600

using Clock = std::chrono::steady_clock;

double Nanoseconds(Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); }

// The floor of any frame: the bare board copied into the buffer the frame is
// composed in, and that buffer copied to the frame buffer.
struct Floor {
    std::vector<uint16_t> board = std::vector<uint16_t>(kScreenBytes / 2, 0x1234);
    std::vector<uint16_t> back = std::vector<uint16_t>(kScreenBytes / 2);
    std::vector<uint16_t> frame = std::vector<uint16_t>(kScreenBytes / 2);

    void Copy() {
        std::memcpy(back.data(), board.data(), kScreenBytes);
        benchmark::ClobberMemory();
        std::memcpy(frame.data(), back.data(), kScreenBytes);
        benchmark::ClobberMemory();
    }

    // The best of several batches, per pair of copies.
    double Measure() {
        double best = 1e18;
        for (int batch = 0; batch < 7; ++batch) {
            const auto start = Clock::now();
            for (int i = 0; i < 500; ++i) Copy();
            best = std::min(best, Nanoseconds(Clock::now() - start) / 500);
        }
        return best;
    }
};

void BM_TwoBlockCopies(benchmark::State& state) {
    Floor floor;
    for (auto _ : state) floor.Copy();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * static_cast<int64_t>(kScreenBytes));
}
BENCHMARK(BM_TwoBlockCopies);

// The busiest board: a person's card full of numbers (three cells still empty,
// showing what the dice would score), long totals, a name of 13 letters, three
// dice held after the second roll, the turn counter and the menu open with a row
// highlighted.
void SetUpBusiestBoard() {
    harness::StartProgram();
    for (int seat = 0; seat < kSeats; ++seat) {
        WideFormat(game.players[seat].name, kNameLength, u"PLAYER %d", seat + 1);
        game.players[seat].isComputer = 0;
    }
    game.playerCount = kSeats;
    game.options[PlaySound] = 0;
    game.options[ShowTurns] = 1;
    game.screen = Screen::Board;
    NewGame(true);
    PlayerRecord& player = game.players[0];
    WideCopy(player.name, kNameLength, u"ABCDEFGHIJKLM");
    constexpr int32_t kValues[kCategories] = {4, 8, 12, 16, 20, 24, 28, 27, 25, 30, 40, 150, 29};
    for (int category = 0; category < kCategories; ++category) {
        for (int c = 0; c < kColumns; ++c) player.score[category][c] = kValues[category];
    }
    player.score[Chance][0] = player.score[FullHouse][1] = player.score[Sixes][2] = kEmptyCell;
    const int32_t dice[kDice] = {5, 5, 5, 4, 4};
    for (int die = 0; die < kDice; ++die) {
        game.dice[die] = dice[die];
        game.held[die] = die < 3;
    }
    game.turnCount = 297;
    game.rollsLeft = 1;
    game.menuOpen = 1;
    game.menuHover = 4;
}

// The frame as it stands, against the floor of two block copies: timed as the
// floor is, the best of several batches, so that other work on shared cores
// weighs on neither side of the ratio.
void TimeFramesAgainstTheFloor(benchmark::State& state) {
    Floor floor;
    const double floorNs = floor.Measure();
    RunFrame();
    double frameNs = 1e18;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < 100; ++i) RunFrame();
        frameNs = std::min(frameNs, Nanoseconds(Clock::now() - start) / 100);
    }
    state.counters["copies_ns"] = floorNs;
    state.counters["x_copies"] = frameNs / floorNs;
}

void BM_BoardFrame(benchmark::State& state) {
    SetUpBusiestBoard();
    TimeFramesAgainstTheFloor(state);
    harness::StopProgram();
}
BENCHMARK(BM_BoardFrame);

// The Statistics screen (figures, a line of twenty totals, twelve bars) and the
// Review (three decisions of ten small dice each), timed as the board frame is.
void BM_HistoryScreenFrame(benchmark::State& state) {
    harness::StartProgram();
    game.screen = Screen::HighScores;
    ShowStatistics(harness::SampleStatistics());
    if (state.range(0) == 1) ShowReview(harness::SampleGameRecord(), harness::SampleGameReview());
    TimeFramesAgainstTheFloor(state);
    harness::StopProgram();
}
BENCHMARK(BM_HistoryScreenFrame)->Arg(0)->Arg(1);

// Every bitmap start-up decodes (the board and every row of the asset table in
// shell/startup.cpp) into a surface in the display's format, and freed again.
void BM_DecodeEveryBitmap(benchmark::State& state) {
    harness::StartProgram();
    std::vector<int> ids;
    for (int id = 104; id < 200; ++id) {  // 101, the icon, is not decoded into a surface
        BitmapHandle bitmap = LoadBitmap(id);
        if (bitmap) ids.push_back(id);
        DeleteBitmap(bitmap);
    }
    int64_t pixels = 0;
    for (auto _ : state) {
        for (int id : ids) {
            BitmapHandle bitmap = LoadBitmap(id);
            Surface* surface = LoadSurface(backBuffer, bitmap);
            DeleteBitmap(bitmap);
            pixels += static_cast<int64_t>(surface->width) * surface->height;
            FreeSurface(surface);
        }
    }
    state.counters["bitmaps"] = static_cast<double>(ids.size());
    state.counters["pixels_per_s"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
    harness::StopProgram();
}
BENCHMARK(BM_DecodeEveryBitmap)->Unit(benchmark::kMicrosecond);

// A whole game of eight computer players, every frame drawn and presented, with
// the roll animation off. Each iteration starts from another clock, so other dice.
void BM_WholeGameEightComputers(benchmark::State& state) {
    harness::StartProgram();
    uint32_t clock = 1;
    int64_t frames = 0;
    for (auto _ : state) {
        harness::SetClock(clock += 7919);
        harness::StartComputerGame(kSeats);
        const int64_t taken = harness::PlayToTheEnd();
        if (taken < 0) {
            state.SkipWithError("the game did not end");
            break;
        }
        frames += taken;
    }
    state.counters["frames_per_game"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    harness::StopProgram();
}
BENCHMARK(BM_WholeGameEightComputers)->Unit(benchmark::kMillisecond);

// A computer player's decision point: its card, the dice as the last roll left
// them, and what the evaluation made of them.
struct Position {
    PlayerRecord player;
    int32_t dice[kDice];
    int32_t potential[kCategories];
    int32_t faceCounts[6];
    int32_t cpuWanted[kCategories];
    int32_t cpuHoldsChosen;
    int32_t cpuRollsLeft;

    void Restore() const {
        game.players[0] = player;
        std::memcpy(game.dice, dice, sizeof dice);
        std::memcpy(game.potential, potential, sizeof potential);
        std::memcpy(game.faceCounts, faceCounts, sizeof faceCounts);
        std::memcpy(game.cpuWanted, cpuWanted, sizeof cpuWanted);
        std::memset(game.held, 0, sizeof game.held);
        game.cpuHoldsChosen = cpuHoldsChosen;
        game.cpuRollsLeft = cpuRollsLeft;
        game.cpuTurn = 1;
    }
};

// Cards part filled with scores the dice could give, random dice; the same
// positions every run.
std::vector<Position> MakePositions() {
    harness::StartProgram();
    harness::StartComputerGame(1);
    std::mt19937 random(20260);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<Position> positions;
    for (int i = 0; i < 256; ++i) {
        PlayerRecord& player = game.players[0];
        const int filled = below(39);
        for (int category = 0; category < kCategories; ++category) {
            for (int c = 0; c < kColumns; ++c) player.score[category][c] = kEmptyCell;
        }
        for (int k = 0; k < filled; ++k) {
            const int category = below(kCategories - 1);  // Chance left empty: the final choice always fits
            player.score[category][below(kColumns)] = category <= Sixes ? (category + 1) * below(4) : 0;
        }
        for (int32_t& die : game.dice) die = below(6);
        game.rolling = 0;
        EvaluateScoreCard(-1);
        CountFaces();
        Position p{};
        p.player = player;
        std::memcpy(p.dice, game.dice, sizeof p.dice);
        std::memcpy(p.potential, game.potential, sizeof p.potential);
        std::memcpy(p.faceCounts, game.faceCounts, sizeof p.faceCounts);
        for (int32_t& wanted : p.cpuWanted) wanted = below(4) == 0;
        p.cpuHoldsChosen = below(3) == 0;
        p.cpuRollsLeft = 1 + below(2);
        positions.push_back(p);
    }
    return positions;
}

// The hold decision after the first or second roll. Restoring the position is
// part of each iteration (a few hundred bytes copied).
void BM_ChooseCpuHolds(benchmark::State& state) {
    const std::vector<Position> positions = MakePositions();
    size_t i = 0;
    for (auto _ : state) {
        positions[i++ % positions.size()].Restore();
        ChooseCpuHolds();
        benchmark::DoNotOptimize(game.held);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    harness::StopProgram();
}
BENCHMARK(BM_ChooseCpuHolds);

// The cell choice: argument 0 after a roll (only an outstanding roll is scored),
// 1 the final choice after the third roll, which always fills a cell.
void BM_ChooseCpuCategory(benchmark::State& state) {
    const std::vector<Position> positions = MakePositions();
    const bool finalChoice = state.range(0) == 1;
    size_t i = 0;
    for (auto _ : state) {
        positions[i++ % positions.size()].Restore();
        ChooseCpuCategory(finalChoice);
        benchmark::DoNotOptimize(game.players[0]);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    harness::StopProgram();
}
BENCHMARK(BM_ChooseCpuCategory)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
