// The Statistics screen: one player name's figures at a time, people first and
// computers after them, with its last totals as a line around the mean and the
// spread of its totals as bars. Opened from the High Scores panel; the figures
// are read from the history once, when it opens, into the screen's own storage.
#pragma once
#include <span>

#include "game/game_state.h"
#include "game/history.h"
#include "screens/button.h"
#include "screens/hit.h"

// The arrows either side of the name, and the buttons along the bottom, all
// drawn from their hit boxes' top-left corners.
constexpr HitRect kStatisticsPrevious{4, 24, 31, 47};
constexpr HitRect kStatisticsNext{215, 235, 31, 47};
constexpr HitRect kStatisticsClear{4, 55, 294, 320};
constexpr HitRect kStatisticsAll{61, 112, 294, 320};
constexpr HitRect kStatisticsGames{118, 169, 294, 320};
constexpr HitRect kStatisticsOk = kCornerOk;

// From the game: every name's figures read from the history, the first name shown.
void OpenStatistics();
// The screen up with these figures (people first, then computers), copied.
void ShowStatistics(std::span<const PlayerStatistics> figures);
// The figures of the name shown; null when the history holds none.
const PlayerStatistics* ShownStatistics();
// Which name is shown (0 = the first) and how many there are.
int ShownStatisticsIndex();
int StatisticsCount();
// The clearing boxes' Yes: forgets the name shown, or every name, then reads
// the history again.
void ClearShownStatistics();
void ClearEveryStatistics();

// Pressed looks; true when the press hit a control.
bool StatisticsPress(int x, int y);
// Takes every release while the screen is up.
void StatisticsRelease(int x, int y);
void DrawStatistics(const GameState& g);
