/*
 * Draws the score table from the GameState passed in and turns stylus events into changes of the
 * global game. A press only sets the flag that picks a button's pressed look. The release acts on
 * its own point, whichever button was pressed before.
 */
#include "screens/high_scores.h"

#include "game/assets.h"
#include "game/game_state.h"
#include "gfx/blit.h"
#include "gfx/colours.h"
#include "gfx/text.h"
#include "platform/text.h"
#include "screens/box.h"
#include "screens/button.h"
#include "screens/statistics.h"

namespace {
constexpr int kButtonY = 252;
}  // namespace

void DrawHighScores(const GameState& g) {
    const uint16_t key = assets.keyColour;
    BlitKeyed(backBuffer, 7, 38, 228, 250, assets.highScoresImage, key, 0, 0);
    DrawButton(assets.okButton, g.okPressed, kHighScoresOk.left, kButtonY);
    DrawButton(assets.clearButton, g.clearPressed, kHighScoresClear.left, kButtonY);
    DrawButton(assets.statsButton, g.statsPressed, kHighScoresStats.left, kButtonY);
    char16_t number[12];
    const uint16_t blue = PackColour(backBuffer, kBlue);
    for (int i = 0; i < kHighScores; ++i) {
        // Rows are 13 pixels apart: i = 0 gives y 80, i = 3 gives 119.
        const int y = 80 + 13 * i;
        DrawText(g.highScores[i].name, 30, y, blue);
        WideFormat(number, 12, u"%d", g.highScores[i].score);
        DrawText(number, 160, y, blue);
    }
}

bool HighScoresPress(int x, int y) {
    if (Hit(kHighScoresOk, x, y)) {
        game.okPressed = true;
        return true;
    }
    if (Hit(kHighScoresClear, x, y)) {
        game.clearPressed = true;
        return true;
    }
    if (Hit(kHighScoresStats, x, y)) {
        game.statsPressed = true;
        return true;
    }
    return false;
}

void HighScoresRelease(int x, int y) {
    // The three hit boxes do not overlap, so at most one of these tests passes.
    if (Hit(kHighScoresStats, x, y)) OpenStatistics();
    if (Hit(kHighScoresOk, x, y)) game.screen = Screen::Board;
    if (Hit(kHighScoresClear, x, y)) {
        // The panel goes first, so the box stands over the board.
        game.screen = Screen::Board;
        // Nothing is cleared yet: BoxRelease calls ClearHighScores only on a Yes.
        OpenBox(BoxClearHighScores);
    }
}
