#include "shell/input.h"

#include "game/game_state.h"
#include "game/turn.h"
#include "screens/box.h"
#include "screens/high_scores.h"
#include "screens/menu.h"
#include "screens/options.h"
#include "screens/players.h"
#include "screens/rules.h"
#include "screens/score_board.h"
#include "screens/title.h"

// A press only sets pressed looks, a scroll speed or the menu highlight. It goes
// down this list until a handler consumes it; the open menu lets it pass, so the
// board may still show Roll pressed under the menu (the release only closes it).
void StylusPress(int x, int y) {
    if (game.boxShown) {
        BoxPress(x, y);
        return;
    }
    if (game.menuOpen) MenuHover(x, y);
    if (game.highScoresShown && HighScoresPress(x, y)) return;
    if (game.titleShown && game.aboutFromMenu && TitlePress(x, y)) return;
    if (game.playersShown && PlayersPress(x, y)) return;
    if (game.rulesShown) {
        RulesPress(x, y);
        return;
    }
    if (game.scoreBoardShown && ScoreBoardPress(x, y)) return;
    if (game.optionsShown && !game.scoreBoardShown && OptionsPress(x, y)) return;
    BoardPress(x, y);
}

// Every action happens on the release, after every pressed look is cleared; the
// first screen in this list that is up takes it.
void StylusRelease(int x, int y) {
    game.okPressed = game.yesPressed = game.noPressed = game.clearPressed = 0;
    game.rollPressed = game.scoreBoardPressed = 0;
    game.pressedKeyColumn = game.pressedKeyRow = -1;
    if (game.boxShown)
        BoxRelease(x, y);
    else if (game.optionsShown)
        OptionsRelease(x, y);
    else if (game.scoreBoardShown)
        ScoreBoardRelease(x, y);
    else if (game.rulesShown)
        RulesRelease(x, y);
    else if (game.titleShown)
        TitleRelease(x, y);
    else if (game.playersShown)
        PlayersRelease(x, y);
    else if (game.highScoresShown)
        HighScoresRelease(x, y);
    else if (game.menuOpen)
        MenuRelease(x, y);
    else if (OnMenuLabel(x, y))
        OpenMenu();
    else
        BoardRelease(x, y);
}

// A drag only ever moves the menu highlight.
void StylusDrag(WPARAM keys, int x, int y) {
    if (keys == MK_LBUTTON && game.menuOpen) MenuHover(x, y);
}
