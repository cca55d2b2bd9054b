// Fits the strong engine's whole-card correction (cpu/card_values.h) and
// writes its weights as a source file:
//
//   bolvane_fit_card_values GAMES ROUNDS OUT_FILE [SEED [RIDGE]]
//
// A round plays GAMES one-player games of three columns with the engine as the
// weights stand (round 0: each column on its own) and keeps the card of every
// turn's end. Then, from one turn left up to 38, it fits the weights of n turns
// left to the cards with n turns left: the target for a card is what the search
// expects of the next turn from it (every roll, keep and cell, exactly), valued
// with the weights of n - 1 turns left just fitted, less the columns' table
// values. It is the backward induction of the column table, the whole card
// approximated by a linear function on the cards play reaches; no dice's luck
// enters the targets. Later rounds fit again on the cards of every round so far,
// adding those the fitted engine reaches: the weights then know the cards their
// own play leads to, and a card few games reached does not steer the engine
// alone. Each round prints the mean of its games, the strength of the weights
// fitted before it; the last round only plays, and the weights that played
// best are written.
//
// The games roll their own dice from SEED (game g from its own generator, the
// same games every round) and score by the computer's rules (no later-Quintaro
// bonus), so a run makes the same file every time. They are the engine's
// search move by move, without the program's turn steps, which only pace it.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "cpu/card_values.h"
#include "cpu/column_values.h"
#include "cpu/dice_sets.h"
#include "cpu/strong_player.h"
#include "game/game_state.h"
#include "game/scoring.h"

namespace {

using card_values::kFeatures;
using card_values::kTimeBins;

constexpr int kTurns = kCategories * kColumns;
// Ridge regression: a feature few cards show keeps a weight near 0. With too
// little (0.03) the fit extrapolates to cards play never reached, the search
// seeks out the ones it overvalues and the next fit builds on them: it diverges.
// More (1, 10) costs strength.
double ridge = 0.1;

// What the engine writes for these dice: the category's score, with the joker's
// values for five of a kind as the engine counts them.
int Points(const PlayerRecord& player, const int32_t dice[kDice], int category) {
    uint8_t counts[6] = {};
    for (int die = 0; die < kDice; ++die) ++counts[dice[die]];
    int points = dice_sets::CategoryScore(category, counts);
    if (counts[dice[0]] == kDice) {
        bool joker = true, filled = false;
        for (int c = 0; c < kColumns; ++c) {
            joker = joker && player.score[Quintaro][c] >= kQuintaroScore;
            filled = filled || player.score[dice[0]][c] != kEmptyCell;
        }
        if (joker && filled) {
            if (category == FullHouse) points = kFullHouseScore;
            if (category == SmallStraight) points = kSmallStraightScore;
            if (category == LargeStraight) points = kLargeStraightScore;
        }
    }
    return points;
}

// One game with the strong engine; keeps the card at each turn's end by the
// turns left then.
int PlayGame(uint64_t seed, std::vector<PlayerRecord> cards[kTurns]) {
    std::mt19937_64 dice(seed);
    PlayerRecord player{};
    for (auto& row : player.score) {
        for (int32_t& cell : row) cell = kEmptyCell;
    }
    player.isComputer = 1;
    for (int turn = 0; turn < kTurns; ++turn) {
        int32_t faces[kDice];
        for (int32_t& face : faces) face = static_cast<int32_t>(dice() % 6);
        for (int rollsLeft = 2;; --rollsLeft) {
            const StrongMove move = StrongBestMove(player, faces, rollsLeft, false);
            if (rollsLeft == 0 || move.scoreNow) {
                player.score[move.category][move.column] = Points(player, faces, move.category);
                break;
            }
            for (int die = 0; die < kDice; ++die) {
                if (!move.held[die]) faces[die] = static_cast<int32_t>(dice() % 6);
            }
        }
        cards[kTurns - 1 - turn].push_back(player);
    }
    return GrandTotal(player);
}

// Solves (a + ridge) w = b by Cholesky; a is symmetric and positive semi-definite.
std::vector<double> Solve(std::vector<double> a, std::vector<double> b) {
    const int n = kFeatures;
    for (int i = 0; i < n; ++i) a[i * n + i] += ridge;
    for (int j = 0; j < n; ++j) {
        double d = a[j * n + j];
        for (int k = 0; k < j; ++k) d -= a[j * n + k] * a[j * n + k];
        d = std::sqrt(d);
        a[j * n + j] = d;
        for (int i = j + 1; i < n; ++i) {
            double s = a[i * n + j];
            for (int k = 0; k < j; ++k) s -= a[i * n + k] * a[j * n + k];
            a[i * n + j] = s / d;
        }
    }
    for (int i = 0; i < n; ++i) {
        double s = b[i];
        for (int k = 0; k < i; ++k) s -= a[i * n + k] * b[k];
        b[i] = s / a[i * n + i];
    }
    for (int i = n - 1; i >= 0; --i) {
        double s = b[i];
        for (int k = i + 1; k < n; ++k) s -= a[k * n + i] * b[k];
        b[i] = s / a[i * n + i];
    }
    return b;
}

// Fits the weights of each count of turns left in turn, from one up.
void Fit(const std::vector<PlayerRecord> cards[kTurns], std::vector<float>& weights) {
    card_values::SetWholeCard(true);
    card_values::SetWeights(weights.data());
    for (int left = 1; left < kTurns; ++left) {
        const int bin = left - 1;
        std::vector<double> a(static_cast<size_t>(kFeatures) * kFeatures), b(kFeatures);
        double f[kFeatures];
        long samples = 0;
        for (const PlayerRecord& card : cards[left]) {
            const card_values::Card seen = card_values::CardOf(card, kColumns);
            if (card_values::Features(seen, f) != bin) continue;
            // The turn's gain counts from this card's own correction, whatever it is now.
            const double target = StrongTurnValue(card) + card_values::Correction(seen);
            for (int i = 0; i < kFeatures; ++i) {
                if (f[i] == 0) continue;
                b[i] += f[i] * target;
                for (int j = 0; j < kFeatures; ++j) a[i * kFeatures + j] += f[i] * f[j];
            }
            ++samples;
        }
        if (!samples) continue;
        const std::vector<double> w = Solve(a, b);
        for (int i = 0; i < kFeatures; ++i) weights[static_cast<size_t>(bin * kFeatures + i)] = static_cast<float>(w[i]);
    }
}

// What the weights make of a whole game: the columns' values of an empty card
// and the correction after its first turn, as the search expects it.
double EmptyCardValue() {
    PlayerRecord empty{};
    for (auto& row : empty.score) {
        for (int32_t& cell : row) cell = kEmptyCell;
    }
    const card_values::Card card = card_values::CardOf(empty, kColumns);
    return 6 * column_values::Value(0, 0) + StrongTurnValue(empty) + card_values::Correction(card);
}

bool Write(const char* path, const std::vector<float>& weights, long games, int rounds, unsigned long seed) {
    std::FILE* out = std::fopen(path, "w");
    if (!out) return false;
    std::fprintf(out,
                 "// The strong engine's whole-card weights (cpu/card_values.h), made by\n"
                 "//   bolvane_fit_card_values %ld %d cpu/card_weights_data.cpp %lu %g\n"
                 "// Do not edit: run that again after changing the features.\n"
                 "#include \"cpu/card_values.h\"\n\n"
                 "const float bolvane_card_weights[card_values::kTimeBins * card_values::kFeatures] = {\n",
                 games, rounds, seed, ridge);
    for (int bin = 0; bin < kTimeBins; ++bin) {
        std::fprintf(out, "    // %d turns left\n", bin + 1);
        for (int i = 0; i < kFeatures; ++i) {
            std::fprintf(out, "%s%.9g,%s", i % 6 ? " " : "    ", static_cast<double>(weights[bin * kFeatures + i]),
                         i % 6 == 5 || i == kFeatures - 1 ? "\n" : "");
        }
    }
    std::fprintf(out, "};\n");
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 6) {
        std::fprintf(stderr, "usage: bolvane_fit_card_values GAMES ROUNDS OUT_FILE [SEED [RIDGE]]\n");
        return 2;
    }
    const long games = std::strtol(argv[1], nullptr, 10);
    const int rounds = static_cast<int>(std::strtol(argv[2], nullptr, 10));
    const unsigned long seed = argc >= 5 ? std::strtoul(argv[4], nullptr, 10) : 26;
    if (argc >= 6) ridge = std::strtod(argv[5], nullptr);
    if (games < 1 || rounds < 1) {
        std::fprintf(stderr, "bolvane_fit_card_values: GAMES and ROUNDS must be positive\n");
        return 2;
    }
    game.columnCount = kColumns;
    std::vector<float> weights(static_cast<size_t>(kTimeBins) * kFeatures, 0.0f), best;
    double bestMean = 0;
    std::vector<PlayerRecord> cards[kTurns];
    for (int round = 0; round < rounds; ++round) {
        card_values::SetWholeCard(round > 0);
        card_values::SetWeights(weights.data());
        const auto start = std::chrono::steady_clock::now();
        double sum = 0, squares = 0;
        for (long g = 0; g < games; ++g) {
            const double total = PlayGame(seed * 1000003u + static_cast<uint64_t>(g), cards);
            sum += total;
            squares += total * total;
        }
        const double mean = sum / static_cast<double>(games);
        const double se = std::sqrt((squares / static_cast<double>(games) - mean * mean) / static_cast<double>(games));
        if (round > 0 && mean > bestMean) {
            bestMean = mean;
            best = weights;
        }
        std::printf("round %d (%s): mean %.1f (se %.1f) over %ld games", round,
                    round ? "the weights fitted before" : "columns apart", mean, se, games);
        if (round < rounds - 1) {
            Fit(cards, weights);
            std::printf("; fitted on %zu cards, an empty card now expects %.1f", cards[1].size() * kTurns,
                        EmptyCardValue());
        }
        std::printf(", %.0f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        std::fflush(stdout);
    }
    card_values::SetWeights(nullptr);
    if (best.empty()) {
        std::fprintf(stderr, "bolvane_fit_card_values: no fitted weights were played; ROUNDS must be 2 or more\n");
        return 2;
    }
    if (!Write(argv[3], best, games, rounds, seed)) {
        std::fprintf(stderr, "bolvane_fit_card_values: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
