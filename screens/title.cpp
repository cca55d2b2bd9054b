#include "screens/title.h"

#include "game/game_state.h"
#include "gfx/blit.h"
#include "screens/button.h"

namespace {
constexpr int kTitleTimeout = 150;  // ticks counted; the picture goes on the 151st

bool OnOk(int x, int y) { return Hit(kAboutOk, x, y); }
}  // namespace

void TitleTick() {
    if (game.screen != Screen::Title) return;
    if (++game.titleTicks > kTitleTimeout) {
        game.screen = Screen::Board;
        game.titleTicks = 0;
    }
}

bool TitlePress(int x, int y) {
    if (game.screen != Screen::About || !OnOk(x, y)) return false;
    game.okPressed = true;
    return true;
}

void TitleRelease(int x, int y) {
    if (game.screen == Screen::Title || OnOk(x, y)) game.screen = Screen::Board;
}

void DrawTitle(const GameState& g) {
    BlitKeyed(backBuffer, 0, 0, 240, 320, g.titleImage, g.keyColour, 0, 0);
    if (g.screen == Screen::About) DrawButton(g, g.okButton, g.okPressed, kAboutOk.left, kAboutOk.top);
}
