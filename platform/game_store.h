// The game in progress, kept in the settings database beside the keys as rows
// of bytes, one per copy of the game, each written whole or not at all.
#pragma once
#include <cstdint>

#include "platform/store.h"

// Replaces the kept game with these bytes in one transaction; false on failure,
// leaving the game kept before. Another program's lock fails it at once unless
// `wait`, which waits for the lock as long as the settings store does.
bool WriteGameInProgress(const uint8_t* bytes, uint32_t size, bool wait = false);
// Copies the game saved last into `bytes` when it holds at most *size bytes and
// sets *size to its size; false, with `bytes` untouched, when none is kept or it
// cannot be read (its size is asked first: a larger one is never read). The
// game read becomes this copy's: its saves and clearing go to that row.
bool ReadGameInProgress(uint8_t* bytes, uint32_t* size);
// Forgets this copy's game; false when it could not be removed (`wait` as above).
bool ClearGameInProgress(bool wait = false);
// Forgets the kept game inside the key's write transaction: it goes when the
// key's writes are kept and stays when they are dropped, so the high-score
// table written at a game's end and the forgetting of that game are one change.
bool ClearGameInProgressWith(KeyHandle key);
// Puts the game last read out of the way of later starts (it is kept, not
// deleted); this copy's next save makes a row of its own.
bool SetAsideGameInProgress();
// Lets go of the database at the end of the program (any later call opens it again).
void CloseGameStore();
// Why the last write or clearing that failed did, for a person to read.
const char* GameStoreFailure();
