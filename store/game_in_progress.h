// The game in progress survives the end of the program: it is restored at
// start-up and saved whenever a player could lose something, that is at the
// end of a roll, at a scoring, an undo, a new game and the Players screen's OK;
// the end of a game forgets it in the high-score table's own save
// (store/settings.h). Saving fails silently, keeping the last save.
#pragma once
#include <cstdint>

// At start-up, after the settings are loaded: puts back the saved game unless
// it ended or cannot be read (then play starts with no game, as on a first run).
void RestoreGameInProgress();
// After every tick, and after each release of a tap or key: saves when the
// game has moved on since the last save (a person's holds included), never
// while the dice tumble (the end of the roll is the save point).
void KeepGameInProgress();
// At shut-down: saves the game as it stands, holds and the computer's turn included.
void KeepGameInProgressAtExit();
// Told by the high-score save at a game's end that the store no longer keeps
// the game (it was forgotten in that save's transaction).
void ForgetGameInProgress();
// Why saving the game has failed for a lasting while (a few seconds), once per
// such spell: null otherwise, and after GameSaveFailureTold until a save gets through.
const char* LastingGameSaveFailure();
void GameSaveFailureTold();
// The tick, from now, at which KeepGameInProgress acts of itself while the game
// stands still: a failed save tried again, or its failure told; 0 while no
// save is owed.
int TicksUntilSaveRetry();
// Writes (saves and clearings) since start-up.
uint32_t GameInProgressWrites();
