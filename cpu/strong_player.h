// The strong computer player: within a turn an exact search over every keep and
// every outcome of the rolls still to come, and at the turn's end the card valued
// column by column from the single-column game's best play (cpu/column_values.h)
// plus a correction that sees the whole card (cpu/card_values.h):
//
//   value of writing a cell = multiplier x (points + upper bonus earned
//                             + V(column after) - V(column before))
//                             + Correction(card after) - Correction(card before),
//
// which is the change in  sum over columns of multiplier x (points so far +
// V(column)) + Correction(card). Each column's V counts as if the column had
// its own turns; the correction adds what the three columns sharing each roll
// is worth, and is a sum of a few weights, so the value stays a look-up.
//
// It is deterministic: equal values go to the first hold pattern (die 1 the
// lowest bit) and the first cell in category-then-column order.
#pragma once
#include <cstdint>

#include "game/game_state.h"

struct StrongMove {
    bool scoreNow;          // true: write the cell now; false: roll again holding `held`
    int category;           // the best cell for the dice as they are (Aces = 0)
    int column;
    uint8_t held[kDice];    // the best dice to hold, when rolls are left
    double rollValue;       // expected gain of rolling again with `held` (rolls left only)
    double scoreValue;      // gain of writing the cell now
};

// The best move for this card, dice (faces 0..5) and rolls left (0 to 2). With
// personRules the later-Quintaro bonus counts for the scoring, with game.bonusLatch
// saying whether it has been opened; a computer's scoring never gets it. Of the
// game it reads only columnCount and bonusLatch, and it changes nothing.
StrongMove StrongBestMove(const PlayerRecord& player, const int32_t dice[kDice], int rollsLeft, bool personRules);

// One decision as the engine values it, for the review of a game: its best
// move and that move's value (the larger of scoring now and rolling again),
// and the value of the player's choice: rolling again holding `keptMask` (bit
// i: die i) when it is 0 or more, else writing (category, column) now. Values
// are the search's own, so a choice the engine would make costs exactly 0.
// chosenValue is below any real value when the choice is not one the game allows.
struct StrongAppraisal {
    StrongMove best;
    double bestValue;
    double chosenValue;
};
StrongAppraisal StrongAppraise(const PlayerRecord& player, const int32_t dice[kDice], int rollsLeft, bool personRules,
                               int keptMask, int category, int column);

// What the search expects a whole turn to gain on this card, from its first roll,
// by the computer's rules: for fitting the whole-card weights (cpu/card_values.h).
double StrongTurnValue(const PlayerRecord& player);

// The strong engine's advice in the computer's turn, shaped like the ladder's
// (cpu/cpu_player.h); it changes nothing, and the turn applies it. It reads the
// current player's card, the dice and rollsLeft. With finalChoice false it
// picks a cell only when scoring beats every roll still possible; category -1
// when it does not.
ChosenCell DecideStrongCategory(bool finalChoice);
// The best dice to hold for the next roll, every die's flag set.
void DecideStrongHolds(uint8_t held[kDice]);

// Advice for the current player, by the rules that player scores by: they only
// compute, and change nothing. StrongHintHolds fills the dice to hold and is true
// when rolling again is the better move; false before a turn's first roll,
// while the dice roll, with no roll left or when scoring now is better.
bool StrongHintHolds(uint8_t held[kDice]);
// The cell to write with the dice as they are; false while no dice are there to score.
bool StrongHintCell(int* category, int* column);
