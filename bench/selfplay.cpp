// bolvane_selfplay: plays N whole games of computer players through the real
// frame ticks, headless with the roll animation off, and prints the mean,
// median, minimum and maximum grand total of every seat for each seat count.
//
//   bolvane_selfplay N [seats] [--whole-screen] [--clock MS]
//
// seats is one count (1 to 8) or a range such as 1-8 (the default). The games
// run on a one-pixel screen, where the frame takes the same steps with the
// drawing clipped away; --whole-screen draws every frame in full instead.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/headless_game.h"
#include "game/game_state.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: bolvane_selfplay N [seats|low-high] [--whole-screen] [--clock MS]\n");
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
    uint32_t clock = 0;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--whole-screen") == 0) {
            wholeScreen = true;
        } else if (std::strcmp(argv[i], "--clock") == 0 && i + 1 < argc) {
            clock = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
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

    if (!bench::StartProgram(wholeScreen ? bench::kWholeScreen : bench::kOnePixel)) {
        std::fprintf(stderr, "bolvane_selfplay: the program did not start\n");
        return 1;
    }
    bench::SetClock(clock);
    std::printf("%ld games per seat count, %s screen, clock from %u ms\n", games,
                wholeScreen ? "whole" : "one-pixel", clock);
    std::printf("%5s %8s %9s %8s %7s %7s %10s\n", "seats", "games", "mean", "median", "min", "max", "ticks/game");
    for (int seats = low; seats <= high; ++seats) {
        std::vector<int32_t> totals;
        totals.reserve(static_cast<size_t>(games) * seats);
        int64_t ticks = 0;
        for (long g = 0; g < games; ++g) {
            bench::StartComputerGame(seats);
            const int64_t taken = bench::PlayToTheEnd();
            if (taken < 0) {
                std::fprintf(stderr, "bolvane_selfplay: a game of %d did not end\n", seats);
                return 1;
            }
            ticks += taken;
            const std::vector<int32_t> seatTotals = bench::GrandTotals();
            totals.insert(totals.end(), seatTotals.begin(), seatTotals.end());
        }
        std::sort(totals.begin(), totals.end());
        double sum = 0;
        for (int32_t t : totals) sum += t;
        const size_t n = totals.size();
        const double median = n % 2 ? totals[n / 2] : (totals[n / 2 - 1] + totals[n / 2]) / 2.0;
        std::printf("%5d %8ld %9.1f %8.1f %7d %7d %10.0f\n", seats, games, sum / static_cast<double>(n), median,
                    totals.front(), totals.back(), static_cast<double>(ticks) / static_cast<double>(games));
        std::fflush(stdout);
    }
    bench::StopProgram();
    return 0;
}
