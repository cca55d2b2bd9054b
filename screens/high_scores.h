// The High Scores panel over the board: the table (game/high_scores.h) with OK
// and Clear.
#pragma once
#include "game/game_state.h"
#include "screens/hit.h"

// OK, Clear and Stats; all are drawn 3 pixels above their hit boxes, at y 252.
constexpr HitRect kHighScoresOk{175, 220, 255, 275};
constexpr HitRect kHighScoresClear{16, 61, 255, 275};
// Stats opens the Statistics screen, beside the table a player looks at for totals.
constexpr HitRect kHighScoresStats{95, 140, 255, 275};

// The High Scores panel over the board: the table with OK and Clear.
void DrawHighScores(const GameState& g);
// The OK, Clear and Stats looks; true when the press hit one of them.
bool HighScoresPress(int x, int y);
// Takes every release while the panel is up.
void HighScoresRelease(int x, int y);
