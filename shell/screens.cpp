#include "shell/screens.h"

#include "game/game_state.h"
#include "game/hint.h"
#include "gfx/frame.h"
#include "screens/board.h"
#include "screens/box.h"
#include "screens/high_scores.h"
#include "screens/menu.h"
#include "screens/options.h"
#include "screens/players.h"
#include "screens/rules.h"
#include "screens/score_board.h"
#include "screens/title.h"

// The three orders of the screen stack, side by side: press, release, frame.
// One full screen is up at a time (game.screen, Board when none is); the box and
// the menu are overlays above it. The box stands only over the board or the
// Players screen, the menu only over the bare board, so the frame may draw the
// box last whatever is up.

namespace {

// The board keeps running (rolls, the computer's turn) under these screens only.
bool BoardUnder(Screen screen) {
    return screen == Screen::Board || screen == Screen::Rules || screen == Screen::HighScores;
}

}  // namespace

// Press: the box takes everything; the open menu follows the point and lets the
// press pass on. A press only sets pressed looks or the Rules scroll; a screen
// whose buttons it misses passes it on to the board's Roll and SB looks.
// Deliberate: this holds under the covering screens too, where those looks are
// never drawn and the release clears them, so nothing shows.
void StylusPress(int x, int y) {
    if (game.boxShown) {
        BoxPress(x, y);
        return;
    }
    if (game.menuOpen) MenuHover(x, y);
    switch (game.screen) {
    case Screen::HighScores:
        if (HighScoresPress(x, y)) return;
        break;
    case Screen::About:
        if (TitlePress(x, y)) return;
        break;
    case Screen::Players:
        if (PlayersPress(x, y)) return;
        break;
    case Screen::Rules:
        RulesPress(x, y);
        return;
    case Screen::ScoreBoard:
        if (ScoreBoardPress(x, y)) return;
        break;
    case Screen::Options:
        if (OptionsPress(x, y)) return;
        break;
    case Screen::Title:
    case Screen::Board:
        break;
    }
    BoardPress(x, y);
}

// Release: every action happens here, after every pressed look and a shown
// hint are cleared. The box takes it first, then the screen that is up; on the
// board the open menu, then the MENU label, then the board's own taps.
void StylusRelease(int x, int y) {
    game.okPressed = game.yesPressed = game.noPressed = game.clearPressed = 0;
    game.rollPressed = game.scoreBoardPressed = 0;
    game.pressedKeyColumn = game.pressedKeyRow = -1;
    ClearHint();
    if (game.boxShown) {
        BoxRelease(x, y);
        return;
    }
    switch (game.screen) {
    case Screen::Options: OptionsRelease(x, y); return;
    case Screen::ScoreBoard: ScoreBoardRelease(x, y); return;
    case Screen::Rules: RulesRelease(x, y); return;
    case Screen::Title:
    case Screen::About: TitleRelease(x, y); return;
    case Screen::Players: PlayersRelease(x, y); return;
    case Screen::HighScores: HighScoresRelease(x, y); return;
    case Screen::Board: break;
    }
    if (game.menuOpen)
        MenuRelease(x, y);
    else if (OnMenuLabel(x, y))
        OpenMenu();
    else
        BoardRelease(x, y);
}

// Drag: it only ever moves the menu highlight.
void StylusDrag(WPARAM keys, int x, int y) {
    if (keys == MK_LBUTTON && game.menuOpen) MenuHover(x, y);
}

// The update pass: every change a frame makes, in the frame's order. The board
// runs under the screens that stand over it; the banner counts down under every
// screen, seen wherever the board is composed (over the High Scores panel too).
FrameView UpdateFrame() {
    FrameView view{};
    if (BoardUnder(game.screen)) UpdateBoard(view.board);
    UpdateQuintaroBanner(view.banner);
    if (game.screen == Screen::Rules) ScrollRules();
    if (game.screen == Screen::Players) view.cursorLit = UpdatePlayers();
    view.bareBox = UpdateBox();
    return view;
}

// The picture: later items cover earlier ones. The full screens cover every
// pixel, so backBuffer is never cleared first. It changes nothing.
void DrawFrame(const GameState& g, const FrameView& view) {
    if (BoardUnder(g.screen)) {
        DrawBoard(g, view.board);
        if (g.menuOpen) DrawMenu(g);
        if (g.screen == Screen::HighScores) DrawHighScores(g);
    }
    DrawQuintaroBanner(g, view.banner);
    switch (g.screen) {
    case Screen::Title:
    case Screen::About: DrawTitle(g); break;
    case Screen::Rules: DrawRules(g); break;
    case Screen::Players: DrawPlayers(g, view.cursorLit); break;
    case Screen::Options: DrawOptions(g); break;
    case Screen::ScoreBoard: DrawScoreBoard(g); break;
    case Screen::Board:
    case Screen::HighScores: break;
    }
    if (g.boxShown) DrawBox(g, view.bareBox);
}

void RunFrame() {
    const FrameView view = UpdateFrame();
    DrawFrame(game, view);
    PresentFrame();
}
