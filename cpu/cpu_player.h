// The computer player: a fixed ladder of rules with a few one-in-five draws
// that decides which dice to keep and which cell to fill. It reads the dice,
// potential and faceCounts as the last EvaluateScoreCard and CountFaces left them.
// It only advises: the turn (game/turn.h) applies its decisions. Of the game it
// changes only its own memory, the wanted categories (cpuWanted and
// cpuHoldsChosen), and draws from the game's generator.
#pragma once
#include <cstdint>

#include "game/game_state.h"

// The cell to fill, category -1 for none. With finalChoice false only for an
// outstanding roll (five of a kind, a full house, a large straight); with true
// always, when any cell is empty.
ChosenCell DecideCpuCategory(bool finalChoice);
// Adds the holds for the next roll to `held`, recomputing or committing to the
// wanted categories.
void DecideCpuHolds(uint8_t held[kDice]);
// Clears every wanted category.
void ClearCpuWanted();
