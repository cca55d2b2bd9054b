#include "screens/rules.h"

#include "game/assets.h"
#include "game/game_state.h"
#include "gfx/blit.h"
#include "gfx/colours.h"
#include "screens/button.h"

namespace {
constexpr int kLastOffset = 600;  // the last six rows of the text never show
constexpr int kScrollStep = 10;   // rows per frame
}  // namespace

// The speed is decided at the press; dragging changes nothing.
void RulesPress(int x, int y) {
    if (x <= kRulesScrollBack.right && y <= kRulesScrollBack.bottom) game.rulesSpeed = -kScrollStep;
    if (y >= kRulesScrollOn.top && y <= kRulesScrollOn.bottom && x <= kRulesScrollOn.right) game.rulesSpeed = kScrollStep;
    if (Hit(kRulesOk, x, y)) game.okPressed = true;
}

void RulesRelease(int x, int y) {
    game.rulesSpeed = 0;
    if (Hit(kRulesOk, x, y)) game.screen = Screen::Board;
}

void ScrollRules() {
    game.rulesOffset += game.rulesSpeed;
    if (game.rulesOffset > kLastOffset) game.rulesOffset = kLastOffset;
    if (game.rulesOffset < 0) game.rulesOffset = 0;
}

void DrawRules(const GameState& g) {
    // Black text on white becomes white on blue.
    BlitTwoTone(backBuffer, 0, 0, 232, 294, assets.rulesImage, assets.keyColour, 0, g.rulesOffset,
                PackColour(backBuffer, kRulesBlue), PackColour(backBuffer, kBlack), PackColour(backBuffer, kWhite));
    BlitKeyed(backBuffer, 0, 294, 189, 26, assets.bannerImage, assets.keyColour, 0, 0);
    BlitKeyed(backBuffer, 232, 0, 8, 294, assets.scrollBarImage, assets.keyColour, 0, 0);
    DrawButton(assets.okButton, g.okPressed, kRulesOk.left, kRulesOk.top);
}
