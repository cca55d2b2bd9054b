#include "screens/title.h"

#include "game/assets.h"
#include "game/game_state.h"
#include "gfx/blit.h"
#include "gfx/colours.h"
#include "gfx/text.h"
#include "platform/resources.h"
#include "screens/box.h"
#include "screens/button.h"

namespace {
constexpr int kTitleTimeout = 150;  // ticks counted; the picture goes on the 151st
constexpr int kVersionString = 4;
constexpr uint32_t kVersionColour = 0x00D2A496;  // the pale blue of the picture's small print

bool OnOk(int x, int y) { return Hit(kAboutOk, x, y); }

// The start-up picture gives way to the board, or, with no game to go on
// with, to the way into one: the question of the same players when the last
// ones are known, else the Players screen.
void EndTitle() {
    game.screen = Screen::Board;
    game.titleTicks = 0;
    if (InProgress(game)) return;
    if (game.playerCount >= 1) {
        OpenBox(BoxPlayAgain);
    } else {
        NewGame(false);
    }
}

// The font has no full stop: each point of the version is a dot of its own.
void DrawVersion(int x, int y, uint16_t colour) {
    char16_t version[32];
    LoadString(kVersionString, version, 32);
    char16_t letter[2] = {};
    for (int i = 0; version[i]; ++i) {
        if (version[i] == u'.') {
            DrawOutline(x + 9 * i + 4, y + 9, 1, 1, colour);
        } else {
            letter[0] = version[i];
            DrawText(letter, x + 9 * i, y, colour);
        }
    }
}
}  // namespace

void TitleTick() {
    if (game.screen != Screen::Title) return;
    if (++game.titleTicks > kTitleTimeout) EndTitle();
}

int TicksUntilTitleGoes() {
    if (game.screen != Screen::Title) return 0;
    return game.titleTicks < kTitleTimeout ? kTitleTimeout + 1 - game.titleTicks : 1;
}

bool TitlePress(int x, int y) {
    if (game.screen != Screen::About || !OnOk(x, y)) return false;
    game.okPressed = true;
    return true;
}

void TitleRelease(int x, int y) {
    if (game.screen == Screen::Title) return EndTitle();
    if (OnOk(x, y)) game.screen = Screen::Board;
}

void DrawTitle(const GameState& g) {
    BlitKeyed(backBuffer, 0, 0, 240, 320, assets.titleImage, assets.keyColour, 0, 0);
    DrawVersion(8, 304, PackColour(backBuffer, kVersionColour));
    if (g.screen == Screen::About) DrawButton(assets.okButton, g.okPressed, kAboutOk.left, kAboutOk.top);
}
