// The whole card's value at the end of a turn, for the strong engine.
//
// The single-column table values each column as if it had turns of its own, but
// the three columns share one roll a turn and each roll goes to whichever column
// it serves best: an empty card plays to about 1,680 where three independent
// columns are worth 6 x 245.87 = 1,475. What that freedom is worth depends on
// the whole card: how many turns are left, how many copies of each category are
// still open and in which columns, how each column stands to its upper bonus.
// This adds a correction, linear in such features, to the sum over columns of
// multiplier x V(column):
//
//   value of a card = sum over columns of multiplier x V(column) + Correction(card)
//
// The decisions of a turn only compare cards with the same turns left, so the
// weights come in a set per count of turns left. They are fitted backward from
// the end of the game, the way the column table is solved, on the cards the
// engine reaches in self-play: with n turns left, to what the search expects
// of the next turn from each card, valued with the weights of n - 1 turns left
// (tools/fit_card_values.cpp makes cpu/card_weights_data.cpp).
// With fewer than two columns holding empty cells the table is exact (the
// columns cannot share a roll any more) and the correction is 0.
#pragma once
#include <cstdint>

#include "game/game_state.h"

namespace card_values {

// A card as the valuation sees it.
struct Card {
    int filled[kColumns];  // bit c set: category c's cell is written
    int upper[kColumns];   // the upper section's sum, capped at 63
    int columns;           // columns in play
};

constexpr int kTimeBins = kCategories * kColumns;  // a set of weights per count of turns left
constexpr int kFeatures = 107;

// The card as the valuation sees it, from a player's record.
Card CardOf(const PlayerRecord& player, int columns);
// The card after writing `points` in this cell.
Card Written(Card card, int category, int column, int points);

// The card's features and its set of weights; -1 (and no features) when fewer
// than two columns hold an empty cell.
int Features(const Card& card, double features[kFeatures]);
// What the card is worth beyond the sum of its columns' values.
double Correction(const Card& card);

// The weights the engine reads: kTimeBins x kFeatures, set major. nullptr puts
// back the built-in ones; the caller keeps others alive while in use. For the
// fitting tool.
void SetWeights(const float* weights);
// The engine values the whole card (the default) or each column on its own (the
// engine as it was before the correction, for measuring one against the other).
void SetWholeCard(bool on);
bool WholeCard();

}  // namespace card_values

// The built-in weights (cpu/card_weights_data.cpp).
extern const float bolvane_card_weights[card_values::kTimeBins * card_values::kFeatures];
