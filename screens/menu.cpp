#include "screens/menu.h"

#include "game/game_state.h"
#include "gfx/blit.h"
#include "gfx/colours.h"
#include "screens/box.h"
#include "screens/hit.h"

namespace {

constexpr int kMenuX = 0;
constexpr int kMenuY = 187;
constexpr HitRect kMenuLabel{0, 50, 300, 320};

struct MenuRow {
    int bandTop, bandBottom;  // x 0 to 64
    int highlightY;           // where the highlighted row is redrawn
    int sourceY;              // and where it comes from in the menu picture
};

// New, Undo, Options, Scores, Rules, About, Quit. About and Quit are taller.
constexpr MenuRow kRows[7] = {
    {190, 204, 192, 5}, {205, 219, 206, 19}, {220, 234, 221, 34}, {235, 249, 236, 49},
    {250, 264, 250, 64}, {265, 282, 269, 83}, {283, 299, 286, 100},
};

// 1 to 7 for the row under the point, 0 for none.
int RowAt(int x, int y) {
    for (int r = 0; r < 7; ++r)
        if (Hit({0, 64, kRows[r].bandTop, kRows[r].bandBottom}, x, y)) return r + 1;
    return 0;
}

}  // namespace

void MenuHover(int x, int y) { game.menuHover = RowAt(x, y); }

bool OnMenuLabel(int x, int y) { return Hit(kMenuLabel, x, y); }

void OpenMenu() {
    game.menuHover = 0;
    game.menuOpen = 1;
}

void MenuRelease(int x, int y) {
    game.menuOpen = 0;
    switch (RowAt(x, y)) {
    case 1:  // New
        if (game.playerCount > 0)
            OpenBox(BoxPlayAgain);
        else
            NewGame(false);
        break;
    case 2:  // Undo, only while a game runs
        if (!game.gameOver) OpenBox(BoxUndo);
        break;
    case 3:
        game.screen = Screen::Options;
        break;
    case 4:
        game.screen = Screen::HighScores;
        break;
    case 5:
        game.screen = Screen::Rules;
        break;
    case 6:  // About: the title picture with an OK button
        game.screen = Screen::About;
        break;
    case 7:
        OpenBox(BoxQuit);
        break;
    default:
        break;
    }
}

void DrawMenu() {
    BlitKeyed(backBuffer, kMenuX, kMenuY, 76, 115, game.menuImage, game.keyColour, 0, 0);
    if (game.menuHover < 1 || game.menuHover > 7) return;
    // The highlighted row: white turns black, everything else white.
    const MenuRow& row = kRows[game.menuHover - 1];
    const uint16_t white = PackColour(backBuffer, kWhite);
    BlitTwoTone(backBuffer, 5, row.highlightY, 65, 14, game.menuImage, game.keyColour, 5, row.sourceY, white, white,
                PackColour(backBuffer, kBlack));
}
