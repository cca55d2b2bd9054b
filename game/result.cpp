#include "game/result.h"

#include <utility>

#include "game/scoring.h"

void ShowResult(uint32_t enteredHighScores) {
    GameResult& result = game.result;
    result = {};
    result.count = game.playerCount;
    for (int i = 0; i < result.count; ++i) {
        result.seat[i] = i;
        result.total[i] = GrandTotal(game.players[i]);
    }
    // A stable insertion sort, best first: equal totals keep their seat order.
    for (int i = 1; i < result.count; ++i) {
        for (int j = i; j > 0 && result.total[j] > result.total[j - 1]; --j) {
            std::swap(result.seat[j], result.seat[j - 1]);
            std::swap(result.total[j], result.total[j - 1]);
        }
    }
    // Equal totals share a place; the next total takes the place after all of them (1, 1, 3).
    for (int i = 0; i < result.count; ++i) {
        result.place[i] = i > 0 && result.total[i] == result.total[i - 1] ? result.place[i - 1] : i + 1;
        result.highScore[i] = (enteredHighScores >> result.seat[i] & 1u) != 0;
    }
    game.resultShown = true;
}
