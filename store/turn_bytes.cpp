/*
 * Turns go to bytes and back through two mirrored loops that must keep the same field order,
 * because no mark shows where a turn ends: its length follows from the roll count in its first
 * byte. PackTurns relies on its caller for room at the output, while UnpackTurns tests the
 * remaining size and the ranges as it goes and gives up at the first mismatch.
 */
#include "store/turn_bytes.h"

namespace {

constexpr int kNoCell = 255;
constexpr int kFaceWords = 6 * 6 * 6 * 6 * 6;

}  // namespace

size_t PackTurns(const TurnEntry* turns, int count, uint8_t* out) {
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
        const TurnEntry& turn = turns[i];
        out[at++] = static_cast<uint8_t>((turn.seat & 7) | (turn.rolls & 3) << 3 | (turn.latchOpen ? 1 : 0) << 5);
        for (int roll = 0; roll < turn.rolls && roll < kRollsPerTurn; ++roll) {
            int word = 0;
            // Taking the last die first leaves die 1 as the lowest digit: faces 3, 1, 6, 2, 5 are
            // the digits 2, 0, 5, 1, 4 and make the word 5582.
            for (int die = kDice - 1; die >= 0; --die) word = word * 6 + (turn.dice[roll][die] - 1);
            out[at++] = static_cast<uint8_t>(word & 0xFF);
            out[at++] = static_cast<uint8_t>(word >> 8);
            if (roll > 0) out[at++] = turn.kept[roll - 1];
        }
        const bool scored = turn.category >= 0 && turn.column >= 0;
        out[at++] = static_cast<uint8_t>(scored ? turn.category * kColumns + turn.column : kNoCell);
    }
    return at;
}

// `count` is set only on success, though turns read before a failure are already in `turns`.
bool UnpackTurns(const uint8_t* bytes, size_t size, TurnEntry* turns, int room, int* count) {
    size_t at = 0;
    int n = 0;
    while (at < size) {
        if (n >= room) return false;
        TurnEntry turn;
        turn.seat = bytes[at] & 7;
        turn.rolls = bytes[at] >> 3 & 3;
        turn.latchOpen = bytes[at] >> 5 & 1;
        if (bytes[at++] >> 6 || turn.rolls < 1) return false;
        for (int roll = 0; roll < turn.rolls; ++roll) {
            // From the second roll on, the kept byte must be there as well as the word.
            if (at + 2 + (roll > 0) > size) return false;
            int word = bytes[at] | bytes[at + 1] << 8;
            at += 2;
            if (word >= kFaceWords) return false;
            for (int die = 0; die < kDice; ++die) {
                turn.dice[roll][die] = static_cast<uint8_t>(word % 6 + 1);
                word /= 6;
            }
            if (roll > 0) turn.kept[roll - 1] = bytes[at++];
        }
        if (at >= size) return false;
        const int cell = bytes[at++];
        if (cell != kNoCell) {
            if (cell >= kCategories * kColumns) return false;
            turn.category = static_cast<int8_t>(cell / kColumns);
            turn.column = static_cast<int8_t>(cell % kColumns);
        }
        turns[n++] = turn;
    }
    *count = n;
    return true;
}
