// High scores: the ten best grand totals, best first, entered at the end of
// every game and cleared to a credits list.
#pragma once

// Offers every seat of the finished game to the table, in seat order, and saves it.
void EnterHighScores();
// Fills the table with the credits list and saves it.
void ClearHighScores();
