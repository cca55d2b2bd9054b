// The Score Board: every player's category sums and grand total on one screen.
#pragma once
#include "game/game_state.h"
#include "screens/button.h"

// OK, drawn from its top-left corner.
constexpr HitRect kScoreBoardOk = kCornerOk;

// The OK look; true when the press hit it.
bool ScoreBoardPress(int x, int y);
// Takes every release while the screen is up.
void ScoreBoardRelease(int x, int y);
void DrawScoreBoard(const GameState& g);
