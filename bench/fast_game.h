// Whole games of computer players without frames: each step is the real
// frame's update pass (shell/screens.h) after the game's end is checked, with
// the picture and the saving of the game in progress left out. Each seat
// plays the ladder or the strong engine, through the StrongPlayers option that
// the real turn step reads (it is left as the last seat to move set it), the strong
// engine valuing the whole card or, as before, each column on its own. The clock
// moves 40 ms a step; the dice come from the game's generator, so a game replays
// from its seed.
#pragma once
#include <cstdint>

namespace bench {

enum class Engine { Ladder, Strong, StrongColumns };

// Plays the game set up by StartComputerGame to its end with these engines by
// seat; returns the ticks taken, or -1 past `limit`.
int64_t PlayFast(const Engine engines[], int64_t limit = 1000000);

}  // namespace bench
