// The result of a game just ended, over the top of the board: Game Over, then
// one line a seat, best first, with its place, name, total and whether it
// entered the high scores. The card's Bonus and Total rows stay in sight below.
#pragma once
#include "game/game_state.h"
#include "screens/hit.h"

// The panel, from the top of the screen down to just above the card's Bonus row.
constexpr HitRect kResultPanel{0, 239, 0, 129};
// Where the Game Over pictures shake, on the panel's head; the same place
// before any game and after the result is put away.
constexpr int kGameOverX = 45, kGameOverY = 4;

// "REVIEW" in the panel's top right corner, beside Game Over, when a person
// played: the review of the game just ended (R, or a tap on it).
constexpr HitRect kResultReview{187, 239, 0, 24};
bool ResultOffersReview(const GameState& g);
// Opens the Review screen on the game just ended, when the history holds it
// (its end may still wait to be saved behind another program's lock); its OK
// comes back to the result.
void ReviewResult();

void DrawResult(const GameState& g);
// Puts the result away and asks whether to play again with the same players:
// a tap on the result, or Enter, Space or Esc. Below it the finished board
// stays as it was: SB and MENU work, the rest takes no taps.
void DismissResult();
