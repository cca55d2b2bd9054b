/*
 * Owns the running game and one spare copy of it. NewGame without the same players puts a game in
 * progress into the copy before resetting; TakeBackGameUnderPlayers restores it, and
 * DropGameUnderPlayers gives it up by clearing the flag. The copy means something only while
 * game.gameUnderPlayers is set.
 */
#include "game/game_state.h"

#include "game/turn_log.h"

GameState game;

namespace {

GameState underPlayers;

}  // namespace

const GameState* GameUnderPlayers() { return game.gameUnderPlayers ? &underPlayers : nullptr; }

void TakeBackGameUnderPlayers() {
    if (!game.gameUnderPlayers) return;
    const int32_t slot = game.slotNumber;  // the slot picked is kept across visits
    game = underPlayers;
    game.slotNumber = slot;
    // The copy holds whatever screen was up when it was taken, so the board is set explicitly.
    game.screen = Screen::Board;
    game.gameUnderPlayers = false;
}

void DropGameUnderPlayers() { game.gameUnderPlayers = false; }

// A fresh Players screen has playerCount 0 and so does not count as a game, even with gameOver
// false.
bool InProgress(const GameState& state) { return !state.gameOver && state.playerCount >= 1; }

void NewGame(bool samePlayers) {
    if (!samePlayers) {
        const bool inProgress = InProgress(game);
        // Copied before any field below is reset, or the kept game would already be damaged.
        if (inProgress) underPlayers = game;
        game.gameUnderPlayers = inProgress;
        game.screen = Screen::Players;
        game.playerCount = 0;
    }
    game.gameOver = false;
    game.currentPlayer = 0;
    game.rollsLeft = 3;
    game.undoRollsLeft = 3;
    game.cursorColumn = 0;
    game.cursorRow = 0;
    game.turnCount = 0;
    game.bannerFrames = 0;
    game.jokerActive = game.bonusArmed = game.bonusLatch = game.bannerStarted = false;
    game.lastBonusTurn = -1;
    if (game.screen == Screen::ScoreBoard || game.screen == Screen::Options) game.screen = Screen::Board;
    game.menuHover = 0;
    // The card's cursor starts hidden on the first cell: one kept from the last
    // game sent a first Down and Enter to a cell nobody meant.
    game.cardCursorShown = false;
    game.cardCursorCategory = Aces;
    game.cardCursorColumn = 0;
    game.highScoresEntered = false;
    game.resultShown = false;
    game.cpuRollsLeft = 0;
    game.cpuDelay = 0;
    game.cpuTurn = false;
    for (uint8_t& h : game.held) h = 0;
    // Clears every seat, not just those playing. Names and computer flags survive when the same
    // players go on.
    for (PlayerRecord& player : game.players) {
        if (!samePlayers) {
            player.name[0] = 0;
            player.isComputer = 0;
        }
        for (int c = 0; c < game.columnCount; ++c) {
            for (int category = 0; category < kCategories; ++category) player.score[category][c] = kEmptyCell;
            player.upperBonus[c] = 0;
        }
    }
    for (int32_t& die : game.dice) die = -1;
    game.undoRollsLeft = game.rollsLeft;
    for (int32_t& p : game.potential) p = 0;
    // Taken after the cards are emptied, so the undo record holds no scores from the last game.
    game.undoRecord = game.players[0];
    ClearTurnLog();
}
