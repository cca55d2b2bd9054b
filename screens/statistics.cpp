/*
 * Keeps one list of player figures and the index of the player shown, and draws that player's
 * numbers, chart of last totals and spread of totals. The list is filled from the history, or
 * handed over whole, before the screen comes up, and read again after a clear. A press only sets a
 * button's look; the release acts, by paging, opening a box, opening the Review screen or leaving
 * for the High Scores. Every reader reaches the current entry through one accessor that gives null
 * for an empty list.
 */
#include "screens/statistics.h"

#include <algorithm>
#include <vector>

#include "game/assets.h"
#include "gfx/blit.h"
#include "gfx/colours.h"
#include "gfx/plot.h"
#include "gfx/text.h"
#include "platform/text.h"
#include "screens/box.h"
#include "screens/review.h"
#include "store/history.h"

namespace {

constexpr uint32_t kMeanGold = 0x1878C8;  // the art's dark gold, the legend's colour
constexpr uint32_t kBarBlue = 0xE66428;   // the buttons' blue

// Filled when the screen opens, read by every frame: the frame allocates nothing.
std::vector<PlayerStatistics> figures;
// Index into figures; 0 while the list is empty, so test for that before indexing.
int shown = 0;
bool historyUnread = false;  // the store could not read the history at all

// The chart's and the bars' plotting areas, inside the art's white panels.
constexpr int kPlotLeft = 46, kPlotRight = 229;
constexpr int kChartTop = 137, kChartBottom = 188;
constexpr int kBarsTop = 213, kBarsBottom = 262;

// Halves go away from zero, since the cast drops the fraction: 2.5 becomes 3 and -2.5 becomes -3.
int Rounded(double value) { return static_cast<int>(value < 0 ? value - 0.5 : value + 0.5); }

void ReadHistory() {
    historyUnread = !LoadStatistics(figures);
    // The list may have shrunk: with index 4 and four entries left, 3 is shown. The inner max
    // keeps the upper bound at 0 for an empty list, as clamp needs bounds in order.
    shown = std::clamp(shown, 0, std::max(0, static_cast<int>(figures.size()) - 1));
}

// The name's place among its own kind: "PERSON 2 OF 5", "COMPUTER 1 OF 3".
void DrawKindLine(uint16_t colour) {
    const PlayerStatistics& s = figures[static_cast<size_t>(shown)];
    int place = 0, of = 0;
    for (size_t i = 0; i < figures.size(); ++i) {
        if (figures[i].computer != s.computer) continue;
        ++of;
        // The shown entry counts itself, so the place starts at 1.
        if (static_cast<int>(i) <= shown) ++place;
    }
    char16_t line[32];
    WideFormat(line, 32, u"%s %d OF %d", s.computer ? u"COMPUTER" : u"PERSON", place, of);
    const int width = 8 * static_cast<int>(WideLength(line));
    DrawTextNarrow(line, 120 - width / 2 - 6, 47, colour);
}

void DrawFigures(const PlayerStatistics& s, uint16_t colour) {
    const int left[4] = {s.games, s.wins, Rounded(s.meanTotal), s.best};
    const int right[3] = {s.worst, Rounded(100 * s.upperBonusRate), s.fiveOfAKinds};
    for (int i = 0; i < 4; ++i) DrawInteger(left[i], 50, 64 + 13 * i, colour);
    for (int i = 0; i < 3; ++i) DrawInteger(right[i], 174, 64 + 13 * i, colour);
}

// A figure of the chart's side, right-aligned on the plotting area's left edge.
void DrawSideFigure(int value, int y, uint16_t colour) {
    char16_t digits[kIntegerLength];
    const int n = static_cast<int>(WideInteger(digits, value));
    DrawTextNarrow(digits, kPlotLeft - 14 - 8 * n, y, colour);
}

// The last totals, oldest at the left, scaled between their lowest and highest;
// the mean across them in gold.
void DrawLastTotals(const PlayerStatistics& s, uint16_t line, uint16_t dot, uint16_t gold, uint16_t label) {
    // Bounds the count to the array before any total is read.
    const int n = std::clamp(s.recentCount, 0, kRecentTotals);
    if (n == 0) return;
    int low = s.recentTotals[0], high = s.recentTotals[0];
    for (int i = 1; i < n; ++i) {
        low = std::min(low, s.recentTotals[i]);
        high = std::max(high, s.recentTotals[i]);
    }
    const int mean = Rounded(s.meanTotal);
    // A mean outside these totals widens the scale, so that its line stays inside the plotting
    // area.
    low = std::min(low, mean);
    high = std::max(high, mean);
    // Totals all alike make a level line across the middle, with one figure.
    const bool level = high == low;
    // Rows grow downwards, so the highest total lands on the top edge. With low 200 and high 400,
    // a total of 300 gives 188 - 100 * 51 / 200 = 163. The level case also avoids dividing by
    // zero.
    auto yOf = [&](int total) {
        return level ? (kChartTop + kChartBottom) / 2
                     : kChartBottom - (total - low) * (kChartBottom - kChartTop) / (high - low);
    };
    // A single total stands in the middle, as n - 1 would divide by zero. Four totals stand at 46,
    // 107, 168 and 229.
    auto xOf = [&](int i) {
        return n == 1 ? (kPlotLeft + kPlotRight) / 2 : kPlotLeft + i * (kPlotRight - kPlotLeft) / (n - 1);
    };
    if (level) {
        DrawSideFigure(low, yOf(low) - 7, label);
    } else {
        DrawSideFigure(high, kChartTop - 6, label);
        DrawSideFigure(low, kChartBottom - 8, label);
    }
    const int meanY = yOf(mean);
    // Dashes of 4 pixels with gaps of 2, drawn first so that the lines and dots lie over them.
    for (int x = kPlotLeft; x <= kPlotRight; x += 6) FillRectangle(x, meanY, 4, 2, gold);
    for (int i = 1; i < n; ++i) DrawLine(xOf(i - 1), yOf(s.recentTotals[i - 1]), xOf(i), yOf(s.recentTotals[i]), line);
    for (int i = 0; i < n; ++i) FillRectangle(xOf(i) - 1, yOf(s.recentTotals[i]) - 1, 3, 3, dot);
}

// Games per band of totals: twelve bars, the tallest filling the panel; the
// first band's lowest total and the last band's highest under the ends.
void DrawSpread(const PlayerStatistics& s, uint16_t bar, uint16_t edge, uint16_t label) {
    int most = 0;
    for (int count : s.histogram) most = std::max(most, count);
    // With no games counted there is nothing to scale by, and the division below would be by zero.
    if (most == 0) return;
    constexpr int kPitch = (kPlotRight - kPlotLeft + 1) / kHistogramBins;
    for (int i = 0; i < kHistogramBins; ++i) {
        const int height = s.histogram[i] * (kBarsBottom - kBarsTop) / most;
        const int x = kPlotLeft + i * kPitch;
        // A band with any game keeps a bar at least one pixel high: 1 game against a tallest of
        // 100 scales to 49 / 100 = 0. An empty band gets none.
        if (s.histogram[i] > 0) FillRectangle(x, kBarsBottom - std::max(height, 1), kPitch - 2, std::max(height, 1), bar);
    }
    DrawLine(kPlotLeft, kBarsBottom, kPlotLeft + kHistogramBins * kPitch - 2, kBarsBottom, edge);
    DrawSideFigure(most, kBarsTop - 6, label);
    DrawSideFigure(0, kBarsBottom - 8, label);
    // Each band covers histogramStep totals, so the last one ends one below the next band's start:
    // from 100 in twelve steps of 25, that is 399. A step below 1 counts as 1.
    const int lastTotal = s.histogramLow + kHistogramBins * std::max(s.histogramStep, 1) - 1;
    char16_t digits[kIntegerLength];
    WideInteger(digits, s.histogramLow);
    DrawTextNarrow(digits, kPlotLeft - 5, 267, label);
    const int n = static_cast<int>(WideInteger(digits, lastTotal));
    DrawTextNarrow(digits, kPlotRight - 8 * n - 4, 267, label);
}

void Step(int by) {
    if (figures.empty()) return;
    const int count = static_cast<int>(figures.size());
    // Wraps at both ends; adding count keeps the remainder from going negative, so -1 from entry 0
    // of 5 gives 4.
    shown = (shown + by + count) % count;
}

}  // namespace

void ShowStatistics(std::span<const PlayerStatistics> given) {
    figures.assign(given.begin(), given.end());
    shown = 0;
    historyUnread = false;
    game.screen = Screen::Statistics;
}

// The index is reset before the read, so the screen opens on the first entry rather than the one
// last viewed.
void OpenStatistics() {
    shown = 0;
    ReadHistory();
    game.screen = Screen::Statistics;
}

// Points into the list, so don't hold it across a new read or ShowStatistics, which replace the
// entries.
const PlayerStatistics* ShownStatistics() {
    return figures.empty() ? nullptr : &figures[static_cast<size_t>(shown)];
}
int ShownStatisticsIndex() { return figures.empty() ? -1 : shown; }
int StatisticsCount() { return static_cast<int>(figures.size()); }

// The name is used before the list is read again, because the pointer refers to the old entries.
// The index stays where it was unless the list became too short.
void ClearShownStatistics() {
    if (const PlayerStatistics* s = ShownStatistics()) ClearStatisticsOf(s->name);
    ReadHistory();
}

void ClearEveryStatistics() {
    ClearAllStatistics();
    ReadHistory();
}

// The assignments are meant: each sets the pressed look and returns true. The arrows have no look
// to set.
bool StatisticsPress(int x, int y) {
    if (Hit(kStatisticsOk, x, y)) return game.okPressed = true;
    if (Hit(kStatisticsClear, x, y)) return game.clearPressed = true;
    if (Hit(kStatisticsAll, x, y)) return game.allPressed = true;
    if (Hit(kStatisticsGames, x, y)) return game.gamesPressed = true;
    return Hit(kStatisticsPrevious, x, y) || Hit(kStatisticsNext, x, y);
}

void StatisticsRelease(int x, int y) {
    if (Hit(kStatisticsOk, x, y)) game.screen = Screen::HighScores;
    if (Hit(kStatisticsPrevious, x, y)) Step(-1);
    if (Hit(kStatisticsNext, x, y)) Step(1);
    // Null for an empty list, which leaves Clear, All and Games without effect while OK still
    // works.
    const PlayerStatistics* s = ShownStatistics();
    if (Hit(kStatisticsClear, x, y) && s) {
        SetBoxName(s->name);
        OpenBox(BoxClearStatisticsOf);
    }
    if (Hit(kStatisticsAll, x, y) && s) OpenBox(BoxClearAllStatistics);
    // The Review screen remembers that it was opened from here, so its OK comes back to the
    // Statistics.
    if (Hit(kStatisticsGames, x, y) && s) OpenReviewOf(s->name);
}

void DrawStatistics(const GameState& g) {
    BlitOpaque(backBuffer, 0, 0, 240, 320, assets.statisticsImage, 0, 0);
    DrawButton(assets.clearButton, g.clearPressed, kStatisticsClear.left, kStatisticsClear.top);
    DrawButton(assets.allButton, g.allPressed, kStatisticsAll.left, kStatisticsAll.top);
    DrawButton(assets.gamesButton, g.gamesPressed, kStatisticsGames.left, kStatisticsGames.top);
    DrawButton(assets.okButton, g.okPressed, kStatisticsOk.left, kStatisticsOk.top);
    const uint16_t navy = PackColour(backBuffer, kNavy);
    const PlayerStatistics* s = ShownStatistics();
    // The buttons are already drawn, so the way out stays visible beside the message.
    if (!s) {
        DrawTextNarrow(historyUnread ? u"HISTORY CANNOT BE READ" : u"NO GAMES RECORDED YET", 30, 33, navy);
        return;
    }
    DrawText(s->name, 30, 33, PackColour(backBuffer, kBlue));
    DrawKindLine(navy);
    DrawFigures(*s, navy);
    const uint16_t grey = PackColour(backBuffer, kPanelEdge);
    DrawLastTotals(*s, navy, PackColour(backBuffer, kRed), PackColour(backBuffer, kMeanGold), navy);
    DrawSpread(*s, PackColour(backBuffer, kBarBlue), grey, navy);
}
