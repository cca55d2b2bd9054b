#include "store/game_in_progress.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/game_state.h"
#include "platform/game_store.h"
#include "platform/window.h"
#include "store/saved_game.h"
#include "store/settings.h"

namespace {

// A save that failed (another program's lock, a full disk) is tried again at
// every later tick that changes the game, and every kRetryTicks while it does
// not; a lock fails a save at once, so retrying costs the frame nothing.
constexpr int kRetryTicks = 10;

bool started = false;  // a start-up has read the kept game, so writes may replace it
bool kept = false;     // `last` is what the store holds
bool held = false;     // `last` waits unwritten behind an ended game's table
bool owed = false;     // the game as it stands is not in the store: a save or clearing failed
int retryIn = 0;       // ticks until a failed save of an unchanged game is tried again
int owedTicks = 0;     // ticks the game has been owed to the store
bool failureTold = false;  // the player has been told of this spell of failures
// A save still failing after this many ticks (3 s) is told to the player.
constexpr int kLastingTicks = 75;
SavedGame last;        // what the store holds (or, while held, what waits for it)
SavedGame tried;       // what the last failed save tried to write
SavedGame packed;
uint32_t writes = 0;

bool Differs(const SavedGame& a, const SavedGame& b) {
    return a.size != b.size || std::memcmp(a.bytes, b.bytes, a.size) != 0;
}

void Failed(const SavedGame* attempt) {
    owed = true;
    retryIn = kRetryTicks;
    if (attempt) tried = *attempt;
}

// While an ended game's table waits to be saved, the store keeps that game
// unfinished: a restart then ends it and enters it once. Forgetting it or
// writing another game over it first could lose its entries.
void Forget(bool wait) {
    held = false;
    if (!kept || EndedGameWaits(false)) {
        owed = false;
        return;
    }
    if (!ClearGameInProgress(wait)) return Failed(nullptr);
    kept = owed = false;
    ++writes;
}

// `last` becomes the store's only when the write got through: a failed save
// stays owed until one does.
void Write(bool wait) {
    held = EndedGameWaits(true);
    if (held) {
        last = packed;
        owed = false;
        return;
    }
    if (!WriteGameInProgress(packed.bytes, packed.size, wait)) return Failed(&packed);
    last = packed;
    kept = true;
    owed = false;
    ++writes;
}

}  // namespace

void RestoreGameInProgress() {
    kept = held = owed = false;
    writes = 0;
    // Without the copy check another copy may be saving: this one keeps no game.
    started = !SingleCopyCheckOff();
    if (!started) return;
    SavedGame saved;
    uint32_t size = sizeof saved.bytes;
    if (!ReadGameInProgress(saved.bytes, &size)) return;
    saved.size = size;
    GameState restored = game;
    // A saved form this copy cannot read (damaged, edited into a state play
    // cannot reach, or from a later version) is not played: the game starts
    // clean, and the form is kept out of the way of later starts.
    if (!UnpackGame(saved.bytes, saved.size, &restored)) {
        SetAsideGameInProgress();
        std::fprintf(stderr, "bolvane: the saved game in progress is not one this version can continue; "
                             "it is set aside and play starts afresh\n");
        return;
    }
    if (!InProgress(restored)) return;
    game = restored;
    last = saved;
    kept = true;
}

namespace {

// The game the store keeps: while a new game's Players screen is open, the
// game in progress waiting under it, not the empty new one.
const GameState& GameToKeep() {
    const GameState* under = GameUnderPlayers();
    return under ? *under : game;
}

}  // namespace

void KeepGameInProgress() {
    const GameState& state = GameToKeep();
    if (!started || state.rolling) return;
    if (owed && retryIn > 0) --retryIn;
    owedTicks = owed ? owedTicks + 1 : 0;
    if (!owed) failureTold = false;
    if (!InProgress(state)) {
        if (!owed || retryIn == 0) Forget(false);
        return;
    }
    PackGame(state, &packed);
    if (!owed && (kept || held) && SameProgress(packed, last) && (state.cpuTurn || SameHolds(packed, last))) return;
    // An unchanged game whose save failed waits its turn to be tried again.
    if (owed && retryIn > 0 && !Differs(packed, tried)) return;
    Write(false);
}

void KeepGameInProgressAtExit() {
    if (!started) return;
    started = false;
    const GameState& state = GameToKeep();
    // At the end the lock is waited for: nothing comes after to try again.
    if (!InProgress(state)) {
        Forget(true);
    } else if (!state.rolling || owed) {  // during a roll the game as it was before the roll stays
        if (!state.rolling) PackGame(state, &packed);
        if (owed || !(kept || held) || Differs(packed, last)) Write(true);
    }
    if (owed)
        std::fprintf(stderr, "bolvane: the game in progress could not be saved: %s\n", GameStoreFailure());
    CloseGameStore();
}

void ForgetGameInProgress() { kept = held = owed = false; }

const char* LastingGameSaveFailure() {
    return owed && !failureTold && owedTicks >= kLastingTicks ? GameStoreFailure() : nullptr;
}

void GameSaveFailureTold() { failureTold = true; }

int TicksUntilSaveRetry() {
    if (!started || !owed) return 0;
    int ticks = retryIn > 0 ? retryIn : 1;
    if (!failureTold) ticks = std::min(ticks, std::max(kLastingTicks - owedTicks, 1));
    return ticks;
}

uint32_t GameInProgressWrites() { return writes; }
