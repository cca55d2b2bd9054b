// Which screen a stylus event reaches: presses, drags and releases sent through
// the window procedure in each screen state, and what acted on them.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_state.h"
#include "harness/sample_history.h"
#include "screens/box.h"
#include "screens/statistics.h"
#include "shell/program.h"
#include "tests/harness.h"
#include "tests/screen_helpers.h"

namespace {

using namespace screens;

// One stylus event at a point in screen pixels. Some cases use x 240 or y 320, one past the last
// pixel of the 240 by 320 screen.
struct Step {
    char kind;  // P press, D drag, M move with no button down, R release
    int x, y;
};

// One row of the table. setup brings up a screen on a newly started program, the steps are sent in
// order, and expect checks the global state. Both are plain function pointers, so the lambdas in
// the table can capture nothing and must read their results from globals.
struct RoutingCase {
    const char* what;
    void (*setup)();
    std::vector<Step> steps;
    void (*expect)();
};

// Only 'M' goes straight to WindowProc: its wParam of 0 says that no button is held, which is what
// sets a move apart from a drag. An unknown kind fails the test instead of being skipped, so a
// typing slip in the table can't pass as a step that did nothing.
void Send(const Step& step) {
    switch (step.kind) {
    case 'P': Press(step.x, step.y); break;
    case 'D': Drag(step.x, step.y); break;
    case 'M': WindowProc(game.mainWindow, WM_MOUSEMOVE, 0, MakePoint(step.x, step.y)); break;
    case 'R': Release(step.x, step.y); break;
    default: ADD_FAILURE() << "unknown step " << step.kind;
    }
}

// The screens a case starts from.
void StartUpTitle() {}
// Most setups go through OnBoard and then change one thing on top of it. That is why a case that
// closes its screen or box can expect Untouched, the state of the bare board.
void Board() { OnBoard(); }
void MenuOpen() {
    OnBoard();
    game.menuOpen = 1;
}
void AboutPicture() {
    OnBoard();
    game.screen = Screen::About;
}
void QuitBox() {
    OnBoard();
    OpenBox(BoxQuit);
}
// A box is not a screen of its own: game.screen stays Players while boxShown is set, and the cases
// check both.
void SavedNoteOverPlayers() {
    OnPlayersScreen();
    OpenBox(BoxSaved);
}
void ScoreBoard() {
    OnBoard();
    game.screen = Screen::ScoreBoard;
}
void Options() {
    OnBoard();
    game.screen = Screen::Options;
}
void Rules() {
    OnBoard();
    game.screen = Screen::Rules;
}
void Players() { OnPlayersScreen(); }
void HighScores() {
    OnBoard();
    game.screen = Screen::HighScores;
}
// Opened from the High Scores state, with sample figures passed in directly so that no games have
// to be played for them.
void Statistics() {
    HighScores();
    ShowStatistics(harness::SampleStatistics());
}

void ResultUp() {
    FinishAGameOfThree();
    Tick();
}

// Nothing acted: no screen opened or closed, no roll, no look left pressed.
bool Untouched() {
    // Holds both when nothing happened and when a screen has closed back onto the bare board.
    // rollsLeft must still be 3, so a roll that had already landed would show as well. menuHover,
    // the pressed key and the looks of the High Scores and Statistics buttons are not covered;
    // cases that depend on those check them separately.
    return !game.menuOpen && !game.boxShown && game.screen == Screen::Board && !game.rolling && game.rollsLeft == 3 &&
           !game.okPressed && !game.rollPressed && !game.scoreBoardPressed && !game.yesPressed && !game.noPressed;
}

// The table is built once, on the first call. Many cases come in pairs on either side of an edge,
// such as y 282 and 283 in the menu, so that a border moved by one pixel fails one of the two.
const std::vector<RoutingCase>& Cases() {
    static const std::vector<RoutingCase> cases = {
        // The start-up title picture.
        {"start-up title: any release closes it", StartUpTitle, {{'P', 120, 160}, {'R', 120, 160}},
         [] { EXPECT_NE(game.screen, Screen::Title); }},
        {"start-up title: a release where About's OK would be closes it too", StartUpTitle, {{'R', 5, 5}},
         [] { EXPECT_NE(game.screen, Screen::Title); }},

        // The About picture.
        {"About: a release off OK leaves it up", AboutPicture, {{'P', 100, 100}, {'R', 100, 100}},
         [] { EXPECT_EQ(game.screen, Screen::About); }},
        {"About: a press on OK's corner shows OK pressed and nothing else", AboutPicture, {{'P', 235, 280}},
         [] {
             // A press changes only the look; closing waits for the release. About's OK reaches x
             // 235, and the release at 236 two cases further on already misses it.
             EXPECT_TRUE(game.okPressed);
             EXPECT_FALSE(game.rollPressed);
         }},
        {"About: a release on OK's corner closes it", AboutPicture, {{'P', 235, 280}, {'R', 235, 280}},
         [] { EXPECT_TRUE(Untouched()); }},
        {"About: a release just beside OK leaves it up", AboutPicture, {{'R', 236, 280}},
         [] { EXPECT_EQ(game.screen, Screen::About); }},
        {"About: a press off OK goes on to the board's looks", AboutPicture, {{'P', 236, 285}},
         [] {
             // A press that misses OK falls through to the board behind the picture, where (236,
             // 285) lies on Roll. The look is set although the board can't be seen.
             EXPECT_TRUE(game.rollPressed);
             EXPECT_FALSE(game.okPressed);
         }},

        // The open menu.
        {"menu: Roll pressed under the menu shows pressed", MenuOpen, {{'P', 208, 285}},
         [] {
             // This press is off the menu's rows, so it goes on to Roll and highlights no row. The
             // menu stays open until the release, which is then used up by closing it and starts
             // no roll.
             EXPECT_TRUE(game.rollPressed);
             EXPECT_TRUE(game.menuOpen);
             EXPECT_EQ(game.menuHover, 0);
         }},
        {"menu: the release on Roll only closes the menu", MenuOpen, {{'P', 208, 285}, {'R', 208, 285}},
         [] { EXPECT_TRUE(Untouched()); }},
        {"menu: y 282 is About", MenuOpen, {{'R', kMenuX, 282}},
         [] {
             EXPECT_EQ(game.screen, Screen::About);
             EXPECT_FALSE(game.menuOpen);
         }},
        {"menu: y 283 is Quit", MenuOpen, {{'R', kMenuX, 283}},
         [] {
             // Quit opens its Yes and No box and does not end the program at once. Its row runs
             // from y 283 to 299; at 300 the MENU label begins, and a release there only closes
             // the menu.
             EXPECT_TRUE(game.boxShown);
             EXPECT_EQ(game.boxKind, BoxQuit);
             EXPECT_NE(game.screen, Screen::About);
         }},
        {"menu: y 299 is still Quit", MenuOpen, {{'R', 64, 299}}, [] { EXPECT_EQ(game.boxKind, BoxQuit); }},
        {"menu: y 300, on the MENU label, only closes the menu", MenuOpen, {{'R', kMenuX, 300}},
         [] { EXPECT_TRUE(Untouched()); }},
        {"menu: x 65 beside a row only closes the menu", MenuOpen, {{'R', 65, 240}},
         [] { EXPECT_TRUE(Untouched()); }},
        {"menu: y 189 above New only closes the menu", MenuOpen, {{'R', kMenuX, 189}},
         [] { EXPECT_TRUE(Untouched()); }},
        {"menu: y 190 is New, which asks about the same players", MenuOpen, {{'R', 0, 190}},
         [] { EXPECT_EQ(game.boxKind, BoxPlayAgain); }},
        {"menu: a press highlights the row under it", MenuOpen, {{'P', kMenuX, 195}},
         [] { EXPECT_EQ(game.menuHover, RowNew); }},
        {"menu: a drag moves the highlight", MenuOpen, {{'P', kMenuX, 195}, {'D', kMenuX, 240}},
         [] { EXPECT_EQ(game.menuHover, RowScores); }},
        {"menu: a drag off the menu removes the highlight", MenuOpen,
         {{'P', kMenuX, 195}, {'D', kMenuX, 240}, {'D', 100, 240}},
         [] {
             // A menuHover of 0 means no row. Leaving the menu removes the highlight but does not
             // close it; that is left to the release, as the next case shows.
             EXPECT_EQ(game.menuHover, 0);
             EXPECT_TRUE(game.menuOpen);
         }},
        {"menu: releasing after a drag off it only closes it", MenuOpen,
         {{'P', kMenuX, 195}, {'D', 100, 240}, {'R', 100, 240}}, [] { EXPECT_TRUE(Untouched()); }},
        {"menu: a move with no button down leaves the highlight", MenuOpen, {{'P', kMenuX, 195}, {'M', kMenuX, 240}},
         [] { EXPECT_EQ(game.menuHover, RowNew); }},

        // The bare board.
        {"board: a press on the MENU label does nothing", Board, {{'P', 25, 310}},
         [] { EXPECT_TRUE(Untouched()); }},
        {"board: a release on the MENU label opens the menu", Board, {{'R', 50, 320}},
         [] {
             // The label's last column is x 50, since 51 misses in the next case. The menu opens
             // with no row highlighted, because only a press or a drag sets one.
             EXPECT_TRUE(game.menuOpen);
             EXPECT_EQ(game.menuHover, 0);
         }},
        {"board: a release beside the MENU label does not", Board, {{'R', 51, 310}},
         [] { EXPECT_TRUE(Untouched()); }},
        {"board: a drag with the menu closed does nothing", Board, {{'D', kMenuX, 240}},
         [] {
             // Untouched does not look at menuHover, so it is checked here. A highlight set now
             // would already be showing when the menu is next opened.
             EXPECT_EQ(game.menuHover, 0);
             EXPECT_TRUE(Untouched());
         }},
        {"board: a tap on Roll rolls", Board, {{'P', 208, 285}, {'R', 208, 285}},
         [] {
             // No tick is sent after the release, so the roll it started is still under way here,
             // while the pressed look is already gone.
             EXPECT_TRUE(game.rolling);
             EXPECT_FALSE(game.rollPressed);
         }},

        // A box takes every event.
        {"box: a press on Roll sets no look", QuitBox, {{'P', 208, 285}},
         [] {
             // An open box ends the routing even for a press that hits none of its buttons. About
             // and the Score Board differ here: they pass such a press on to the board.
             EXPECT_FALSE(game.rollPressed);
             EXPECT_FALSE(game.yesPressed);
         }},
        {"box: a release on the MENU label opens no menu", QuitBox, {{'R', 25, 310}},
         [] {
             EXPECT_FALSE(game.menuOpen);
             EXPECT_TRUE(game.boxShown);
         }},
        {"box: a release on Roll does not roll", QuitBox, {{'P', 208, 285}, {'R', 208, 285}},
         [] {
             // Both halves of the tap stop at the box. The release hits neither Yes nor No, so it
             // gives no answer and the box stays.
             EXPECT_FALSE(game.rolling);
             EXPECT_TRUE(game.boxShown);
         }},
        {"box: a press on Yes shows Yes pressed", QuitBox, {{'P', 55, 165}},
         [] {
             // Both flags are checked here and in the next case, so a press that set the wrong
             // look, or both, would fail.
             EXPECT_TRUE(game.yesPressed);
             EXPECT_FALSE(game.noPressed);
         }},
        {"box: a press on No shows No pressed", QuitBox, {{'P', 191, 191}},
         [] {
             EXPECT_TRUE(game.noPressed);
             EXPECT_FALSE(game.yesPressed);
         }},
        {"box: sliding off Yes and releasing leaves the box up, nothing pressed", QuitBox,
         {{'P', kYesX, kYesY}, {'D', 120, 120}, {'R', 120, 120}},
         [] {
             // What counts is where the stylus is lifted, not where it went down, so no answer is
             // given. The Yes look must be gone by then, or the button would stay drawn pressed in
             // a box that is still open.
             EXPECT_TRUE(game.boxShown);
             EXPECT_FALSE(game.yesPressed);
             EXPECT_FALSE(game.menuOpen);
         }},
        {"box: No closes it and nothing else", QuitBox, {{'P', kNoX, kNoY}, {'R', kNoX, kNoY}},
         [] { EXPECT_TRUE(Untouched()); }},
        {"box: the Saved note over Players keeps the keyboard from the stylus", SavedNoteOverPlayers,
         {{'P', KeyX(0), KeyY(1)}, {'R', KeyX(0), KeyY(1)}},
         [] {
             // Without the box this tap would type an A, the first key of the second row, into the
             // first name.
             EXPECT_EQ(Name(0), u"");
             EXPECT_TRUE(game.boxShown);
             EXPECT_EQ(game.screen, Screen::Players);
         }},
        {"box: the Saved note keeps a pressed key from showing", SavedNoteOverPlayers, {{'P', KeyX(0), KeyY(1)}},
         [] { EXPECT_EQ(game.pressedKeyColumn, -1); }},
        {"box: OK of the Saved note returns to Players", SavedNoteOverPlayers,
         {{'P', kBoxOkX, kBoxOkY}, {'R', kBoxOkX, kBoxOkY}},
         [] {
             EXPECT_FALSE(game.boxShown);
             EXPECT_EQ(game.screen, Screen::Players);
         }},

        // The Score Board and the Options screen pass presses off OK to the board.
        {"Score Board: a press on Roll beside OK sets the hidden Roll look", ScoreBoard, {{'P', 185, 280}},
         [] {
             // OK begins at x 189 here, so x 185 misses it and the press reaches Roll on the
             // hidden board, whose area extends further left.
             EXPECT_TRUE(game.rollPressed);
             EXPECT_FALSE(game.okPressed);
         }},
        {"Score Board: the release clears it and rolls nothing", ScoreBoard, {{'P', 185, 280}, {'R', 185, 280}},
         [] {
             // The press was passed on to the board, but the release is not: it stays with the
             // Score Board and misses OK. It still has to clear the Roll look, or Roll would be
             // drawn pressed once the board shows again.
             EXPECT_FALSE(game.rollPressed);
             EXPECT_FALSE(game.rolling);
             EXPECT_EQ(game.screen, Screen::ScoreBoard);
         }},
        {"Score Board: a press on SB, inside OK, shows only OK", ScoreBoard, {{'P', 228, 311}},
         [] {
             // On the bare board this point is SB. OK lies over it and is asked first, so the
             // press stops there.
             EXPECT_TRUE(game.okPressed);
             EXPECT_FALSE(game.scoreBoardPressed);
         }},
        {"Score Board: OK's corner closes it", ScoreBoard, {{'R', 189, 294}}, [] { EXPECT_TRUE(Untouched()); }},
        {"Score Board: a release beside OK does not", ScoreBoard, {{'R', 188, 294}},
         [] { EXPECT_EQ(game.screen, Screen::ScoreBoard); }},
        {"Options: a press on Roll beside OK sets the hidden Roll look", Options, {{'P', 185, 280}},
         [] { EXPECT_TRUE(game.rollPressed); }},
        {"Options: the release clears it and flips nothing", Options, {{'P', 185, 280}, {'R', 185, 280}},
         [] {
             // The release is kept from the board here too. PlaySound still being 1 shows that it
             // did not count as a tap on that option either.
             EXPECT_FALSE(game.rollPressed);
             EXPECT_FALSE(game.rolling);
             EXPECT_EQ(game.screen, Screen::Options);
             EXPECT_EQ(game.options[PlaySound], 1);
         }},
        {"Options: a press on OK shows OK", Options, {{'P', 240, 320}},
         [] {
             EXPECT_TRUE(game.okPressed);
             EXPECT_FALSE(game.rollPressed);
         }},
        {"Options: OK closes it", Options, {{'P', 200, 300}, {'R', 200, 300}}, [] { EXPECT_TRUE(Untouched()); }},

        // The Rules screen takes every press.
        {"Rules: a press on Roll scrolls down and sets no board look", Rules, {{'P', 208, 285}},
         [] {
             // Rules answers the press itself by scrolling at speed 10, so nothing is left to pass
             // on to the board.
             EXPECT_EQ(game.rulesSpeed, 10);
             EXPECT_FALSE(game.rollPressed);
         }},
        {"Rules: a press on SB shows OK, not SB", Rules, {{'P', 228, 311}},
         [] {
             // rulesSpeed must stay 0: a press that is about to close the screen must not also
             // scroll the text.
             EXPECT_TRUE(game.okPressed);
             EXPECT_FALSE(game.scoreBoardPressed);
             EXPECT_EQ(game.rulesSpeed, 0);
         }},
        {"Rules: a release on the MENU label opens no menu", Rules, {{'R', 25, 310}},
         [] {
             EXPECT_EQ(game.screen, Screen::Rules);
             EXPECT_FALSE(game.menuOpen);
         }},

        // The Players screen.
        {"Players: a press on a key shows it pressed", Players, {{'P', KeyX(3), KeyY(2)}},
         [] {
             // Keys are given by column and row, both counted from 0, with -1 for none.
             EXPECT_EQ(game.pressedKeyColumn, 3);
             EXPECT_EQ(game.pressedKeyRow, 2);
         }},
        {"Players: every release clears the pressed key", Players, {{'P', KeyX(3), KeyY(2)}, {'R', 5, 5}},
         [] {
             // The stylus is lifted far from the key, so nothing is typed, yet both fields go back
             // to -1. If only a release on the key cleared them, sliding off it would leave the
             // key drawn pressed.
             EXPECT_EQ(game.pressedKeyColumn, -1);
             EXPECT_EQ(game.pressedKeyRow, -1);
             EXPECT_EQ(Name(0), u"");
         }},
        {"Players: a press on SB, off the screen's buttons, sets the hidden SB look", Players, {{'P', 228, 311}},
         [] { EXPECT_TRUE(game.scoreBoardPressed); }},
        {"Players: its release opens no Score Board", Players, {{'P', 228, 311}, {'R', 228, 311}},
         [] {
             // The press leaks through to the board's SB look, but the release stays with Players.
             // Otherwise a tap here would open the Score Board over a list still being typed.
             EXPECT_FALSE(game.scoreBoardPressed);
             EXPECT_NE(game.screen, Screen::ScoreBoard);
             EXPECT_EQ(game.screen, Screen::Players);
         }},
        {"Players: a press on OK's corner shows OK", Players, {{'P', 185, 305}}, [] { EXPECT_TRUE(game.okPressed); }},

        // The result of a game just ended, over the board.
        {"result: a release on it puts it away and asks to play again", ResultUp, {{'R', 120, 129}},
         [] {
             // One release does both steps: it puts the result away and opens the question.
             EXPECT_FALSE(game.resultShown);
             EXPECT_TRUE(game.boxShown);
             EXPECT_EQ(game.boxKind, BoxPlayAgain);
         }},
        {"result: a release on the card's Bonus row below it does not", ResultUp, {{'R', 120, 131}},
         [] {
             // The result's lower edge lies between y 129, which puts it away, and 131, which does
             // not. A release below it leaves it showing.
             EXPECT_TRUE(game.resultShown);
             EXPECT_FALSE(game.boxShown);
         }},
        {"result: SB opens the Score Board and leaves it up", ResultUp, {{'R', 228, 311}},
         [] {
             // The result is a layer over the board and not a screen, so resultShown stays set
             // while game.screen changes to the Score Board. SB and MENU are served before the tap
             // that would put the result away.
             EXPECT_EQ(game.screen, Screen::ScoreBoard);
             EXPECT_TRUE(game.resultShown);
             EXPECT_FALSE(game.boxShown);
         }},
        {"result: MENU opens the menu and leaves it up", ResultUp, {{'R', 25, 310}},
         [] {
             EXPECT_TRUE(game.menuOpen);
             EXPECT_TRUE(game.resultShown);
         }},
        {"result: Yes after it plays again with no result", ResultUp, {{'R', 120, 60}, {'R', kYesX, kYesY}},
         [] {
             // Two releases in a row: the first, on the result, opens the question, and the second
             // answers Yes. Both flags must be cleared, or the new game would begin as one already
             // over.
             EXPECT_FALSE(game.gameOver);
             EXPECT_FALSE(game.resultShown);
             EXPECT_FALSE(game.boxShown);
         }},

        // The High Scores panel.
        {"High Scores: a press on OK shows OK", HighScores, {{'P', 175, 255}},
         [] {
             EXPECT_TRUE(game.okPressed);
             EXPECT_FALSE(game.clearPressed);
         }},
        {"High Scores: a press on Clear shows Clear", HighScores, {{'P', 61, 275}},
         [] {
             // Clear, Stats and OK are pressed at x 61, 118 and 175. Each of the three cases also
             // checks that the look of another button stays off.
             EXPECT_TRUE(game.clearPressed);
             EXPECT_FALSE(game.okPressed);
         }},
        {"High Scores: a press on Stats shows Stats", HighScores, {{'P', 118, 265}},
         [] {
             EXPECT_TRUE(game.statsPressed);
             EXPECT_FALSE(game.clearPressed);
         }},
        {"High Scores: the release on Stats opens the Statistics", HighScores, {{'P', 118, 265}, {'R', 118, 265}},
         [] {
             // The release that changes the screen must clear the Stats look too, since no later
             // release would belong to that button.
             EXPECT_FALSE(game.statsPressed);
             EXPECT_EQ(game.screen, Screen::Statistics);
         }},
        {"Statistics: a press on All shows All", Statistics, {{'P', 87, 307}},
         [] { EXPECT_TRUE(game.allPressed && !game.clearPressed && !game.gamesPressed); }},
        {"Statistics: a press on Games shows Games", Statistics, {{'P', 143, 307}},
         [] { EXPECT_TRUE(game.gamesPressed && !game.allPressed); }},
        {"Statistics: a release off the button clears its look and does nothing", Statistics,
         {{'P', 143, 307}, {'R', 120, 200}},
         [] {
             // A release acts by where it lands. Off the buttons it only clears the look: no box
             // opens and the index shown stays 0.
             EXPECT_FALSE(game.gamesPressed);
             EXPECT_FALSE(game.boxShown);
             EXPECT_EQ(game.screen, Screen::Statistics);
             EXPECT_EQ(ShownStatisticsIndex(), 0);
         }},
        {"Statistics: a press on Roll's place reaches no board", Statistics, {{'P', 208, 285}, {'R', 208, 285}},
         [] {
             EXPECT_FALSE(game.rolling);
             EXPECT_EQ(game.screen, Screen::Statistics);
         }},
        {"High Scores: a press on Roll goes on to the board", HighScores, {{'P', 208, 285}},
         [] { EXPECT_TRUE(game.rollPressed); }},
        {"High Scores: the release on Roll is the panel's", HighScores, {{'P', 208, 285}, {'R', 208, 285}},
         [] {
             // Press and release take different ways here: the press lit Roll on the board behind,
             // while the release belongs to the panel, which clears that look and starts no roll.
             EXPECT_FALSE(game.rolling);
             EXPECT_FALSE(game.rollPressed);
             EXPECT_EQ(game.screen, Screen::HighScores);
         }},
        {"High Scores: a release on the MENU label opens no menu", HighScores, {{'R', 25, 310}},
         [] {
             EXPECT_EQ(game.screen, Screen::HighScores);
             EXPECT_FALSE(game.menuOpen);
         }},
        {"High Scores: OK closes it", HighScores, {{'R', 220, 275}}, [] { EXPECT_TRUE(Untouched()); }},
    };
    return cases;
}

// One test runs the whole table. Each case calls StartProgram again before its setup, so it does
// not build on what the case before left open. The checks in the table are EXPECTs, so a failing
// case does not keep the later ones from running, and the trace names the case, which the shared
// loop could not show.
TEST(Routing, EachEventReachesTheScreenThatIsUp) {
    for (const RoutingCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        StartProgram();
        c.setup();
        // The loop sends no tick between the steps or before the check, so expect sees what the
        // stylus events did and not the work of the timer.
        for (const Step& step : c.steps) Send(step);
        c.expect();
    }
    StopProgram();
}

}  // namespace
