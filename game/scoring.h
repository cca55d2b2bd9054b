// Scoring: what the dice would score in each category, the upper bonus of
// every column, the totals and the Quintaro bonus and joker rules.
#pragma once
#include <cstdint>

#include "game/game_state.h"

constexpr int32_t kUpperBonus = 35;       // for an upper section of 63 or more
constexpr int32_t kUpperBonusTarget = 63;
constexpr int32_t kFullHouseScore = 25;
constexpr int32_t kSmallStraightScore = 30;
constexpr int32_t kLargeStraightScore = 40;
constexpr int32_t kQuintaroScore = 50;
constexpr int32_t kQuintaroBonus = 100;   // each later Quintaro once all three cells hold one
constexpr int32_t kBannerFrames = 75;

// v when it is 0 or more, else 0: every sum of cells passes each term through
// it, so an empty cell (-1) adds nothing.
constexpr int32_t NonNegative(int32_t v) { return v >= 0 ? v : 0; }

// Whether each of the record's three Quintaro cells holds a five of a kind
// (50, with any bonuses): the later-Quintaro bonus and the joker need it.
bool AllQuintaroCellsScored(const PlayerRecord& player);
// The upper bonus a column of this record earns from its six upper cells.
int32_t UpperBonus(const PlayerRecord& player, int column);
// The record's grand total: each column's 13 cells and upper bonus, times the
// column's multiplier (1, 2, 3). The bonus is taken from the cells, so the total
// is right even before the card has been evaluated since the last scoring.
int32_t GrandTotal(const PlayerRecord& player);
// A seat's place among `count` totals, 1 the best: equal totals share a place
// and the next total takes the place after all of them (1, 1, 3).
int Place(const int32_t* totals, int count, int seat);

// What the card shows, as the last EvaluateScoreCard left it. Each number is
// recorded at its own point in the column pass, so a joker value shows from the
// column where the joker was found onward and a Quintaro cell that received the
// bonus already shows it. The board draws these right after EvaluateScoreCard(-1):
//   cell[category]     an empty cell's potential in red (written 0), or the
//                      value of a written cell in navy (written 1);
//   upperBonus, upperTotal, lowerTotal, subTotal: navy;
//   grandTotal:        dark green.
struct CardColumnView {
    int32_t cell[kCategories];
    uint8_t written[kCategories];
    int32_t upperBonus;
    int32_t upperTotal;
    int32_t lowerTotal;  // 3 of a kind to Chance, the Quintaro cell included
    int32_t subTotal;
};

struct CardView {
    CardColumnView columns[kColumns];
    int32_t grandTotal;
};

extern CardView cardView;

// Evaluates the dice and the current player's card: the potentials, then the
// column pass with the Quintaro bonus, latch and joker, the upper bonuses and
// the totals. scoredColumn is -1 for the plain refresh, or the column of the
// cell a person has just scored.
void EvaluateScoreCard(int scoredColumn);
// Counts how many dice show each face into faceCounts.
void CountFaces();
