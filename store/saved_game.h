// The saved form of a game in progress: every field of GameState that play
// depends on, packed little-endian into a few hundred bytes that begin with
// their version. Packing and unpacking are plain code over bytes; keeping the
// bytes is the settings store's business.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/game_state.h"
#include "store/turn_bytes.h"

constexpr uint8_t kSavedGameVersion = 1;

// The largest saved form, a game of eight: the header, each seat's name (13
// units) and computer mark, each card (39 cells of 2 bytes, 3 upper bonuses)
// and the undo record (a name, a mark and a card), then the turn log (its
// whole mark, its count and every turn of the game).
constexpr size_t kSavedNameSize = 2 * (kNameLength - 1) + 1;
constexpr size_t kSavedCardSize = 2 * kCategories * kColumns + kColumns;
constexpr size_t kSavedHeaderSize = 33;
constexpr size_t kSavedLogMaxSize = 3 + kMaxTurns * kTurnBytesMax;
constexpr size_t kSavedGameMaxSize = kSavedHeaderSize + kSeats * (kSavedNameSize + kSavedCardSize) +
                                     kSavedNameSize + kSavedCardSize + kSavedLogMaxSize;

struct SavedGame {
    uint8_t bytes[kSavedGameMaxSize];
    uint32_t size = 0;
};

// Packs the game's saved fields. The cards of seats past playerCount are left
// out: nothing writes them during a game, so they are always empty.
void PackGame(const GameState& state, SavedGame* saved);

// Unpacks into `state` when the bytes are a whole saved form of this version
// holding only values a game can reach; otherwise false, with `state` untouched.
// The fields that are not saved keep their values.
bool UnpackGame(const uint8_t* bytes, size_t size, GameState* state);

// Whether a card's cell can hold this value (kEmptyCell included): 0, or what
// the category can score, a Quintaro cell with its later bonuses.
bool PossibleCell(int category, int32_t value);


// Whether two saved forms differ in something a player could lose: a roll, a
// scoring, an undo, a new game. Holds, the computer player's pacing and plans
// and what the next frame recomputes by itself (upper bonuses, the banner's
// start) are kept in every save but do not call for one.
bool SameProgress(const SavedGame& a, const SavedGame& b);
// Whether two saved forms hold the same dice: a person's holds are theirs to
// lose, the computer's are chosen again by its next step.
bool SameHolds(const SavedGame& a, const SavedGame& b);
