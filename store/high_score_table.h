// The high-score table entered and cleared, and saved as it changes: the
// table's rules (game/high_scores.h) with the store's saves.
#pragma once

#include <cstdint>

// Offers every seat of the finished game to the table, in seat order, and
// saves it. Returns the seats in the table once the whole game is entered
// (bit i for seat i).
uint32_t EnterHighScores();
// Fills the table with the credits list and saves it.
void ClearHighScores();
// Every tick: ends the game once the last seat's card is full, enters the
// finished game into the high-score table once and puts up its result.
void CheckGameEnd();
