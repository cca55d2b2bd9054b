// What the program remembers between runs: the options, the high-score table and
// the player lists, all in one key of the settings store. Every operation opens
// the key, works and closes it; a load that fails leaves defaults in place.
// A save that cannot get through now (another program holds the file) is kept
// and tried again at every later save and at the end of the run; stored values
// a load could not read are never written over unseen.
#pragma once

// The slot of the players of the last run, kept apart from the ten slots 0..9
// that the Players screen offers.
constexpr int LastPlayersSlot = 91174;

// Sets the options to their defaults (kOptionDefaults), then reads each stored option over its default.
void LoadOptions();
// Writes the five options, each 1 when its byte is 1 and 0 otherwise.
void SaveOptions();
// Fills the table with "PLAYER" and 0, then reads the stored entries over it.
void LoadHighScores();
// Merges the stored table into the one in play (no entry another copy saved is
// lost) and writes the best ten entries, best first.
void SaveHighScores();
// At the end of a game: saves the table as SaveHighScores does and, in the same
// transaction, forgets the saved game, so the game's entries count once whether
// the program is killed before the save (the saved game plays its end again)
// or after it (nothing is left to restore). A save that must wait keeps both
// waiting together.
void SaveHighScoresOfEndedGame();
// Whether an ended game's table still waits to be saved, trying it once more
// first when `retry`; while it waits the saved game is that game's and nothing
// may write over it.
bool EndedGameWaits(bool retry);
// Writes the table in play over the stored one: the player cleared it.
void SaveClearedHighScores();
// Reads the names and computer flags of the slot's eight seats into `players`;
// `playerCount` becomes the number of names found. Absent values leave a seat as it was.
void LoadPlayerList(int slot);
// Writes the names and computer flags of all eight seats under the slot, empty
// seats too; false when the list is not in the store now (a list that must
// wait is tried again, as every save is, at the next save point and at exit).
bool SavePlayerList(int slot);
// Every tick: a save still waiting (another program held the file) is tried
// again every kSettingsRetryTicks, so it does not wait for the next save point.
constexpr int kSettingsRetryTicks = 10;
void KeepSettings();
// Whether a save waits to be tried again.
bool SettingsWaiting();
// Ticks until KeepSettings next tries a waiting save; 0 when none waits.
int TicksUntilSettingsRetry();
// Tries once more every save still waiting; says on standard error why the
// settings could not be saved when some still cannot. Called at the end of a run.
void SaveUnsavedSettings();
