// Whole games of computer players without frames: the computer's turn steps
// (roll, decide, hold, final choice) run back to back through the real rolling,
// scoring and end-of-game code, with the delays and drawing left out. Each seat
// plays the ladder or the strong engine, through the StrongPlayers option that
// the real turn step reads (it is left as the last seat to move set it), the strong
// engine valuing the whole card or, as before, each column on its own. The clock moves 40 ms a step, so the
// dice are seeded as in a paced game and a game replays from its starting clock.
#pragma once
#include <cstdint>
#include <random>

namespace bench {

enum class Engine { Ladder, Strong, StrongColumns };

// Plays the game set up by StartComputerGame to its end with these engines by
// seat; returns the ticks taken, or -1 past `limit`. With a shuffler the clock
// jumps to a number it draws at every tick instead of moving 40 ms: the game's
// generator, seeded from the clock at every roll's end, then throws fair and
// independent dice, where the paced clock's fixed waits make a rerolled die
// follow from the one before it.
int64_t PlayFast(const Engine engines[], std::mt19937* shuffler = nullptr, int64_t limit = 1000000);

}  // namespace bench
