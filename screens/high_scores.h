// High scores: the ten best grand totals, best first, entered at the end of
// every game and cleared to a credits list.
#pragma once

// Offers every seat of the finished game to the table, in seat order, and saves it.
void EnterHighScores();
// Fills the table with the credits list and saves it.
void ClearHighScores();

// The High Scores panel over the board: the table with OK and Clear.
void DrawHighScores();
// The OK and Clear looks; true when the press hit one of them.
bool HighScoresPress(int x, int y);
// Takes every release while the panel is up.
void HighScoresRelease(int x, int y);
