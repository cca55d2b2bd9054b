#include "game/board.h"

#include "game/game_state.h"
#include "game/scoring.h"
#include "game/turn.h"
#include "gfx/display.h"
#include "platform/clock.h"

void DrawBoard() {
    CopyBuffer(backBuffer, boardBuffer);  // the bare board

    // The card: potentials, bonuses and totals of the current player (cardView).
    EvaluateScoreCard(-1);

    // Highlight: a computer player's last cell blinks on a 42-frame cycle.
    if (game.highlightCategory != -1 && game.highlightColumn != -1) {
        game.highlightBlink = game.highlightBlink <= 40 ? game.highlightBlink + 1 : 0;
    }

    // Roll animation: the unheld dice tumble across the card until the roll ends.
    if (game.rolling) {
        MoveTumblingDice();
        FinishRollFrame();
    }

    // Computer turn.
    StepComputerTurn();

    // Dice column: between turns the next computer turn is armed; otherwise the
    // mark of a computer player's cell goes.
    if (game.rollsLeft == 3 && !game.gameOver) {
        ArmComputerTurn();
    } else {
        game.highlightCategory = game.highlightColumn = -1;
    }

    // Game over: two dice fly across the board and the Game Over art shakes.
    if (game.gameOver) {
        if (game.options[ShowAnimation] == 1) {
            game.overDieRightX += 10;
            if (game.overDieRightX > 300) game.overDieRightX = -50;
            game.overDieLeftX -= 10;
            if (game.overDieLeftX < -50) game.overDieLeftX = 400;
        }
        [[maybe_unused]] const int32_t shakeBlueY = Random() % 6;
        [[maybe_unused]] const int32_t shakeBlueX = Random() % 6;
        [[maybe_unused]] const int32_t shakeRedY = Random() % 6;
        [[maybe_unused]] const int32_t shakeRedX = Random() % 6;
        AdvanceTumbleFrame();
    }
}
