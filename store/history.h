// The history of finished games in the settings database: recorded in the
// end-of-game transaction (store/settings.h SaveHighScoresOfEndedGame), read
// back only when asked for (the statistics screen, a review, --stats, --history).
// A damaged row is skipped, counted and said once on standard error.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "game/history.h"
#include "platform/store.h"

// Every player name's figures, people first (by name), then computers.
// False when the history cannot be read at all (out left empty).
bool LoadStatistics(std::vector<PlayerStatistics>& out);
// The recorded games a name sat in, newest first (store ids).
bool LoadGamesOf(const char16_t* name, std::vector<int64_t>& ids);
// One recorded game whole; false when absent or damaged.
bool LoadGameRecord(int64_t id, GameRecord& out);
// The game most recently recorded; false when there is none.
bool LoadLastGameRecord(GameRecord& out);
// Forgets one name's seats (games left with no seat are forgotten whole), or everything.
bool ClearStatisticsOf(const char16_t* name);
bool ClearAllStatistics();

// The record of a game as it stands: its seats' cards, totals and places, the
// kind of each seat (StrongPlayers decides a computer's engine) and its turn
// log when whole (turnCount 0 otherwise); endedAt is now.
void MakeGameRecord(const GameState& state, GameRecord& out);
// Adds finished games to the history in one transaction, outside any game's
// end: for the benchmarks' generator of a long history.
bool RecordGames(const GameRecord* records, int count);

// The end-of-game transaction (store/settings.cpp): the game as it ended is
// kept, then added in the high-score table's own write transaction, and let go
// of only once that transaction is kept; games that end while it must wait
// wait with it.
void KeepEndedGameRecord();
// Adds every kept game inside the key's transaction; false when they cannot be.
bool WriteEndedGameRecordsWith(KeyHandle key);
void ForgetEndedGameRecords();

// Every recorded game, oldest first; the damaged ones skipped and counted in *skipped.
bool ForEveryRecordedGame(const std::function<void(const GameRecord&)>& each, int* skipped);
// Says on standard error how many damaged rows were skipped, when any were.
void TellSkipped(int skipped);
