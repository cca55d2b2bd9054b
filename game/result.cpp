/*
 * Totals each playing seat's card, orders the seats by total, then fills in places and high-score
 * marks along that order.
 */
#include "game/result.h"

#include <utility>

#include "game/scoring.h"

void ShowResult(uint32_t enteredHighScores) {
    GameResult& result = game.result;
    result = {};
    result.count = game.playerCount;
    // This copy stays in seat order because Place looks a seat up by its index, while result.total
    // is reordered by the sort below.
    int32_t totals[kSeats] = {};  // by seat
    for (int i = 0; i < result.count; ++i) {
        result.seat[i] = i;
        result.total[i] = totals[i] = GrandTotal(game.players[i]);
    }
    // A stable insertion sort, best first: equal totals keep their seat order.
    for (int i = 1; i < result.count; ++i) {
        for (int j = i; j > 0 && result.total[j] > result.total[j - 1]; --j) {
            std::swap(result.seat[j], result.seat[j - 1]);
            std::swap(result.total[j], result.total[j - 1]);
        }
    }
    for (int i = 0; i < result.count; ++i) {
        result.place[i] = Place(totals, result.count, result.seat[i]);
        result.highScore[i] = (enteredHighScores >> result.seat[i] & 1u) != 0;
    }
    game.resultShown = true;
}
