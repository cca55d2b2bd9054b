// What the program remembers between runs: the options, the high-score table and
// the player lists, all in one key of the settings store. Every operation opens
// the key, works and closes it; failures are silent and leave defaults in place.
#pragma once

// The slot of the players of the last run, kept apart from the ten slots 0..9
// that the Players screen offers.
constexpr int LastPlayersSlot = 91174;

// Sets the options to 1, 1, 1, 0, 0, then reads each stored option over its default.
void LoadOptions();
// Writes the five options, each 1 when its byte is 1 and 0 otherwise.
void SaveOptions();
// Fills the table with "PLAYER" and 0, then reads the stored entries over it.
void LoadHighScores();
// Writes all ten entries, best first.
void SaveHighScores();
// Reads the names and computer flags of the slot's eight seats into `players`;
// `playerCount` becomes the number of names found. Absent values leave a seat as it was.
void LoadPlayerList(int slot);
// Writes the names and computer flags of all eight seats under the slot, empty seats too.
void SavePlayerList(int slot);
