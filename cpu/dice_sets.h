// The dice as multisets: the 462 keeps of 0 to 5 dice, of which the 252 of five
// dice are the rolls. Both the single-column table and the turn search walk
// these, so a keep's expected value is the mean over the six faces of the next
// die added, and the best of the keeps inside a roll is found by dropping one die
// at a time.
#pragma once
#include <cstdint>

namespace dice_sets {

constexpr int kKeeps = 462;
constexpr int kRolls = 252;

struct Keep {
    uint8_t counts[6];  // how many dice show each face (0 = one pip)
    uint8_t size;       // dice in the keep
    int16_t add[6];     // the keep with one more die of this face; -1 with five dice
    int16_t drop[6];    // the keep with one die of this face fewer; -1 when none shows it
    int16_t roll;       // with five dice: its number among the rolls, else -1
};

struct Tables {
    Keep keeps[kKeeps];           // in order of size, so every `add` points later
    int16_t rollKeep[kRolls];     // the keep of each roll
    int8_t rollScore[kRolls][13];  // what each category scores (no joker)
};

// Built once, on first use.
const Tables& Get();
// The keep number of these face counts.
int KeepOf(const uint8_t counts[6]);
// What the category scores for these five dice' face counts, by the card's rules (no joker).
int CategoryScore(int category, const uint8_t counts[6]);

}  // namespace dice_sets
