/*
 * Works backward from a full column to an empty one, finding the points a single column is still
 * expected to earn when each turn's three rolls are played for it alone as well as possible. Solve
 * fills a table by set of filled cells and upper sum, and each state reads only states with one
 * more cell filled. AddUpper and BonusFor hold the upper section's rules that it applies to each
 * write.
 */
#include "cpu/column_values.h"

#include <algorithm>
#include <vector>

#include "cpu/dice_sets.h"
#include "game/game_state.h"
#include "game/scoring.h"

namespace column_values {
namespace {

// The full column's row is never solved: its 0 is the true value, since the bonus is credited with
// the write that earns it.
constexpr int kFull = kFilledSets - 1;
constexpr int kUpperMask = (1 << 6) - 1;

}  // namespace

// Unreachable states (an upper sum the filled upper cells cannot make) stay 0.
std::vector<double> Solve() {
    std::vector<double> solved(static_cast<size_t>(kFilledSets) * kUpperSums, 0.0);
    std::vector<double>* table = &solved;
    const dice_sets::Tables& t = dice_sets::Get();

    bool reachable[kUpperMask + 1][kUpperSums] = {};
    for (int upper = 0; upper <= kUpperMask; ++upper) {
        reachable[upper][0] = true;
        for (int face = 0; face < 6; ++face) {
            if (!(upper >> face & 1)) continue;
            bool next[kUpperSums] = {};
            for (int sum = 0; sum < kUpperSums; ++sum) {
                if (!reachable[upper][sum]) continue;
                for (int n = 0; n <= kDice; ++n) next[AddUpper(sum, n * (face + 1))] = true;
            }
            // Replaces the old sums instead of merging them: a filled face adds exactly one count,
            // and n = 0 carries the old sum over.
            std::copy(next, next + kUpperSums, reachable[upper]);
        }
    }

    double value[dice_sets::kKeeps];
    double best[dice_sets::kKeeps];
    // Points plus what the column is worth after writing them: for the lower
    // cells one figure per cell, for the upper cells one per count of the face.
    double after[kCategories][kDice + 1];
    // Filling a cell sets a bit, so the state after a write has a larger number and is already
    // solved when counting down.
    for (int filled = kFull - 1; filled >= 0; --filled) {
        int empty[kCategories], emptyCount = 0;
        for (int category = 0; category < kCategories; ++category) {
            if (!(filled >> category & 1)) empty[emptyCount++] = category;
        }
        for (int sum = 0; sum < kUpperSums; ++sum) {
            // A write from a reachable state leads to a reachable one, so the zeros left here are
            // never read as values.
            if (!reachable[filled & kUpperMask][sum]) continue;
            for (int i = 0; i < emptyCount; ++i) {
                const int category = empty[i];
                const double* next = &(*table)[static_cast<size_t>(filled | 1 << category) * kUpperSums];
                if (category <= Sixes) {
                    for (int n = 0; n <= kDice; ++n) {
                        const int points = n * (category + 1);
                        after[category][n] = points + BonusFor(sum, points) + next[AddUpper(sum, points)];
                    }
                } else {
                    after[category][0] = next[sum];
                }
            }
            // The last roll: the best cell for each roll.
            for (int r = 0; r < dice_sets::kRolls; ++r) {
                const dice_sets::Keep& roll = t.keeps[t.rollKeep[r]];
                double top = -1e300;
                for (int i = 0; i < emptyCount; ++i) {
                    const int category = empty[i];
                    const double v = category <= Sixes ? after[category][roll.counts[category]]
                                                       : t.rollScore[r][category] + after[category][0];
                    top = std::max(top, v);
                }
                value[t.rollKeep[r]] = top;
            }
            // Two rerolls: expected value of each keep, then the best keep in each roll.
            for (int stage = 0; stage < 2; ++stage) {
                // Adding a die must lead to a higher index, with full rolls last, so counting down
                // finds all six outcomes ready to average.
                for (int k = dice_sets::kKeeps - dice_sets::kRolls - 1; k >= 0; --k) {
                    const int16_t* add = t.keeps[k].add;
                    value[k] = (value[add[0]] + value[add[1]] + value[add[2]] + value[add[3]] + value[add[4]] +
                                value[add[5]]) / 6.0;
                }
                // Goes upward because best[k] builds on the keeps with one die fewer. It covers k
                // itself too, so holding all the dice competes with rerolling.
                for (int k = 0; k < dice_sets::kKeeps; ++k) {
                    double top = value[k];
                    for (int face = 0; face < 6; ++face) {
                        const int smaller = t.keeps[k].drop[face];
                        if (smaller >= 0) top = std::max(top, best[smaller]);
                    }
                    best[k] = top;
                }
                // Only full rolls are carried over: they now hold their worth with one more reroll
                // left, and the next pass recomputes the smaller keeps from them.
                for (int r = 0; r < dice_sets::kRolls; ++r) value[t.rollKeep[r]] = best[t.rollKeep[r]];
            }
            // The first roll, from no dice kept.
            for (int k = dice_sets::kKeeps - dice_sets::kRolls - 1; k >= 0; --k) {
                const int16_t* add = t.keeps[k].add;
                value[k] = (value[add[0]] + value[add[1]] + value[add[2]] + value[add[3]] + value[add[4]] +
                            value[add[5]]) / 6.0;
            }
            (*table)[static_cast<size_t>(filled) * kUpperSums + sum] = value[0];
        }
    }
    return solved;
}

// Sums past the target are worth the same, so they share the last entry and the index stays inside
// the row.
int AddUpper(int upperSum, int points) { return std::min(upperSum + points, kUpperBonusTarget); }

// Takes the sum before the write and pays only on the crossing: with a target of 63, 60 plus 6
// pays, and the stored 63 never pays again.
int BonusFor(int upperSum, int points) {
    return upperSum < kUpperBonusTarget && upperSum + points >= kUpperBonusTarget ? kUpperBonus : 0;
}

}  // namespace column_values
