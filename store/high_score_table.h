// The high-score table entered and cleared, and saved as it changes: the
// table's rules (game/high_scores.h) with the store's saves.
#pragma once

// Offers every seat of the finished game to the table, in seat order, and saves it.
void EnterHighScores();
// Fills the table with the credits list and saves it.
void ClearHighScores();
// Every tick: ends the game once the last seat's card is full, and enters the
// finished game into the high-score table once.
void CheckGameEnd();
