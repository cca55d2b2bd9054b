// The result of a game just ended: the places, best first, and who entered
// the high-score table. The board shows it (screens/result.h), the narrator
// says it.
#pragma once
#include "game/game_state.h"

// Ranks the seats of the game just ended into game.result, with the seats
// that entered the high-score table (bit i for seat i), and puts the result up.
void ShowResult(uint32_t enteredHighScores);
