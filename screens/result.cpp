#include "screens/result.h"

#include "gfx/colours.h"
#include "gfx/display.h"
#include "gfx/surface.h"
#include "gfx/text.h"
#include "platform/text.h"
#include "screens/box.h"
#include "screens/review.h"
#include "store/history.h"

namespace {

// A seat's line: its place, its name (13 characters fit whole), its total
// ending at one column whatever its length, then the mark.
constexpr int kFirstLineY = 33, kLineStep = 11;
constexpr int kPlaceX = 0;
constexpr int kNameX = 10, kNameRight = 117;
constexpr int kTotalRight = 150;  // the column after the total's last digit
constexpr int kMarkX = 150;
constexpr uint32_t kHighScoreGold = kHintGold;

}  // namespace

bool ResultOffersReview(const GameState& g) {
    for (int seat = 0; seat < g.playerCount && seat < kSeats; ++seat)
        if (g.players[seat].isComputer != 1) return true;
    return false;
}

void ReviewResult() {
    static GameRecord last;  // large: kept off the stack
    if (!LoadLastGameRecord(last)) return;
    // The last game recorded is this one only if its seats' totals are this
    // game's: an end still waiting to be saved leaves an older game there.
    const GameResult& result = game.result;
    if (last.seatCount != result.count) return;
    for (int i = 0; i < result.count && i < kSeats; ++i)
        if (last.seats[result.seat[i]].total != result.total[i]) return;
    OpenReviewOfLastGame();
}

void DrawResult(const GameState& g) {
    DrawBoxFrame(kResultPanel.top, kResultPanel.bottom - kResultPanel.top + 1);
    const uint16_t white = PackColour(backBuffer, kWhite);
    const uint16_t gold = PackColour(backBuffer, kHighScoreGold);
    if (ResultOffersReview(g)) DrawTextNarrow(u"REVIEW", kResultReview.left, 6, gold);
    const GameResult& result = g.result;
    for (int i = 0; i < result.count && i < kSeats; ++i) {
        const int y = kFirstLineY + kLineStep * i;
        char16_t place[kIntegerLength];
        WideInteger(place, result.place[i]);
        DrawTextNarrow(place, kPlaceX, y, white);
        DrawTextNarrowClipped(g.players[result.seat[i]].name, kNameX, y, kNameRight, white);
        const int32_t total = result.total[i];
        DrawFigure(total, kTotalRight - (FigureRight(total, 0)), y, white);
        if (result.highScore[i]) DrawTextNarrow(u"HIGH SCORE", kMarkX, y, gold);
    }
}

void DismissResult() {
    game.resultShown = false;
    OpenBox(BoxPlayAgain);
}
