// Whole games of computer players without frames: the computer's turn steps
// (roll, decide, hold, final choice) run back to back through the real rolling,
// scoring and end-of-game code, with the delays and drawing left out. Each seat
// plays the ladder or the strong engine, through the StrongPlayers option that
// the real turn step reads (it is left as the last seat to move set it). The clock
// moves 40 ms a step; the dice come from the game's generator, so a game replays
// from its seed.
#pragma once
#include <cstdint>

namespace bench {

enum class Engine { Ladder, Strong };

// Plays the game set up by StartComputerGame to its end with these engines by
// seat; returns the ticks taken, or -1 past `limit`.
int64_t PlayFast(const Engine engines[], int64_t limit = 1000000);

}  // namespace bench
