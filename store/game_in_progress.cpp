#include "store/game_in_progress.h"

#include <cstring>

#include "game/game_state.h"
#include "platform/game_store.h"
#include "store/saved_game.h"
#include "store/settings.h"

namespace {

bool started = false;  // a start-up has read the kept game, so writes may replace it
bool kept = false;     // `last` is what the store holds
bool held = false;     // `last` waits unwritten behind an ended game's table
SavedGame last;
SavedGame packed;
uint32_t writes = 0;

// While an ended game's table waits to be saved, the store keeps that game
// unfinished: a restart then ends it and enters it once. Forgetting it or
// writing another game over it first could lose its entries.
void Forget() {
    held = false;
    if (!kept || EndedGameWaits(false)) return;
    ClearGameInProgress();
    kept = false;
    ++writes;
}

// A failed save is not tried again until the game moves on: the store keeps
// the one before, and a full disk is not hammered 25 times a second.
void Write() {
    last = packed;
    held = EndedGameWaits(true);
    if (held) return;
    WriteGameInProgress(packed.bytes, packed.size);
    kept = true;
    ++writes;
}

}  // namespace

void RestoreGameInProgress() {
    started = true;
    kept = held = false;
    writes = 0;
    SavedGame saved;
    uint32_t size = sizeof saved.bytes;
    if (!ReadGameInProgress(saved.bytes, &size)) return;
    saved.size = size;
    GameState restored = game;
    // A saved form this copy cannot read (damaged, edited, or from a later
    // version) stays where it is until a new game replaces it.
    if (!UnpackGame(saved.bytes, saved.size, &restored) || !InProgress(restored)) return;
    game = restored;
    last = saved;
    kept = true;
}

void KeepGameInProgress() {
    if (!started || game.rolling) return;
    if (!InProgress(game)) return Forget();
    PackGame(game, &packed);
    if ((kept || held) && SameProgress(packed, last)) return;
    Write();
}

void KeepGameInProgressAtExit() {
    if (!started) return;
    started = false;
    if (!InProgress(game)) {
        Forget();
    } else if (!game.rolling) {  // during a roll the game as it was before the roll stays
        PackGame(game, &packed);
        if (!kept || held || packed.size != last.size || std::memcmp(packed.bytes, last.bytes, packed.size) != 0) Write();
    }
    CloseGameStore();
}

void ForgetGameInProgress() { kept = held = false; }

uint32_t GameInProgressWrites() { return writes; }
