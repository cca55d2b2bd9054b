#include "screens/high_scores.h"

#include "game/game_state.h"
#include "gfx/blit.h"
#include "gfx/colours.h"
#include "gfx/text.h"
#include "platform/text.h"
#include "screens/box.h"
#include "screens/hit.h"

namespace {

constexpr HitRect kOk{175, 220, 255, 275};
constexpr HitRect kClear{16, 61, 255, 275};

}  // namespace

void DrawHighScores() {
    const uint16_t key = game.keyColour;
    BlitKeyed(backBuffer, 7, 38, 228, 250, game.highScoresImage, key, 0, 0);
    BlitKeyed(backBuffer, 175, 252, 51, 26, game.okButton[game.okPressed], key, 0, 0);
    BlitKeyed(backBuffer, 16, 252, 51, 26, game.clearButton[game.clearPressed], key, 0, 0);
    const uint16_t blue = PackColour(backBuffer, kBlue);
    for (int i = 0; i < kHighScores; ++i) {
        const int y = 80 + 13 * i;
        DrawText(game.highScores[i].name, 30, y, blue);
        WideFormat(game.textBuffer, 260, u"%d", game.highScores[i].score);
        DrawText(game.textBuffer, 160, y, blue);
    }
}

bool HighScoresPress(int x, int y) {
    if (Hit(kOk, x, y)) {
        game.okPressed = 1;
        return true;
    }
    if (Hit(kClear, x, y)) {
        game.clearPressed = 1;
        return true;
    }
    return false;
}

void HighScoresRelease(int x, int y) {
    if (Hit(kOk, x, y)) game.screen = Screen::Board;
    if (Hit(kClear, x, y)) {
        // The panel goes first, so the box stands over the board.
        game.screen = Screen::Board;
        OpenBox(BoxClearHighScores);
    }
}
