// The desktop keyboard: every key is the tap it stands for, a held key acts
// once, and a whole game can be set up and played without the mouse.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/scoring.h"
#include "game/turn.h"
#include "platform/clock.h"
#include "screens/board.h"
#include "screens/box.h"
#include "screens/high_scores.h"
#include "screens/menu.h"
#include "screens/options.h"
#include "screens/players.h"
#include "screens/result.h"
#include "screens/review.h"
#include "screens/rules.h"
#include "screens/score_board.h"
#include "screens/statistics.h"
#include "screens/title.h"
#include "harness/sample_history.h"
#include "shell/program.h"
#include "sound/effects.h"
#include "tests/harness.h"
#include "tests/screen_helpers.h"

namespace {

using harness::Key;
using harness::KeyDown;
using harness::KeyUp;
using harness::Type;

// Aims at the centre of the box, so the tests hold positions only through the screens' own
// HitRects and follow them when a layout moves.
void TapAt(const HitRect& r) { Tap(Centre(r).x, Centre(r).y); }

// What a player could see or the game would remember.
struct Snapshot {
    // Values in the order Take() pushes them, without names: a mismatch shows as an index, to be
    // counted off in Take().
    std::vector<int> fields;
    // The picture as HeadlessFrame() gives it, row after row at 240 pixels to the row;
    // TheCardCursor indexes its frame the same way.
    std::vector<uint16_t> frame;
};

// Flattens the state into one list of ints, so two moments compare with a single ==. State that a
// new key or tap changes has to be added here, or a difference in it goes unseen unless it also
// shows in the frame.
Snapshot Take() {
    Snapshot s;
    auto add = [&](int v) { s.fields.push_back(v); };
    add(static_cast<int>(game.screen));
    // The casts to int are needed: a braced list in a range-for must have one element type, and
    // these fields are a mix of flags and numbers.
    for (int v : {int(game.menuOpen), game.menuHover, int(game.boxShown), game.boxKind, int(game.okPressed),
                  int(game.yesPressed), int(game.noPressed), int(game.rollPressed), int(game.scoreBoardPressed),
                  game.rollsLeft, int(game.rolling), game.currentPlayer, game.playerCount, game.turnCount,
                  game.cursorRow, game.cursorColumn, game.slotNumber, game.pressedKeyColumn, game.pressedKeyRow,
                  game.rulesOffset, game.rulesSpeed, int(game.gameOver), int(game.hintShown)})
        add(v);
    // The pages shown by the Statistics and Review screens are asked for through functions.
    // Without them a case that only turns a page would show in the frame alone and fail the
    // "changes something" check on fields.
    for (int v : {ShownStatisticsIndex(), StatisticsCount(), ShownGameIndex(), ShownPersonIndex()}) add(v);
    // The comma joins both calls into one loop body, so a die's face and its held flag lie side by
    // side in the list.
    for (int i = 0; i < kDice; ++i) add(game.dice[i]), add(game.held[i]);
    for (uint8_t option : game.options) add(option);
    // Goes through every record in game.players, whatever playerCount says, so a change to a row
    // that is not yet playing counts too. The names are taken with their whole storage, not just
    // up to the end of the text.
    for (const PlayerRecord& player : game.players) {
        for (char16_t c : player.name) add(c);
        for (const auto& row : player.score)
            for (int32_t cell : row) add(cell);
        add(player.isComputer);
    }
    s.frame = HeadlessFrame();
    return s;
}

// A fresh start with the same clock, then the screen a case starts from.
void FreshStart(const std::function<void()>& setUp) {
    // The clock and both seeds are set before setUp runs, because a set-up may itself roll or
    // finish a game. Seeded afterwards, the tap's run and the key's run could start from different
    // dice, and their snapshots would differ for no fault of the key.
    StartProgram();
    harness::SetClock(5000);
    SeedRandom(1);  // both starts throw the same dice
    SeedShakes(1);  // and shake the game-over art the same way
    setUp();
    Tick(2);
}

// Rolls with a tap on the button and not with Space, so the key cases that start here do not lean
// on another key. The thirty ticks give the roll time to end before the case acts.
void BoardAfterARoll() {
    screens::OnBoard({false, false});
    TapAt(kRollButton);
    Tick(30);
}
// A game just ended, its result over the board.
void ResultUp() {
    screens::FinishAGameOfThree();
    Tick();
}
// Sets game.screen directly over a board already in play; the menu path to the screen is not
// taken, so a case here tests only the keys of the screen itself.
void OnScreen(Screen screen) {
    screens::OnBoard({false, false});
    game.screen = screen;
}

// The Statistics screen over the High Scores panel, with a small history;
// the Review screen with a game of two persons, or with three games to page.
void OnStatistics() {
    OnScreen(Screen::HighScores);
    ShowStatistics(harness::SampleStatistics());
}
void OnReview() {
    OnStatistics();
    ShowReview(harness::SampleGameRecord(), harness::SampleGameReview());
}
void OnReviewOfThreeGames() {
    OnStatistics();
    // The ids run downwards, so a step forward in the list goes to a lower id, which is the older
    // game that the Page Down case asks for.
    const int64_t ids[] = {3, 2, 1};
    ShowReviewOfGames(ids);
}

// One row of the table. setUp runs twice, before the tap and again before the key, so it must
// build the same state both times and keep nothing from the first run. The name is only a label
// for failure messages.
struct Case {
    const char* name;
    std::function<void()> setUp;
    std::function<void()> byKey;
    std::function<void()> byTap;
};

void Stylus(const HitRect& r) { TapAt(r); }
// The stylus twin of HoldKey: press, let the ticks pass, release. A case that scrolls must give
// both the same number of ticks, such as 9 and 9, or the two would travel different distances.
void Hold(const HitRect& r, int ticks) {
    Press(Centre(r).x, Centre(r).y);
    Tick(ticks);
    Release(Centre(r).x, Centre(r).y);
}
// The ticks pass between key down and key up, since scrolling goes on with time while the key is
// held; Key() alone would leave no ticks in between.
void HoldKey(WPARAM key, int ticks) {
    KeyDown(key);
    Tick(ticks);
    KeyUp(key);
}

// The table is built at the first call and kept, so the suite's size and the tests' indexes refer
// to one list. Digits on keys count from one, but boxes and rows from zero: '3' is DieBox(2),
// Ctrl+3 is ComputerBox(2), '2' is OptionLine(1). A shortcut may stand for two taps, as Ctrl+Z
// does for the menu label and then the Undo row. A new row needs a tap that changes a field in
// Take(), or its test fails.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"title ends on any key", [] {}, [] { Key('Q'); }, [] { Tap(120, 8); }},
        {"space rolls", [] { screens::OnBoard({false, false}); }, [] { Key(VK_SPACE); },
         [] { Stylus(kRollButton); }},
        {"R rolls", BoardAfterARoll, [] { Key('R'); }, [] { Stylus(kRollButton); }},
        {"3 holds die 3", BoardAfterARoll, [] { Key('3'); }, [] { Stylus(DieBox(2)); }},
        {"S opens the Score Board", BoardAfterARoll, [] { Key('S'); }, [] { Stylus(kScoreBoardButton); }},
        {"H shows the hint", BoardAfterARoll, [] { Key('H'); }, [] { Stylus(kNamePlate); }},
        {"Esc opens the menu", BoardAfterARoll, [] { Key(VK_ESCAPE); }, [] { Stylus(kMenuLabel); }},
        {"F10 opens the menu", BoardAfterARoll, [] { Key(VK_F10); }, [] { Stylus(kMenuLabel); }},
        {"O picks Options", [] { BoardAfterARoll(); OpenMenu(); }, [] { Key('O'); },
         [] { Stylus(MenuRowBand(RowOptions)); }},
        {"Down Down Enter picks Undo", [] { BoardAfterARoll(); OpenMenu(); },
         [] { Key(VK_DOWN); Key(VK_DOWN); Key(VK_RETURN); }, [] { Stylus(MenuRowBand(RowUndo)); }},
        {"Esc closes the menu", [] { BoardAfterARoll(); OpenMenu(); }, [] { Key(VK_ESCAPE); },
         [] { Tap(120, 8); }},
        {"F10 closes the menu", [] { BoardAfterARoll(); OpenMenu(); }, [] { Key(VK_F10); }, [] { Tap(120, 8); }},
        {"F1 in the menu picks Rules", [] { BoardAfterARoll(); OpenMenu(); }, [] { Key(VK_F1); },
         [] { Stylus(MenuRowBand(RowRules)); }},
        {"N picks New", [] { BoardAfterARoll(); OpenMenu(); }, [] { Key('N'); }, [] { Stylus(MenuRowBand(RowNew)); }},
        {"U picks Undo", [] { BoardAfterARoll(); OpenMenu(); }, [] { Key('U'); },
         [] { Stylus(MenuRowBand(RowUndo)); }},
        {"S picks Scores", [] { BoardAfterARoll(); OpenMenu(); }, [] { Key('S'); },
         [] { Stylus(MenuRowBand(RowScores)); }},
        {"R picks Rules", [] { BoardAfterARoll(); OpenMenu(); }, [] { Key('R'); },
         [] { Stylus(MenuRowBand(RowRules)); }},
        {"A picks About", [] { BoardAfterARoll(); OpenMenu(); }, [] { Key('A'); },
         [] { Stylus(MenuRowBand(RowAbout)); }},
        {"Q picks Quit", [] { BoardAfterARoll(); OpenMenu(); }, [] { Key('Q'); },
         [] { Stylus(MenuRowBand(RowQuit)); }},
        {"Ctrl+Z asks to undo", BoardAfterARoll, [] { Key('Z', kKeyControl); },
         [] { Stylus(kMenuLabel); Stylus(MenuRowBand(RowUndo)); }},
        {"F1 opens the Rules", BoardAfterARoll, [] { Key(VK_F1); },
         [] { Stylus(kMenuLabel); Stylus(MenuRowBand(RowRules)); }},
        {"N says no", [] { BoardAfterARoll(); OpenBox(BoxQuit); }, [] { Key('N'); }, [] { Stylus(kBoxNo); }},
        {"Enter says yes", [] { screens::FinishAGameOfThree(); Tick(3); OpenBox(BoxPlayAgain); },
         [] { Key(VK_RETURN); }, [] { Stylus(kBoxYes); }},
        {"Enter puts the result away", ResultUp, [] { Key(VK_RETURN); }, [] { Stylus(kResultPanel); }},
        {"Space puts the result away", ResultUp, [] { Key(VK_SPACE); }, [] { Stylus(kResultPanel); }},
        {"Esc puts the result away", ResultUp, [] { Key(VK_ESCAPE); }, [] { Stylus(kResultPanel); }},
        {"Esc is a note's OK", [] { BoardAfterARoll(); OpenBox(BoxSaved); }, [] { Key(VK_ESCAPE); },
         [] { Stylus(kBoxOk); }},
        {"2 ticks an option", [] { OnScreen(Screen::Options); }, [] { Key('2'); }, [] { Stylus(OptionLine(1)); }},
        {"5 ticks the fifth option", [] { OnScreen(Screen::Options); }, [] { Key('5'); },
         [] { Stylus(OptionLine(StrongPlayers)); }},
        {"6 ticks the sixth option", [] { OnScreen(Screen::Options); }, [] { Key('6'); },
         [] { Stylus(OptionLine(SpeakGame)); }},
        {"7 changes the computer pace", [] { OnScreen(Screen::Options); }, [] { Key('7'); },
         [] { Stylus(OptionLine(ComputerPace)); }},
        {"7 twice: the pace on again", [] { OnScreen(Screen::Options); Key('7'); }, [] { Key('7'); },
         [] { Stylus(OptionLine(ComputerPace)); }},
        {"Enter closes Options", [] { OnScreen(Screen::Options); }, [] { Key(VK_RETURN); },
         [] { Stylus(kOptionsOk); }},
        {"Esc closes the Score Board", [] { OnScreen(Screen::ScoreBoard); }, [] { Key(VK_ESCAPE); },
         [] { Stylus(kScoreBoardOk); }},
        {"Page Down scrolls the Rules", [] { OnScreen(Screen::Rules); }, [] { HoldKey(VK_NEXT, 9); },
         [] { Hold(kRulesScrollOn, 9); }},
        {"Down scrolls the Rules", [] { OnScreen(Screen::Rules); }, [] { HoldKey(VK_DOWN, 9); },
         [] { Hold(kRulesScrollOn, 9); }},
        {"Up scrolls the Rules back", [] { OnScreen(Screen::Rules); HoldKey(VK_NEXT, 30); }, [] { HoldKey(VK_UP, 9); },
         [] { Hold(kRulesScrollBack, 9); }},
        {"Delete clears the high scores", [] { OnScreen(Screen::HighScores); }, [] { Key(VK_DELETE); },
         [] { Stylus(kHighScoresClear); }},
        {"Enter closes About", [] { OnScreen(Screen::About); }, [] { Key(VK_RETURN); }, [] { Stylus(kAboutOk); }},
        {"S opens the Statistics", [] { OnScreen(Screen::HighScores); }, [] { Key('S'); },
         [] { Stylus(kHighScoresStats); }},
        {"Right shows the next name", OnStatistics, [] { Key(VK_RIGHT); }, [] { Stylus(kStatisticsNext); }},
        {"Page Up shows the name before", OnStatistics, [] { Key(VK_PRIOR); },
         [] { Stylus(kStatisticsPrevious); }},
        {"Delete asks to clear a name", OnStatistics, [] { Key(VK_DELETE); }, [] { Stylus(kStatisticsClear); }},
        {"A asks to clear every name", OnStatistics, [] { Key('A'); }, [] { Stylus(kStatisticsAll); }},
        {"G reviews the name's games", OnStatistics, [] { Key('G'); }, [] { Stylus(kStatisticsGames); }},
        {"Esc closes the Statistics", OnStatistics, [] { Key(VK_ESCAPE); }, [] { Stylus(kStatisticsOk); }},
        {"Right shows the next person", OnReview, [] { Key(VK_RIGHT); }, [] { Stylus(kReviewPersonNext); }},
        {"Page Down shows an older game", OnReviewOfThreeGames, [] { Key(VK_NEXT); },
         [] { Stylus(kReviewGameNext); }},
        {"Enter closes the Review", OnReview, [] { Key(VK_RETURN); }, [] { Stylus(kReviewOk); }},
        {"a typed letter", screens::OnPlayersScreen, [] { Type("k"); }, [] { Stylus(KeyboardKey(0, 2)); }},
        {"a typed symbol", screens::OnPlayersScreen, [] { Type(":"); }, [] { Stylus(KeyboardKey(10, 1)); }},
        {"a typed space", [] { screens::OnPlayersScreen(); Type("AB"); }, [] { Type(" "); },
         [] { Stylus(KeyboardKey(4, 4)); }},
        {"Backspace", [] { screens::OnPlayersScreen(); Type("AB"); }, [] { Key(VK_BACK); },
         [] { Stylus(KeyboardKey(10, 0)); }},
        {"Tab moves down", screens::OnPlayersScreen, [] { Key(VK_TAB); }, [] { Stylus(KeyboardKey(7, 4)); }},
        {"Shift+Tab moves up", screens::OnPlayersScreen, [] { Key(VK_TAB, kKeyShift); },
         [] { Stylus(KeyboardKey(8, 4)); }},
        {"Left moves the name cursor", [] { screens::OnPlayersScreen(); Type("AB"); }, [] { Key(VK_LEFT); },
         [] { Stylus(KeyboardKey(9, 4)); }},
        {"Enter goes to the next row", screens::OnPlayersScreen, [] { Key(VK_RETURN); },
         [] { Stylus(KeyboardKey(10, 2)); }},
        {"Insert marks a computer", screens::OnPlayersScreen, [] { Key(VK_INSERT); },
         [] { Stylus(ComputerBox(0)); }},
        {"Insert marks the row of a typed name", [] { screens::OnPlayersScreen(); Type("ZED"); },
         [] { Key(VK_INSERT); }, [] { Stylus(ComputerBox(0)); }},
        {"Insert unmarks a computer row", [] { screens::OnPlayersScreen(); Type("ZED"); Key(VK_INSERT); },
         [] { Key(VK_INSERT); }, [] { Stylus(ComputerBox(0)); }},
        {"Up reaches a computer row", [] { screens::OnPlayersScreen(); Key(VK_DOWN); Key('1', kKeyControl); },
         [] { Key(VK_UP); }, [] { Stylus(KeyboardKey(8, 4)); }},
        {"Shift+Tab reaches a computer row",
         [] { screens::OnPlayersScreen(); Key(VK_DOWN); Key('1', kKeyControl); }, [] { Key(VK_TAB, kKeyShift); },
         [] { Stylus(KeyboardKey(8, 4)); }},
        {"Down reaches a computer row", [] { screens::OnPlayersScreen(); Key('2', kKeyControl); },
         [] { Key(VK_DOWN); }, [] { Stylus(KeyboardKey(7, 4)); }},
        {"Tab reaches a computer row", [] { screens::OnPlayersScreen(); Key('2', kKeyControl); },
         [] { Key(VK_TAB); }, [] { Stylus(KeyboardKey(7, 4)); }},
        {"Backspace inside a name", [] { screens::OnPlayersScreen(); Type("ABC"); Key(VK_LEFT); },
         [] { Key(VK_BACK); }, [] { Stylus(KeyboardKey(10, 0)); }},
        {"Ctrl+3 marks row 3", screens::OnPlayersScreen, [] { Key('3', kKeyControl); },
         [] { Stylus(ComputerBox(2)); }},
        {"Page Up picks the next slot", screens::OnPlayersScreen, [] { Key(VK_PRIOR); }, [] { Stylus(kSlotUp); }},
        {"Ctrl+S saves the list", [] { screens::OnPlayersScreen(); Type("ZED"); }, [] { Key('S', kKeyControl); },
         [] { Stylus(kSave); }},
        {"F2 is OK", [] { screens::OnPlayersScreen(); Type("ZED"); }, [] { Key(VK_F2); },
         [] { Stylus(kPlayersOk); }},
        {"Ctrl+Enter is OK", [] { screens::OnPlayersScreen(); Type("ZED"); }, [] { Key(VK_RETURN, kKeyControl); },
         [] { Stylus(kPlayersOk); }},
    };
    return cases;
}

// The parameter is an index into Cases(), so a test's name ends in a number and not in words. A
// row put in the middle of the table shifts the numbers of the rows after it.
class KeyIsItsTap : public ::testing::TestWithParam<size_t> {
protected:
    // Runs once for a test that starts the program twice; the settings of the first run are
    // forgotten in the test's body, between the two starts.
    void TearDown() override {
        StopProgram();
        harness::ForgetSettings();
    }
};

TEST_P(KeyIsItsTap, SameStateAndSameFrame) {
    const Case& c = Cases()[GetParam()];
    SCOPED_TRACE(c.name);
    FreshStart(c.setUp);
    // Kept only to prove that the tap does something; the key is never compared with it.
    const Snapshot before = Take();
    c.byTap();
    // The same three ticks follow the tap and the key, so anything still moving is caught at the
    // same moment in both snapshots.
    Tick(3);
    const Snapshot tapped = Take();
    // Some cases save, such as Ctrl+S with its list of players. Without this the key's run could
    // begin from what the tap's run had written.
    harness::ForgetSettings();

    FreshStart(c.setUp);
    c.byKey();
    Tick(3);
    const Snapshot keyed = Take();
    // Guards against an empty success: a tap that misses its box and a key that is ignored would
    // give two equal snapshots.
    EXPECT_NE(tapped.fields, before.fields) << "the tap changes something";
    EXPECT_EQ(keyed.fields, tapped.fields);
    // Compared as a plain bool, so a failure says that the pictures differ but not where.
    EXPECT_TRUE(keyed.frame == tapped.frame);
}

// The end of Range is left out, so the indexes run from 0 to Cases().size() - 1 and the tests
// cover the whole table.
INSTANTIATE_TEST_SUITE_P(Keyboard, KeyIsItsTap, ::testing::Range<size_t>(0, Cases().size()));

using KeyboardTest = ProgramTest;

// Unlike FreshStart this seeds nothing itself, so the tests that use it check that a cell was
// filled or a roll used, never which dice came up.
void ToBoard() {
    screens::OnBoard({false, false});
    harness::SetClock(5000);
    Tick(2);
}

// Once the game is over the dice and the hint have nothing to do: their keys
// must not stand for taps that land on the result and put it away.
TEST_F(KeyboardTest, TheDiceAndHintKeysLeaveTheResultUp) {
    for (const WPARAM key : {WPARAM{'H'}, WPARAM{'1'}, WPARAM{'2'}, WPARAM{'5'}}) {
        SCOPED_TRACE(static_cast<char>(key));
        // A new result for each key, so a key that wrongly puts it away cannot hide what the next
        // one does.
        FreshStart(ResultUp);
        Key(key);
        Tick(3);
        EXPECT_TRUE(game.resultShown);
        EXPECT_FALSE(game.boxShown);
    }
}

TEST_F(KeyboardTest, AHeldKeyRollsOnce) {
    ToBoard();
    KeyDown(VK_SPACE);
    EXPECT_EQ(game.rollPressed, 1) << "Roll looks pressed while the key is down";
    // Fifty ticks of repeats, more than the thirty that a roll is given elsewhere, so a repeat
    // that did roll would have time to show in rollsLeft.
    for (int i = 0; i < 5; ++i) {
        KeyDown(VK_SPACE, kKeyRepeat);
        Tick(10);
    }
    KeyUp(VK_SPACE);
    Tick(30);
    // A turn starts with three rolls; one press, however long, leaves two.
    EXPECT_EQ(game.rollsLeft, 2);
    EXPECT_EQ(game.rollPressed, 0);
}

TEST_F(KeyboardTest, AKeyHeldAcrossAScreenChangeActsOnce) {
    ToBoard();
    Key(VK_SPACE);
    Tick(30);
    Key(VK_DOWN);  // shows the cursor on Aces, column 1: Enter on the board would score it
    Key('S');
    ASSERT_EQ(game.screen, Screen::ScoreBoard);
    KeyDown(VK_RETURN);
    KeyUp(VK_RETURN);
    ASSERT_EQ(game.screen, Screen::Board);
    // Only repeats reach the board here, with no first press among them. Taken for presses, they
    // would score the cell under the cursor, Aces in column 1, which is why that cell is checked
    // to be empty.
    KeyDown(VK_RETURN, kKeyRepeat);
    KeyDown(VK_RETURN, kKeyRepeat);
    KeyUp(VK_RETURN);
    Tick(3);
    EXPECT_EQ(game.players[0].score[Aces][0], kEmptyCell);
    // And a key held down while the box it opened comes up.
    KeyDown('Z', kKeyControl);
    // The shortcut goes through the menu: while the key is down the Undo row is lit, and the box
    // is up once the key is released.
    EXPECT_EQ(game.menuHover, RowUndo);
    KeyUp('Z');
    ASSERT_TRUE(game.boxShown);
    // The box must take these repeats neither as an answer nor as a reason to close.
    KeyDown('Z', kKeyControl | kKeyRepeat);
    KeyUp('Z');
    EXPECT_TRUE(game.boxShown);
    EXPECT_EQ(game.boxKind, BoxUndo);
}

TEST_F(KeyboardTest, ASecondKeyFirstReleasesTheFirst) {
    ToBoard();
    Key(VK_SPACE);
    Tick(30);
    KeyDown('1');
    // Key 1 is still down at this point. Pressing 2 ends the tap of 1 at once, so die 1 is already
    // held while die 2 waits for its own release.
    KeyDown('2');  // die 1 is held now, die 2 pressed
    EXPECT_EQ(game.held[0], 1);
    EXPECT_EQ(game.held[1], 0);
    KeyUp('1');  // its tap has ended already
    EXPECT_EQ(game.held[0], 1);
    KeyUp('2');
    EXPECT_EQ(game.held[1], 1);
    // A release with no press before it must not tap again, just like the late release of key 1
    // above.
    KeyUp('2');
    EXPECT_EQ(game.held[1], 1);
}

TEST_F(KeyboardTest, StylusAndKeysNeverOverlap) {
    ToBoard();
    // A stylus press while a key's tap is out releases the key first.
    KeyDown(VK_SPACE);
    // The point (120, 8) is clear of the Roll button, so the roll counted below can only come from
    // the key that this press releases.
    Press(120, 8);
    Tick(30);
    EXPECT_EQ(game.rollsLeft, 2);
    // The key's tap is already over, so letting the key go now must not use a second roll.
    KeyUp(VK_SPACE);
    Release(120, 8);
    Tick(30);
    EXPECT_EQ(game.rollsLeft, 2);
    // A key while the stylus is down waits for nothing: it is ignored.
    Press(120, 8);
    // Both the press and the release come while the stylus is down. The ticks after the stylus
    // lifts show that the key was dropped and not kept for later.
    Key(VK_SPACE);
    Release(120, 8);
    Tick(30);
    EXPECT_EQ(game.rollsLeft, 2);
    EXPECT_EQ(game.rollPressed, 0);
}

TEST_F(KeyboardTest, TheOnScreenKeyShowsPressedWhileThePhysicalKeyIsDown) {
    screens::OnPlayersScreen();
    KeyDown('Q', kKeyShift);
    // The letter arrives as a character message apart from the key message. It is sent here by
    // hand because the key has to stay down while the checks run.
    WindowProc(game.mainWindow, WM_CHAR, 'q', 0);
    // Column 6, row 2: K is at column 0 of that row, as the "a typed letter" case shows, and Q
    // comes six letters later.
    EXPECT_EQ(game.pressedKeyColumn, 6);
    EXPECT_EQ(game.pressedKeyRow, 2);
    // Nothing is typed until the release, just as with a tap on the on-screen key; afterwards the
    // lower-case q stands in the name as a capital.
    EXPECT_EQ(screens::Name(0), u"");
    KeyUp('Q');
    EXPECT_EQ(game.pressedKeyColumn, -1);
    EXPECT_EQ(screens::Name(0), u"Q");
    // Characters the keyboard lacks, and Ctrl combinations, type nothing.
    Type("!{é");
    Key('A', kKeyControl);
    EXPECT_EQ(screens::Name(0), u"Q");
}

// A key for a letter the keyboard has no key for is refused with the scratch,
// never dropped in silence or typed as another letter.
TEST_F(KeyboardTest, ALetterTheKeyboardLacksIsRefusedAloud) {
    screens::OnPlayersScreen();
    HeadlessClearSoundsPlayed();
    auto typed = [](char16_t c) {
        // A small letter's key code is its capital, so 'n' goes down as 'N'; whatever else comes,
        // capitals included, goes down as VK_OTHER. The capital Z and A are still typed, so it is
        // the character message that decides the letter.
        KeyDown(c >= u'a' && c <= u'z' ? static_cast<WPARAM>(c - u'a' + u'A') : VK_OTHER);
        WindowProc(game.mainWindow, WM_CHAR, c, 0);
        KeyUp(c >= u'a' && c <= u'z' ? static_cast<WPARAM>(c - u'a' + u'A') : VK_OTHER);
    };
    for (char16_t c : std::u16string(u"Zo\u00eb-Ann")) typed(c);
    // Seven characters go in, five are kept and two refused, which accounts for the two scratches
    // below.
    EXPECT_EQ(screens::Name(0), u"ZOANN");
    const std::vector<int> refused{ScratchSound, ScratchSound};
    EXPECT_EQ(HeadlessSoundsPlayed(), refused) << "the e with two dots and the hyphen";
    // Empties the list of the two scratches, so the next check hears only the key that follows.
    HeadlessClearSoundsPlayed();
    typed(u'A');
    EXPECT_TRUE(HeadlessSoundsPlayed().empty()) << "a key the keyboard has plays nothing";
    EXPECT_EQ(game.pressedKeyColumn, -1) << "a refused letter presses no key";
}

// Backspace at the end of a typed name takes its last letter at once.
TEST_F(KeyboardTest, BackspaceAtTheEndOfANameDeletesTheLastLetter) {
    screens::OnPlayersScreen();
    Type("ANNA");
    Key(VK_BACK);
    EXPECT_EQ(screens::Name(0), u"ANN");
    Key(VK_BACK);
    EXPECT_EQ(screens::Name(0), u"AN");
}

// Insert marks the edited row a computer and keeps its name and the cursor's
// place; Insert again gives the name back.
TEST_F(KeyboardTest, InsertKeepsTheNameAndTheRow) {
    screens::OnPlayersScreen();
    Key(VK_DOWN);
    Type("BERT");
    Key(VK_INSERT);
    EXPECT_TRUE(game.players[1].isComputer);
    EXPECT_EQ(game.cursorRow, 1);
    // Four letters were typed from column 0, so the cursor stands at 4, right behind BERT.
    EXPECT_EQ(game.cursorColumn, 4);
    Key(VK_INSERT);
    EXPECT_FALSE(game.players[1].isComputer);
    // One more letter checks two things at once: BERTA comes out only if the name is back and the
    // cursor is still at its end.
    Type("A");
    EXPECT_EQ(screens::Name(1), u"BERTA");
}

// The arrows show a cursor on the card, Enter scores its cell, the stylus hides it.
TEST_F(KeyboardTest, TheCardCursor) {
    ToBoard();
    Key(VK_SPACE);
    Tick(30);
    const std::vector<uint16_t> bare = HeadlessFrame();
    Key(VK_RIGHT);  // shows the cursor where it was: Aces, first column
    Tick();
    EXPECT_TRUE(game.cardCursorShown);
    EXPECT_EQ(game.cardCursorColumn, 0);
    const HitRect aces = CardCell(Aces, 0);
    // Looks at the pixel just above the cell's top edge, 10 in from its left, and compares it with
    // the same place in the frame taken before the cursor showed.
    EXPECT_NE(FramePixel(aces.left + 10, aces.top - 1), bare[(aces.top - 1) * 240 + aces.left + 10]);
    // From Aces in column 0: down to Twos, down to Threes, right to column 1, up to Twos. The
    // cursor ends on Twos in column 1.
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_RIGHT);
    Key(VK_UP);
    EXPECT_EQ(game.cardCursorCategory, Twos);
    EXPECT_EQ(game.cardCursorColumn, 1);
    Key(VK_RETURN);
    Tick(3);
    // The dice are not fixed, so the test asks only that the cell is no longer empty; a score of
    // zero would do.
    EXPECT_NE(game.players[0].score[Twos][1], kEmptyCell);
    Press(120, 8);
    Release(120, 8);
    EXPECT_FALSE(game.cardCursorShown);
}

TEST_F(KeyboardTest, ANewGameStartsTheCardCursorHiddenAtTheFirstCell) {
    ToBoard();
    Key(VK_SPACE);
    Tick(30);
    // The first Down only shows the cursor and the second moves it to Twos; the two Rights take it
    // to the last column. Both row and column are then away from the start, so the checks after
    // NewGame can tell a reset from a cursor that was merely hidden.
    for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_RIGHT}) Key(key);
    ASSERT_TRUE(game.cardCursorShown);
    ASSERT_EQ(game.cardCursorCategory, Twos);
    NewGame(true);  // as the play-again box's Yes does
    EXPECT_FALSE(game.cardCursorShown);
    Key(VK_SPACE);
    Tick(30);
    Key(VK_DOWN);  // shows the cursor where it now is
    EXPECT_EQ(game.cardCursorCategory, Aces);
    EXPECT_EQ(game.cardCursorColumn, 0);
}

// One person against two computers, from the start-up picture to the high-score
// table, without a single stylus message.
TEST(KeyboardGame, AWholeGameByKeysAlone) {
    // A plain TEST without a fixture, so it starts the program here and does its own stopping and
    // forgetting at the end.
    StartProgram();
    harness::SetClock(777);
    Tick(5);
    Key(VK_SPACE);  // the start-up picture goes
    Key(VK_ESCAPE);
    Key('N');  // no players yet: straight to the Players screen
    ASSERT_EQ(game.screen, Screen::Players);
    Type("ann");
    Key(VK_TAB);
    Key(VK_INSERT);  // row 2 a computer; the cursor moves on to row 3
    // Each press turns the mark over, so three presses leave row 3 a computer, and the game starts
    // with three players.
    Key('3', kKeyControl);
    Key('3', kKeyControl);  // marked and unmarked again
    Key('3', kKeyControl);
    Key(VK_F2);
    ASSERT_EQ(game.screen, Screen::Board);
    ASSERT_EQ(game.playerCount, 3);
    EXPECT_EQ(screens::Name(0), u"ANN");
    // The number counts computers and not rows: this is the third row but the second computer.
    EXPECT_EQ(screens::Name(2), u"CPU 2");

    Key(VK_ESCAPE);
    Key('O');
    ASSERT_EQ(game.screen, Screen::Options);
    Key('1');  // sound off
    Key('2');  // animation off
    Key(VK_RETURN);
    // The digits switch an option over, so a 0 here also means that a fresh start has sound and
    // animation on.
    EXPECT_EQ(game.options[PlaySound], 0);
    EXPECT_EQ(game.options[ShowAnimation], 0);

    bool undone = false;
    int turns = 0;
    auto cardFull = [] {
        for (const auto& row : game.players[0].score)
            for (int32_t cell : row)
                if (cell == kEmptyCell) return false;
        return true;
    };
    // The limit ends the loop if the game never finishes; the count of turns is checked after it.
    while (!game.gameOver && turns < 100) {
        for (int i = 0; i < 100000 && !game.gameOver; ++i) {
            // Ticks let the computers play until the person may roll: no computer at work, three
            // rolls left, seat 0 next and a cell still free. With the person's card full there is
            // no turn left to wait for, so the ticks go on until the game is over.
            if (!game.cpuTurn && game.rollsLeft == 3 && NextToRoll() == 0 && !cardFull()) break;
            Tick();
        }
        if (game.gameOver) break;
        ++turns;
        Key(VK_SPACE);
        Tick(3);
        // Checked only after the roll; before it, the wait above asks NextToRoll() whose turn is
        // coming.
        ASSERT_EQ(game.currentPlayer, 0);
        // The first empty cell, reached with the arrows.
        int category = -1, column = 0;
        // Goes down column 0 first, then 1, then 2, and category stays -1 until an empty cell is
        // found. With 13 categories the first turn takes Aces in column 0 and the fourteenth Aces
        // in column 1.
        for (int c = 0; c < kColumns && category < 0; ++c)
            for (int k = 0; k < kCategories && category < 0; ++k)
                if (game.players[0].score[k][c] == kEmptyCell) category = k, column = c;
        ASSERT_GE(category, 0);
        // The first arrow shows the cursor if it is hidden and moves it if it is not, so its place
        // after this key is not known beforehand. The loops below therefore steer in both
        // directions.
        Key(VK_UP);
        while (game.cardCursorCategory < category) Key(VK_DOWN);
        while (game.cardCursorCategory > category) Key(VK_UP);
        while (game.cardCursorColumn < column) Key(VK_RIGHT);
        while (game.cardCursorColumn > column) Key(VK_LEFT);
        Key(VK_RETURN);
        ASSERT_NE(game.players[0].score[category][column], kEmptyCell);
        // Undo is tried once, on the first turn. Enter straight afterwards fills the same cell
        // with no new roll, so the undo must give back the thrown dice and leave the cursor where
        // it was.
        if (!undone) {
            Key('Z', kKeyControl);
            ASSERT_TRUE(game.boxShown);
            Key('Y');
            EXPECT_FALSE(game.boxShown);
            EXPECT_EQ(game.players[0].score[category][column], kEmptyCell);
            Key(VK_RETURN);
            EXPECT_NE(game.players[0].score[category][column], kEmptyCell);
            undone = true;
        }
        // A round through the other screens in the middle of a game, which must return to the
        // board. S has two meanings on the way: on the board it opens the Score Board, in the menu
        // that Esc opens it picks Scores.
        if (turns == 5) {
            Key('S');
            EXPECT_EQ(game.screen, Screen::ScoreBoard);
            Key(VK_ESCAPE);
            Key(VK_F1);
            EXPECT_EQ(game.screen, Screen::Rules);
            HoldKey(VK_DOWN, 10);
            EXPECT_GT(game.rulesOffset, 0);
            Key(VK_RETURN);
            Key(VK_ESCAPE);
            Key('S');
            EXPECT_EQ(game.screen, Screen::HighScores);
            Key(VK_RETURN);
            EXPECT_EQ(game.screen, Screen::Board);
        }
    }
    // One turn for each cell: 13 categories times 3 columns. The undone score is entered again
    // within its own turn and adds none.
    EXPECT_EQ(turns, 39);
    ASSERT_TRUE(game.gameOver);
    Tick(3);
    // The whole table is searched, because the person's place in it depends on the dice and on how
    // the computers did.
    bool entered = false;
    for (const HighScoreEntry& entry : game.highScores)
        if (std::u16string(entry.name) == u"ANN" && entry.score == GrandTotal(game.players[0])) entered = true;
    EXPECT_TRUE(entered);
    // The same order as in KeyIsItsTap's TearDown: the program stops first, then its settings are
    // forgotten.
    StopProgram();
    harness::ForgetSettings();
}

}  // namespace
