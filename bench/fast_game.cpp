#include "bench/fast_game.h"

#include "bench/headless_game.h"
#include "game/game_state.h"
#include "game/scoring.h"
#include "game/turn.h"
#include "platform/clock.h"

namespace bench {
namespace {

// The real computer's turn step, its engine picked by seat: the option the
// turn reads is set to this seat's engine before each step. The step decides
// only for the seat whose turn it is; the seat changes only by its roll, after
// which it decides nothing until its next step.
void Step(const Engine engines[]) {
    game.options[StrongPlayers] = engines[game.currentPlayer] == Engine::Strong ? 1 : 0;
    StepComputerTurn();
}

}  // namespace

int64_t PlayFast(const Engine engines[], int64_t limit) {
    int64_t steps = 0;
    while (!game.gameOver) {
        if (steps++ >= limit) return -1;
        // In the order of a tick with the board up: the end of the game, the
        // card, the end of a roll, the computer's step, and between turns the
        // arming of the next; only the drawing is left out.
        SetClock(GetTickCount() + 40);  // one frame
        CheckGameEnd();
        EvaluateScoreCard(-1);
        FinishRollFrame();
        Step(engines);
        if (game.rollsLeft == kRollsPerTurn && !game.gameOver) ArmComputerTurn();
    }
    return steps;
}

}  // namespace bench
