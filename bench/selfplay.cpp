// bolvane_selfplay: plays N whole games of computer players through the real
// frame ticks, headless with the roll animation off, and prints the mean (with
// its standard error), median, minimum and maximum grand total of every seat for
// each seat count.
//
//   bolvane_selfplay N [seats] [--whole-screen] [--seed S] [--fast] [--strong | --columns | --duel | --duel-columns]
//
// --fast plays without frames (bench/fast_game.h): the computer's turn steps tick
// by tick, waits included, through the real rolling and scoring, the drawing left
// out; the games come out exactly as the paced ones. --strong seats the strong
// engine in every seat, by switching on the game's "Strong computer players"
// option (paced, or without frames with --fast); --duel plays N two-seat games
// of the strong engine against the ladder, the strong engine taking seat 1 and
// seat 2 by turns, and prints its win rate (a tie counts half). The duel plays
// without frames, since the option picks one engine for every seat.
// --columns seats the strong engine as it was before it valued the whole card
// (each column on its own, cpu/card_values.h); --duel-columns plays the duel of
// the strong engine against that one.
// --seed S seeds the game's generator once (1 unless given), so a run replays
// exactly. --fair-dice is accepted and does nothing: the game's dice are fair now,
// in every mode.
//
// seats is one count (1 to 8) or a range such as 1-8 (the default). The games
// tick through the frame's update pass alone, the picture left out;
// --whole-screen draws every frame in full instead.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/fast_game.h"
#include "cpu/card_values.h"
#include "harness/harness.h"
#include "game/game_state.h"
#include "platform/clock.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: bolvane_selfplay N [seats|low-high] [--whole-screen] [--seed S] [--fast] [--strong | "
                 "--columns | --duel | --duel-columns]\n");
    return 2;
}

bool ParseSeats(const char* text, int* low, int* high) {
    char* end = nullptr;
    *low = static_cast<int>(std::strtol(text, &end, 10));
    *high = *low;
    if (*end == '-') *high = static_cast<int>(std::strtol(end + 1, &end, 10));
    return *end == 0 && *low >= 1 && *high <= kSeats && *low <= *high;
}

}  // namespace

int main(int argc, char** argv) {
    long games = 0;
    int low = 1, high = kSeats;
    bool wholeScreen = false;
    bool fast = false, duel = false;
    bench::Engine engines[kSeats] = {};
    bench::Engine rival = bench::Engine::Ladder;
    uint64_t seed = 1;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--whole-screen") == 0) {
            wholeScreen = true;
        } else if (std::strcmp(argv[i], "--fair-dice") == 0) {
            // kept for one release, for the commands in old notes
        } else if (std::strcmp(argv[i], "--fast") == 0) {
            fast = true;
        } else if (std::strcmp(argv[i], "--strong") == 0) {
            for (bench::Engine& engine : engines) engine = bench::Engine::Strong;
        } else if (std::strcmp(argv[i], "--columns") == 0) {
            for (bench::Engine& engine : engines) engine = bench::Engine::StrongColumns;
        } else if (std::strcmp(argv[i], "--duel") == 0 || std::strcmp(argv[i], "--duel-columns") == 0) {
            fast = duel = true;
            low = high = 2;
            if (std::strcmp(argv[i], "--duel-columns") == 0) rival = bench::Engine::StrongColumns;
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (positional == 0) {
            games = std::strtol(argv[i], nullptr, 10);
            ++positional;
        } else if (positional == 1 && ParseSeats(argv[i], &low, &high)) {
            ++positional;
        } else {
            return Usage();
        }
    }
    if (games < 1) return Usage();

    if (!harness::StartProgram()) {
        std::fprintf(stderr, "bolvane_selfplay: the program did not start\n");
        return 1;
    }
    SeedRandom(seed);
    std::printf("%ld games per seat count, %s, seed %llu, %s\n", games,
                fast ? "no frames" : wholeScreen ? "whole screen" : "frames not drawn",
                static_cast<unsigned long long>(seed),
                duel ? rival == bench::Engine::Ladder ? "strong engine against the ladder"
                                                      : "strong engine against itself valuing columns apart"
                : engines[0] == bench::Engine::Strong        ? "strong engine"
                : engines[0] == bench::Engine::StrongColumns ? "strong engine valuing columns apart"
                                                              : "ladder");
    std::printf("%5s %8s %9s %6s %8s %7s %7s %10s\n", "seats", "games", "mean", "se", "median", "min", "max",
                "ticks/game");
    double duelPoints = 0, strongSum = 0, ladderSum = 0;
    for (int seats = low; seats <= high; ++seats) {
        std::vector<int32_t> totals;
        totals.reserve(static_cast<size_t>(games) * seats);
        int64_t ticks = 0;
        for (long g = 0; g < games; ++g) {
            harness::StartComputerGame(seats);
            game.options[StrongPlayers] = engines[0] != bench::Engine::Ladder ? 1 : 0;
            card_values::SetWholeCard(engines[0] != bench::Engine::StrongColumns);
            const int strongSeat = static_cast<int>(g % 2);
            if (duel) {
                engines[strongSeat] = bench::Engine::Strong;
                engines[1 - strongSeat] = rival;
            }
            const int64_t taken = fast ? bench::PlayFast(engines) : harness::PlayToTheEnd(1000000, wholeScreen);
            if (taken < 0) {
                std::fprintf(stderr, "bolvane_selfplay: a game of %d did not end\n", seats);
                return 1;
            }
            ticks += taken;
            const std::vector<int32_t> seatTotals = harness::GrandTotals();
            totals.insert(totals.end(), seatTotals.begin(), seatTotals.end());
            if (duel) {
                const int32_t strong = seatTotals[strongSeat], ladder = seatTotals[1 - strongSeat];
                duelPoints += strong > ladder ? 1.0 : strong == ladder ? 0.5 : 0.0;
                strongSum += strong;
                ladderSum += ladder;
            }
        }
        std::sort(totals.begin(), totals.end());
        double sum = 0, squares = 0;
        for (int32_t t : totals) sum += t;
        const size_t n = totals.size();
        const double mean = sum / static_cast<double>(n);
        for (int32_t t : totals) squares += (t - mean) * (t - mean);
        const double se = n > 1 ? std::sqrt(squares / static_cast<double>(n - 1) / static_cast<double>(n)) : 0.0;
        const double median = n % 2 ? totals[n / 2] : (totals[n / 2 - 1] + totals[n / 2]) / 2.0;
        std::printf("%5d %8ld %9.1f %6.1f %8.1f %7d %7d %10.0f\n", seats, games, mean, se, median, totals.front(),
                    totals.back(), static_cast<double>(ticks) / static_cast<double>(games));
        if (duel) {
            const double rate = duelPoints / static_cast<double>(games);
            std::printf("strong engine: mean %.1f, %s: mean %.1f; strong engine wins %.2f%% (se %.2f%%)\n",
                        strongSum / static_cast<double>(games),
                        rival == bench::Engine::Ladder ? "ladder" : "columns apart", ladderSum / static_cast<double>(games), 100 * rate,
                        100 * std::sqrt(rate * (1 - rate) / static_cast<double>(games)));
        }
        std::fflush(stdout);
    }
    harness::StopProgram();
    return 0;
}
