// The turn log as bytes, for the saved game and the recorded history alike.
// Each turn: a byte of seat (low 3 bits), rolls (next 2 bits) and latchOpen
// (bit 5, set only in a game where an undo took back the scoring that opened
// the bonus latch, so every other log reads as before); each roll's five
// faces as one little-endian word (base 6, die 1 the lowest digit); the dice
// kept before each later roll as a byte (bit i: die i); then the cell as a
// byte, category x 3 + column, or 255 for a turn not yet scored.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/game_state.h"

// The most bytes one turn takes.
constexpr size_t kTurnBytesMax = 1 + 2 * kRollsPerTurn + (kRollsPerTurn - 1) + 1;

// Writes the turns at `out` (room for count x kTurnBytesMax) and returns the bytes written.
size_t PackTurns(const TurnEntry* turns, int count, uint8_t* out);
// Reads turns until the bytes end, at most `room` of them; false when the
// bytes are not whole turns of this form (faces out of 1..6, a seat past 7, a
// cell past the card). Whether the turns can be played is the replay's business.
bool UnpackTurns(const uint8_t* bytes, size_t size, TurnEntry* turns, int room, int* count);
