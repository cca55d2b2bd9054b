// The Players screen: names typed on the keyboard, computer rows, the cursor,
// OK packing the list, and whole lists saved to and loaded from the slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_state.h"
#include "platform/headless.h"
#include "screens/players.h"
#include "sound/effects.h"
#include "store/settings.h"
#include "tests/harness.h"
#include "tests/screen_helpers.h"

namespace {

using namespace screens;

constexpr char16_t kBackspace = 0;

class Players : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        OnPlayersScreen();
    }
    void TapOk() { Tap(kPlayersOkX, kPlayersOkY); }
    void TapComputerBox(int row) { Tap(ComputerBoxX(), ComputerBoxY(row)); }
    void TapRow(int row) { Tap(100, NameRowY(row)); }
};

struct EditCase {
    const char16_t* name;
    int cursor;
    char16_t key;
    const char16_t* expectedName;
    int expectedCursor;
};

TEST_F(Players, EditNameOverwritesAppendsAndDeletes) {
    const EditCase cases[] = {
        {u"AB", 5, u'X', u"ABX", 6},          // beyond the end: appended
        {u"ABCD", 1, u'X', u"AXCD", 2},       // overwrites the character under the cursor
        {u"ABC", 1, kBackspace, u"BC", 0},    // deletes the letter before the cursor
        {u"ABC", 3, kBackspace, u"AB", 2},    // at the end: the last letter goes at once
        {u"ABC", 7, kBackspace, u"AB", 2},    // beyond the end too
        {u"ABC", 0, kBackspace, u"ABC", 0},   // nothing before the first cell
        {u"", 0, kBackspace, u"", 0},
        {u"", 0, u' ', u" ", 1},              // space is a character like any other
        {u"ABCDEFGHIJKLM", 12, u'X', u"ABCDEFGHIJKLX", 12},  // the thirteenth replaced, cursor stays
        {u"ABCDEFGHIJKL", 12, u'X', u"ABCDEFGHIJKLX", 12},   // the thirteenth appended
        {u"ABCDEFGHIJKLM", 12, kBackspace, u"ABCDEFGHIJKL", 12},  // the thirteenth, just typed, goes
        {u"ABCDEFGHIJKLM", 5, kBackspace, u"ABCDFGHIJKLM", 4},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)) + " at " +
                     std::to_string(c.cursor));
        game.cursorRow = 4;
        SetName(4, c.name);
        game.cursorColumn = c.cursor;
        EditName(c.key);
        EXPECT_EQ(Name(4), c.expectedName);
        EXPECT_EQ(game.cursorColumn, c.expectedCursor);
    }
}

TEST_F(Players, TypingOnTheKeyboardFillsTheRowUnderTheCursor) {
    TypeText("AB1:?");
    EXPECT_EQ(Name(0), u"AB1:?");
    TapRow(3);
    TypeText("Z Z");
    TapKeyAt(10, 0);  // backspace
    EXPECT_EQ(Name(3), u"Z ");
    EXPECT_EQ(game.cursorColumn, 2);
    TapKeyAt(10, 0);
    EXPECT_EQ(Name(3), u"Z");
    EXPECT_EQ(game.cursorColumn, 1);
    EXPECT_EQ(Name(0), u"AB1:?");
}

TEST_F(Players, AReleaseOnTheLineBetweenTwoKeysTypesOnlyTheLeftOrUpperOne) {
    Tap(40, 205);  // between 1 and 2
    Tap(40, 214);  // the corner shared by 1, 2, A and B
    Tap(58, 228);  // the corner shared by B, C, L and M
    EXPECT_EQ(Name(0), u"11B");
}

TEST_F(Players, EnterDownUpLeftAndRightMoveTheCursor) {
    for (int i = 0; i < 7; ++i) TapKeyAt(10, 2);  // enter
    EXPECT_EQ(game.cursorRow, 7);
    TapKeyAt(10, 4);  // right
    TapKeyAt(9, 3);   // enter, the lower left cell
    EXPECT_EQ(game.cursorRow, 7);
    EXPECT_EQ(game.cursorColumn, 0);
    TapKeyAt(7, 4);  // down wraps to the top
    EXPECT_EQ(game.cursorRow, 0);
    TapKeyAt(8, 4);  // up wraps to the bottom
    EXPECT_EQ(game.cursorRow, 7);
    TapKeyAt(9, 4);  // left wraps to the last cell
    EXPECT_EQ(game.cursorColumn, 12);
    TapKeyAt(10, 4);  // right wraps to the first
    EXPECT_EQ(game.cursorColumn, 0);
    TypeText("AB");
    TapRow(7);  // a tap on the row puts the cursor at its start
    EXPECT_EQ(game.cursorColumn, 0);
    EXPECT_EQ(Name(7), u"AB");
}

TEST_F(Players, TheCursorReachesComputerRowsAndStaysWhereItWas) {
    TapRow(2);
    TypeText("ZED");
    TapComputerBox(2);  // the edited row: the cursor stays on it, where it was
    EXPECT_EQ(game.cursorRow, 2);
    EXPECT_EQ(game.cursorColumn, 3);
    TapComputerBox(3);
    TapRow(1);
    // Up and down pass through computer rows, one row a step.
    TapKeyAt(7, 4);
    EXPECT_EQ(game.cursorRow, 2);
    TapKeyAt(7, 4);
    EXPECT_EQ(game.cursorRow, 3);
    TapKeyAt(7, 4);
    EXPECT_EQ(game.cursorRow, 4);
    TapKeyAt(8, 4);
    TapKeyAt(8, 4);
    EXPECT_EQ(game.cursorRow, 2);
    TapRow(3);  // a computer row's name area
    EXPECT_EQ(game.cursorRow, 3);
}

TEST_F(Players, TypingOnAComputerRowIsRefusedAloud) {
    TypeText("ANNA");
    TapComputerBox(0);
    HeadlessClearSoundsPlayed();
    TypeText("XY");
    TapKeyAt(10, 0);  // backspace
    EXPECT_EQ(HeadlessSoundsPlayed(), (std::vector<int>{ScratchSound, ScratchSound, ScratchSound}));
    EXPECT_TRUE(game.players[0].isComputer);
    EXPECT_EQ(Name(0), u"ANNA");
}

TEST_F(Players, AComputerRowKeepsItsNameForWhenItIsUnticked) {
    TypeText("ANNA");
    TapComputerBox(0);
    EXPECT_TRUE(game.players[0].isComputer);
    TapComputerBox(0);
    EXPECT_EQ(Name(0), u"ANNA");
    EXPECT_FALSE(game.players[0].isComputer);
    TypeText("X");  // the cursor is still at the end of the name
    EXPECT_EQ(Name(0), u"ANNAX");
}

TEST_F(Players, AComputerRowsKeptNameIsNotDrawnButTravelsWithTheList) {
    TypeText("ANNA");
    TapComputerBox(0);
    TapRow(1);
    TypeText("BO");
    Tick(1);
    const std::vector<uint16_t> hidden = HeadlessFrame();
    OnPlayersScreen();
    TapComputerBox(0);
    TapRow(1);
    TypeText("BO");
    Tick(1);
    EXPECT_TRUE(HeadlessFrame() == hidden) << "the kept name shows through the COMPUTER label";

    TapRow(0);
    TapComputerBox(0);
    TypeText("ANNA");
    TapComputerBox(0);
    Tap(kSaveX, kSlotY);
    Tap(kBoxOkX, kBoxOkY);
    OnPlayersScreen();
    Tap(kLoadX, kSlotY);
    EXPECT_EQ(Name(0), u"ANNA");
    EXPECT_TRUE(game.players[0].isComputer);
    EXPECT_EQ(Name(1), u"BO");
    TapOk();
    EXPECT_EQ(Name(0), u"CPU 1");
}

TEST_F(Players, OkPacksNamesComputersAndGaps) {
    SetName(0, u"A");
    SetName(1, u"  ");
    TapComputerBox(2);
    SetName(3, u"B");
    TapOk();
    EXPECT_NE(game.screen, Screen::Players);
    EXPECT_EQ(game.playerCount, 3);
    EXPECT_EQ(Name(0), u"A");
    EXPECT_EQ(Name(1), u"CPU 1");
    EXPECT_EQ(Name(2), u"B");
    EXPECT_FALSE(game.players[0].isComputer);
    EXPECT_TRUE(game.players[1].isComputer);
    EXPECT_FALSE(game.players[2].isComputer);
    for (int row = 3; row < kSeats; ++row) {
        EXPECT_EQ(Name(row), u"") << row;
        EXPECT_FALSE(game.players[row].isComputer) << row;
    }
    EXPECT_EQ(game.currentPlayer, 0);
}

TEST_F(Players, OkNumbersComputersInRowOrderAndTrimsNames) {
    TapComputerBox(7);
    SetName(2, u"  EVA ");
    TapComputerBox(4);
    TapComputerBox(0);
    TapOk();
    EXPECT_EQ(game.playerCount, 4);
    EXPECT_EQ(Name(0), u"CPU 1");
    EXPECT_EQ(Name(1), u"EVA");
    EXPECT_EQ(Name(2), u"CPU 2");
    EXPECT_EQ(Name(3), u"CPU 3");
    // Undo of the first scoring takes back to this fresh record.
    EXPECT_EQ(std::u16string(game.undoRecord.name), u"CPU 1");
    EXPECT_EQ(game.undoRollsLeft, game.rollsLeft);
}

TEST_F(Players, OkWithEveryRowEmptySeatsPlayerOne) {
    SetName(3, u"   ");
    TapOk();
    EXPECT_EQ(game.playerCount, 1);
    EXPECT_EQ(Name(0), u"PLAYER 1");
    EXPECT_FALSE(game.players[0].isComputer);
    EXPECT_EQ(Name(3), u"");
}

TEST_F(Players, OkActsOnlyInsideItsButton) {
    Press(185, 280);  // the pressed look's corner
    EXPECT_TRUE(game.okPressed);
    Release(185, 280);  // outside the smaller area that acts
    EXPECT_EQ(game.screen, Screen::Players);
    Tap(186, 281);
    EXPECT_NE(game.screen, Screen::Players);
}

TEST_F(Players, TheSlotNumberStopsAtZeroAndNine) {
    Tap(kSlotDownX, kSlotY);
    EXPECT_EQ(game.slotNumber, 0);
    for (int i = 0; i < 12; ++i) Tap(kSlotUpX, kSlotY);
    EXPECT_EQ(game.slotNumber, 9);
    Tap(kSlotDownX, kSlotY);
    EXPECT_EQ(game.slotNumber, 8);
    // The slot is kept for the next visit.
    TapOk();
    NewGame(false);
    EXPECT_EQ(game.slotNumber, 8);
}

TEST_F(Players, SaveThenLoadRestoresRowsAndFlags) {
    TypeText("ANNA");
    TapComputerBox(1);
    TapRow(2);
    TypeText("BERT");
    TapComputerBox(4);
    for (int i = 0; i < 3; ++i) Tap(kSlotUpX, kSlotY);
    Tap(kSaveX, kSlotY);
    EXPECT_TRUE(game.boxShown);
    EXPECT_EQ(game.boxKind, BoxSaved);
    Tap(kBoxOkX, kBoxOkY);
    EXPECT_FALSE(game.boxShown);
    EXPECT_EQ(game.screen, Screen::Players);

    // Another list in the rows, then the saved one loaded over it.
    OnPlayersScreen();
    TypeText("ZED");
    TapComputerBox(6);
    Tap(kLoadX, kSlotY);
    EXPECT_EQ(game.slotNumber, 3);
    EXPECT_EQ(game.playerCount, 0);  // OK counts again
    EXPECT_EQ(Name(0), u"ANNA");
    EXPECT_EQ(Name(1), u"");
    EXPECT_TRUE(game.players[1].isComputer);
    EXPECT_EQ(Name(2), u"BERT");
    EXPECT_TRUE(game.players[4].isComputer);
    EXPECT_FALSE(game.players[6].isComputer);
    for (int row : {0, 2, 3, 5, 6, 7}) EXPECT_FALSE(game.players[row].isComputer) << row;

    TapOk();
    EXPECT_EQ(game.playerCount, 4);
    EXPECT_EQ(Name(0), u"ANNA");
    EXPECT_EQ(Name(1), u"CPU 1");
    EXPECT_EQ(Name(2), u"BERT");
    EXPECT_EQ(Name(3), u"CPU 2");
    EXPECT_TRUE(game.players[3].isComputer);
}

TEST_F(Players, LoadingANeverSavedSlotEmptiesEveryRow) {
    TypeText("ANNA");
    TapComputerBox(3);
    Tap(kSlotUpX, kSlotY);
    Tap(kLoadX, kSlotY);
    for (int row = 0; row < kSeats; ++row) {
        EXPECT_EQ(Name(row), u"") << row;
        EXPECT_FALSE(game.players[row].isComputer) << row;
    }
    TapOk();
    EXPECT_EQ(Name(0), u"PLAYER 1");
}

// The pressed key shows inverted over exactly its own cells: enter over its L
// of three cells, space over its five, any other key over its own cell.
TEST_F(Players, APressedKeyInvertsExactlyItsCells) {
    struct KeyCase {
        int k, j;
        std::vector<std::vector<int>> rectangles;  // x, y, w, h on the screen
    };
    const KeyCase cases[] = {
        {0, 0, {{22, 200, 17, 13}}},
        {7, 1, {{148, 214, 17, 13}}},
        {10, 4, {{202, 256, 17, 13}}},
        {10, 2, {{184, 242, 35, 13}, {202, 228, 17, 14}}},
        {9, 3, {{184, 242, 35, 13}, {202, 228, 17, 14}}},
        {10, 3, {{184, 242, 35, 13}, {202, 228, 17, 14}}},
        {2, 4, {{58, 256, 90, 13}}},
        {6, 4, {{58, 256, 90, 13}}},
    };
    game.cursorBlink = 0;
    Tick();
    const std::vector<uint16_t> plain = HeadlessFrame();
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.k) + ", " + std::to_string(c.j));
        Press(KeyX(c.k), KeyY(c.j));
        game.cursorBlink = 0;
        Tick();
        int changedOutside = 0, changedInside = 0, inside = 0;
        for (int y = 0; y < 320; ++y) {
            for (int x = 0; x < 240; ++x) {
                bool in = false;
                for (const auto& r : c.rectangles) in = in || (x >= r[0] && x < r[0] + r[2] && y >= r[1] && y < r[1] + r[3]);
                const bool changed = FramePixel(x, y) != plain[static_cast<size_t>(y) * 240 + x];
                inside += in;
                changedInside += in && changed;
                changedOutside += !in && changed;
            }
        }
        EXPECT_EQ(changedOutside, 0);
        EXPECT_GT(changedInside, inside / 2);  // the key face turns dark
        Release(0, 0);
    }
}

}  // namespace
