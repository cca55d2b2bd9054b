#include "bench/fast_game.h"

#include "bench/headless_game.h"
#include "cpu/cpu_player.h"
#include "cpu/strong_player.h"
#include "game/game_state.h"
#include "game/scoring.h"
#include "game/turn.h"
#include "platform/clock.h"

namespace bench {
namespace {

void ChooseCategory(Engine engine, bool finalChoice) {
    EvaluateScoreCard(-1);
    CountFaces();
    if (engine == Engine::Strong)
        ChooseStrongCategory(finalChoice);
    else
        ChooseCpuCategory(finalChoice);
}

// The turn code's waits, in frames, so the clock reaches each roll's end as in a
// paced game and the dice (seeded from the clock) fall the same.
constexpr int kRollsLeftDelay = 30;
constexpr int kNoRollsLeftDelay = 60;

// StepComputerTurn with the engine chosen by seat.
void Step(const Engine engines[]) {
    if (game.cpuDelay >= 1 || !game.cpuTurn || game.boxShown) {
        Sleep(1);
        --game.cpuDelay;
        return;
    }
    const Engine engine = engines[game.currentPlayer];
    if (!game.rolling && game.cpuRollsLeft == 0 && !game.cpuScored) ChooseCategory(engine, true);
    if (!game.rolling && game.cpuRollsLeft > 0) {
        if (game.cpuPhase == 0) {
            game.cpuPhase = 1;
            --game.cpuRollsLeft;
            RollDice();
        } else {
            ChooseCategory(engine, false);
            for (uint8_t& h : game.held) h = 0;
            if (game.cpuRollsLeft > 0) {
                if (engine == Engine::Strong)
                    ChooseStrongHolds();
                else
                    ChooseCpuHolds();
            }
            game.cpuPhase = 0;
        }
        game.cpuDelay = game.cpuRollsLeft == 0 ? kNoRollsLeftDelay : kRollsLeftDelay;
    }
}

}  // namespace

int64_t PlayFast(const Engine engines[], std::mt19937* shuffler, int64_t limit) {
    int64_t steps = 0;
    while (!game.gameOver) {
        if (steps++ >= limit) return -1;
        // In the order of a tick with the board up: the end of the game, the
        // card, the end of a roll, the computer's step, and between turns the
        // arming of the next; only the drawing is left out.
        SetClock(shuffler ? static_cast<uint32_t>((*shuffler)()) : GetTickCount() + 40);  // one frame
        CheckGameEnd();
        EvaluateScoreCard(-1);
        FinishRollFrame();
        Step(engines);
        if (game.rollsLeft == kRollsPerTurn && !game.gameOver) ArmComputerTurn();
    }
    return steps;
}

}  // namespace bench
