#include "shell/input.h"

#include "game/game_state.h"
#include "game/turn.h"
#include "screens/title.h"

// A press only sets pressed looks, a scroll speed or the menu highlight; the
// screens below it see the press unless a handler consumes it.
void StylusPress(int x, int y) {
    if (game.titleShown && game.aboutFromMenu && TitlePress(x, y)) return;
    // The Players, Rules, Score Board and Options presses slot in here.
    BoardPress(x, y);
}

// Every action happens on the release, after every pressed look is cleared.
void StylusRelease(int x, int y) {
    game.okPressed = game.yesPressed = game.noPressed = game.clearPressed = 0;
    game.rollPressed = game.scoreBoardPressed = 0;
    game.pressedKeyColumn = game.pressedKeyRow = -1;
    if (game.titleShown) {
        TitleRelease(x, y);
        return;
    }
    // The Players, High Scores and menu releases and the MENU label slot in here.
    BoardRelease(x, y);
}

// A drag only ever moves the menu highlight.
void StylusDrag(WPARAM keys, int x, int y) {
    if (keys != MK_LBUTTON || !game.menuOpen) return;
    (void)x;
    (void)y;
}
