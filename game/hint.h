// Advice for a person on their own turn, from the strong engine and by the
// person's own rules: which dice to hold while rolls are left and rolling again
// is worth more, otherwise the cell to write. It only shows; the person acts.
#pragma once

// Works out the hint for the current player and shows it until the next tap.
// Nothing happens on a computer's turn, after the game's end, before a turn's
// first roll (every die rolls then) or while the dice roll.
void ShowHint();
// Takes the hint down; every tap does, before it acts.
void ClearHint();
