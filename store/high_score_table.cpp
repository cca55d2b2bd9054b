#include "store/high_score_table.h"

#include "game/game_state.h"
#include "game/high_scores.h"
#include "game/result.h"
#include "game/turn.h"
#include "store/settings.h"

uint32_t EnterHighScores() {
    const uint32_t entered = RankFinishedGame();
    SaveHighScoresOfEndedGame();  // with the saved game forgotten in the same transaction
    return entered;
}

void ClearHighScores() {
    FillHighScoresWithCredits();
    SaveClearedHighScores();  // a cleared table replaces the stored one, never merges with it
}

void CheckGameEnd() {
    if (EndGameWhenCardsFull() && !game.highScoresEntered) ShowResult(EnterHighScores());
}
