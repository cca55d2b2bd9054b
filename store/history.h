// The history of finished games in the settings database: recorded in the
// end-of-game transaction (store/settings.h SaveHighScoresOfEndedGame), read
// back only when asked for (the statistics screen, a review, --stats, --history).
// A damaged row is skipped, counted and said once on standard error.
#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>

#include "game/history.h"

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
