// The review of a finished game: for each person, what their decisions cost
// against the strong engine's best, in expected points by the engine's own
// valuation of every keep and every cell. A player who followed every hint
// loses 0.
#pragma once
#include <cstdint>

#include "game/history.h"

struct ReviewedDecision {
    int32_t turn = -1;           // index into the record's turns
    uint8_t roll = 0;            // 1..3: the roll the decision followed
    bool scoring = false;        // a cell scored, else dice kept
    uint8_t dice[kDice] = {};    // the dice the decision was made on
    uint8_t keptByPlayer = 0;    // bit mask, when not scoring
    uint8_t keptByEngine = 0;
    int8_t categoryByPlayer = -1, columnByPlayer = -1;  // when scoring
    int8_t categoryByEngine = -1, columnByEngine = -1;
    double cost = 0;             // expected points lost, >= 0
};

constexpr int kCostliest = 3;
struct PersonReview {
    int32_t seat = -1;
    double totalCost = 0;
    int32_t costliestCount = 0;
    ReviewedDecision costliest[kCostliest] = {};  // costliest first
};

struct GameReview {
    int32_t personCount = 0;
    PersonReview persons[kSeats] = {};  // in seat order
};

// Replays the record's turn log; false when it does not replay to its cards.
bool ReviewGame(const GameRecord& record, GameReview& out);
