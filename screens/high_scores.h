// The High Scores panel over the board: the table (game/high_scores.h) with OK
// and Clear.
#pragma once
#include "game/game_state.h"
#include "screens/hit.h"

// OK and Clear; both are drawn 3 pixels above their hit boxes, at y 252.
constexpr HitRect kHighScoresOk{175, 220, 255, 275};
constexpr HitRect kHighScoresClear{16, 61, 255, 275};

// The High Scores panel over the board: the table with OK and Clear.
void DrawHighScores(const GameState& g);
// The OK and Clear looks; true when the press hit one of them.
bool HighScoresPress(int x, int y);
// Takes every release while the panel is up.
void HighScoresRelease(int x, int y);
