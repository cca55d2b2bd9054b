// The high-score table's rules: the ten best grand totals, best first, entered
// at the end of every game and cleared to a credits list. Saving the table is
// the store's (store/high_score_table.h); drawing and taps are the High Scores
// panel's (screens/high_scores.h).
#pragma once

#include <cstdint>

// Offers every seat of the finished game to the table, in seat order, and
// marks the game entered. Returns the seats (bit i for seat i) whose totals are
// in the table afterwards: a later seat of the same game can push an earlier
// one out again.
uint32_t RankFinishedGame();
// Fills the table with the credits list.
void FillHighScoresWithCredits();
