#include "screens/menu.h"

#include "game/assets.h"
#include "game/game_state.h"
#include "gfx/blit.h"
#include "gfx/colours.h"
#include "screens/box.h"
#include "screens/hit.h"

namespace {

constexpr int kMenuX = 0;
constexpr int kMenuY = 187;

struct RowPlace {
    int bandTop, bandBottom;  // x 0 to 64
    int highlightY;           // where the highlighted row is redrawn
    int sourceY;              // and where it comes from in the menu picture
};

// New, Undo, Options, Scores, Rules, About, Quit. About and Quit are taller.
constexpr RowPlace kRows[RowQuit] = {
    {190, 204, 192, 5}, {205, 219, 206, 19}, {220, 234, 221, 34}, {235, 249, 236, 49},
    {250, 264, 250, 64}, {265, 282, 269, 83}, {283, 299, 286, 100},
};

// The row under the point, or RowNone.
int RowAt(int x, int y) {
    for (int row = RowNew; row <= RowQuit; ++row)
        if (Hit(MenuRowBand(row), x, y)) return row;
    return RowNone;
}

}  // namespace

HitRect MenuRowBand(int row) { return {0, 64, kRows[row - 1].bandTop, kRows[row - 1].bandBottom}; }

void MenuHover(int x, int y) { game.menuHover = RowAt(x, y); }

bool OnMenuLabel(int x, int y) { return Hit(kMenuLabel, x, y); }

void OpenMenu() {
    game.menuHover = 0;
    game.menuOpen = true;
}

void MenuRelease(int x, int y) {
    game.menuOpen = false;
    switch (RowAt(x, y)) {
    case RowNew:
        if (game.playerCount > 0)
            OpenBox(BoxPlayAgain);
        else
            NewGame(false);
        break;
    case RowUndo:  // only while a game runs
        if (!game.gameOver) OpenBox(BoxUndo);
        break;
    case RowOptions:
        game.screen = Screen::Options;
        break;
    case RowScores:
        game.screen = Screen::HighScores;
        break;
    case RowRules:
        game.screen = Screen::Rules;
        break;
    case RowAbout:  // the title picture with an OK button
        game.screen = Screen::About;
        break;
    case RowQuit:
        OpenBox(BoxQuit);
        break;
    default:
        break;
    }
}

void DrawMenu(const GameState& g) {
    BlitKeyed(backBuffer, kMenuX, kMenuY, 76, 115, assets.menuImage, assets.keyColour, 0, 0);
    if (g.menuHover < RowNew || g.menuHover > RowQuit) return;
    // The highlighted row: white turns black, everything else white.
    const RowPlace& row = kRows[g.menuHover - 1];
    const uint16_t white = PackColour(backBuffer, kWhite);
    BlitTwoTone(backBuffer, 5, row.highlightY, 65, 14, assets.menuImage, assets.keyColour, 5, row.sourceY, white, white,
                PackColour(backBuffer, kBlack));
}
