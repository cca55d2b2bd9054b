/*
 * Works out advice for the person whose turn it is and stores it in game for display: dice to hold
 * when rolling again is better, otherwise the cell to write.
 */
#include "game/hint.h"

#include "cpu/strong_player.h"
#include "game/game_state.h"
#include "game/turn.h"

void ShowHint() {
    // Cleared before the early returns, so a refused request also removes the old hint.
    ClearHint();
    if (game.gameOver || game.cpuTurn || game.rolling || game.rollsLeft == kRollsPerTurn) return;
    if (game.players[game.currentPlayer].isComputer) return;
    uint8_t held[kDice] = {};
    if (StrongHintHolds(held)) {
        for (int die = 0; die < kDice; ++die) game.hintHolds[die] = held[die];
        game.hintShown = true;
        return;
    }
    int category = -1, column = -1;
    if (!StrongHintCell(&category, &column)) return;
    game.hintCategory = category;
    game.hintColumn = column;
    game.hintShown = true;
}

void ClearHint() {
    game.hintShown = false;
    for (uint8_t& h : game.hintHolds) h = 0;
    game.hintCategory = game.hintColumn = -1;
}
