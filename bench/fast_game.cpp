#include "bench/fast_game.h"

#include "cpu/card_values.h"
#include "game/game_state.h"
#include "game/turn.h"
#include "harness/harness.h"
#include "platform/clock.h"
#include "shell/screens.h"
#include "store/high_score_table.h"

namespace bench {

int64_t PlayFast(const Engine engines[], int64_t limit) {
    int64_t steps = 0;
    while (!game.gameOver) {
        if (steps++ >= limit) return -1;
        // A tick with the board up, only the picture and the saving left out.
        // The turn's step reads the option, set to the engine of the seat
        // whose turn it is; the seat changes only by its roll, after which it
        // decides nothing until its next step.
        harness::SetClock(GetTickCount() + 40);  // one frame
        CheckGameEnd();
        game.options[StrongPlayers] = engines[game.currentPlayer] != Engine::Ladder ? 1 : 0;
        card_values::SetWholeCard(engines[game.currentPlayer] != Engine::StrongColumns);
        UpdateFrame();
    }
    return steps;
}

}  // namespace bench
