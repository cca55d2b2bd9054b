#include "store/high_score_table.h"

#include "game/game_state.h"
#include "game/high_scores.h"
#include "game/turn.h"
#include "store/settings.h"

void EnterHighScores() {
    RankFinishedGame();
    SaveHighScoresOfEndedGame();  // with the saved game forgotten in the same transaction
}

void ClearHighScores() {
    FillHighScoresWithCredits();
    SaveClearedHighScores();  // a cleared table replaces the stored one, never merges with it
}

void CheckGameEnd() {
    if (EndGameWhenCardsFull() && !game.highScoresEntered) EnterHighScores();
}
