// What one column of the card is still worth: the expected points its empty
// cells and upper bonus will bring under the single-column game's best play
// (one turn per empty cell; no later-Quintaro bonus and no joker). Found by
// backward induction over every set of filled cells and every upper sum capped
// at 63. It takes a few seconds, too long for the first turn of a game, so the
// build runs it once (tools/make_column_table.cpp) and links the figures in.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace column_values {

constexpr int kFilledSets = 1 << 13;  // bit c set: category c's cell is filled
constexpr int kUpperSums = 64;        // the upper section's sum, 63 standing for 63 or more

// Expected further points of a column with these filled cells and upper sum
// (taken as 63 when above), from the built-in table. The bonus of 35 counts
// here until it is earned.
double Value(int filled, int upperSum);
// The built-in table's size in memory.
size_t TableBytes();

// Works the whole table out: kFilledSets x kUpperSums values, filled set major.
std::vector<double> Solve();

// The upper sum after adding points to it, capped at 63, and the bonus earned by doing so.
int AddUpper(int upperSum, int points);
int BonusFor(int upperSum, int points);

}  // namespace column_values

// The built-in table as floats, in Solve's order (cpu/column_table_data.cpp).
extern "C" const float bolvane_column_table[];
extern "C" const float bolvane_column_table_end[];
