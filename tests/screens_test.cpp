// The Score Board's figures, the Options bands, the Rules scrolling, the High
// Scores panel and the confirmation boxes, driven through the stylus and read
// back from the presented frame.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/assets.h"
#include "game/game_state.h"
#include "game/turn.h"
#include "gfx/blit.h"
#include "gfx/colours.h"
#include "gfx/display.h"
#include "gfx/text.h"
#include "platform/headless.h"
#include "shell/program.h"
#include "store/settings.h"
#include "tests/harness.h"
#include "tests/screen_helpers.h"

namespace {

using namespace screens;

using TextDrawer = void (*)(const char16_t*, int, int, uint16_t);

struct Label {
    int x;
    std::u16string text;
};

// True when the text line at y of the presented frame, between x0 and x1, shows
// exactly these labels drawn over the screen's own picture. The expectation is
// composed in backBuffer (already presented, so free to scribble in).
::testing::AssertionResult LineReads(const Surface* picture, int pictureX, int pictureY, int y, int x0, int x1,
                                     TextDrawer draw, uint32_t colour, const std::vector<Label>& labels) {
    BlitKeyed(backBuffer, pictureX, pictureY, picture->width, picture->height, picture, assets.keyColour, 0, 0);
    for (const Label& label : labels) draw(label.text.c_str(), label.x, y, PackColour(backBuffer, colour));
    int wrong = 0;
    for (int row = y; row < y + 13; ++row)
        for (int x = x0; x <= x1; ++x)
            wrong += backBuffer.pixels[x * backBuffer.xPitch + row * backBuffer.yPitch] != FramePixel(x, row);
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels of the line at y " << y << " differ";
}

// ---------------------------------------------------------------- Score Board

// A Score Board line's labels as the screen sets them: the name at x 0, kept
// clear of the first figure at x 67 (cut with an ellipsis mark when longer),
// and the figures with their digits set close.
void DrawScoreBoardLabel(const char16_t* text, int x, int y, uint16_t colour) {
    if (x == 0) return DrawTextNarrowClipped(text, x, y, 68, colour);
    int32_t value = 0;
    for (int i = 0; text[i]; ++i) value = value * 10 + (text[i] - u'0');
    DrawFigure(value, x, y, colour);
}

class ScoreBoardScreen : public ProgramTest {
protected:
    void Open() {
        Tap(rules::kScoreBoardX, rules::kScoreBoardY);
        ASSERT_EQ(game.screen, Screen::ScoreBoard);
        Tick();
    }
    ::testing::AssertionResult Upper(int seat, const std::u16string& name, std::vector<int> figures) {
        const int x[8] = {67, 84, 101, 118, 135, 153, 178, 202};
        return Line(53 + 13 * seat, name, x, figures);
    }
    ::testing::AssertionResult Lower(int seat, const std::u16string& name, std::vector<int> figures) {
        const int x[8] = {67, 84, 101, 118, 135, 160, 185, 202};
        return Line(178 + 13 * seat, name, x, figures);
    }

private:
    ::testing::AssertionResult Line(int y, const std::u16string& name, const int* x, const std::vector<int>& figures) {
        std::vector<Label> labels{{0, name}};
        for (size_t i = 0; i < figures.size(); ++i) {
            const std::string digits = std::to_string(figures[i]);
            labels.push_back({x[i], std::u16string(digits.begin(), digits.end())});
        }
        return LineReads(assets.scoreBoardImage, 0, 0, y, 0, 239, DrawScoreBoardLabel, kBlack, labels);
    }
};

TEST_F(ScoreBoardScreen, FiguresAddTheThreeColumnsAndTheGrandTotalWeighsThem) {
    OnBoard({false, false, true, false});
    SetName(0, u"FOURS");
    game.players[0].score[FourOfAKind][0] = 12;
    game.players[0].score[FourOfAKind][2] = 20;
    SetName(1, u"BONUS");
    game.players[1].upperBonus[0] = 35;
    game.players[1].upperBonus[2] = 35;
    game.players[1].score[Aces][0] = 3;
    game.players[1].score[Aces][1] = 2;
    game.players[1].score[Sixes][2] = 0;  // scratched: counts like an empty cell
    SetName(2, u"ABCDEFGHIJKL");
    for (int c = 0; c < kColumns; ++c) game.players[2].score[Chance][c] = 10;
    game.players[2].score[Quintaro][1] = 50;
    SetName(3, u"EMPTY");
    Open();

    EXPECT_TRUE(Upper(0, u"FOURS", {0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(Lower(0, u"FOURS", {0, 32, 0, 0, 0, 0, 0, 72}));
    EXPECT_TRUE(Upper(1, u"BONUS", {5, 0, 0, 0, 0, 0, 70, 75}));
    EXPECT_TRUE(Lower(1, u"BONUS", {0, 0, 0, 0, 0, 0, 0, 3 + 2 * 2 + 35 + 3 * 35}));
    // A long name: cut the same way in both tables, clear of the figures.
    EXPECT_TRUE(Upper(2, u"ABCDEFGHIJKL", {0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(Lower(2, u"ABCDEFGHIJKL", {0, 0, 0, 0, 0, 50, 30, 10 + 2 * 10 + 3 * 10 + 2 * 50}));
    EXPECT_TRUE(Upper(3, u"EMPTY", {0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(Lower(3, u"EMPTY", {0, 0, 0, 0, 0, 0, 0, 0}));
    // Nothing below the last player.
    EXPECT_TRUE(LineReads(assets.scoreBoardImage, 0, 0, 53 + 13 * 4, 0, 239, DrawTextNarrow, kBlack, {}));
    EXPECT_TRUE(LineReads(assets.scoreBoardImage, 0, 0, 178 + 13 * 4, 0, 239, DrawTextNarrow, kBlack, {}));
}

TEST_F(ScoreBoardScreen, EightPlayersEndAtY144AndY269) {
    OnBoard({false, false, false, false, false, false, false, false});
    SetName(7, u"LAST");
    game.players[7].score[Twos][1] = 8;
    Open();
    EXPECT_TRUE(Upper(7, u"LAST", {0, 8, 0, 0, 0, 0, 0, 8}));
    EXPECT_TRUE(Lower(7, u"LAST", {0, 0, 0, 0, 0, 0, 0, 16}));
    // With seven the same rows show the bare picture.
    game.playerCount = 7;
    Tick();
    EXPECT_TRUE(LineReads(assets.scoreBoardImage, 0, 0, 144, 0, 239, DrawTextNarrow, kBlack, {}));
    EXPECT_TRUE(LineReads(assets.scoreBoardImage, 0, 0, 269, 0, 239, DrawTextNarrow, kBlack, {}));
}

TEST_F(ScoreBoardScreen, ClosingItLetsAComputersTurnGoOn) {
    OnBoard({true, false});
    Tick(30);  // the computer's turn is armed and its first roll started
    ASSERT_TRUE(game.cpuTurn);
    const int rollsLeft = game.rollsLeft;
    const int delay = game.cpuDelay;
    const int rollX = game.rollX;
    Open();
    Tick(100);  // the board, and with it the computer, stands still
    EXPECT_EQ(game.rollsLeft, rollsLeft);
    EXPECT_EQ(game.cpuDelay, delay);
    EXPECT_EQ(game.rollX, rollX);
    Tap(kCornerOkX, kCornerOkY);
    EXPECT_NE(game.screen, Screen::ScoreBoard);
    auto filled = [] {
        int cells = 0;
        for (const auto& row : game.players[0].score)
            for (int32_t cell : row) cells += cell != kEmptyCell;
        return cells;
    };
    for (int i = 0; i < 400 && filled() == 0; ++i) Tick();
    EXPECT_EQ(filled(), 1);  // the computer went on and scored its turn
}

// ---------------------------------------------------------------- Options

class OptionsScreen : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        OnBoard();
        TapMenuRow(RowOptions);
        ASSERT_EQ(game.screen, Screen::Options);
    }
};

TEST_F(OptionsScreen, EachBandFlipsItsOwnOption) {
    struct Band {
        int x, y;
        int flips;  // the option index, or -1 for none
    };
    const Band bands[] = {
        {100, 64, -1}, {100, 65, 0}, {100, 82, 0},  {100, 83, 1},  {100, 100, 1}, {100, 101, 2}, {100, 118, 2},
        {100, 119, 3}, {100, 136, 3}, {100, 137, -1}, {47, 70, -1}, {48, 70, 0},   {200, 136, 3}, {201, 70, -1},
    };
    for (const Band& band : bands) {
        SCOPED_TRACE(std::to_string(band.x) + ", " + std::to_string(band.y));
        uint8_t before[4];
        for (int i = 0; i < 4; ++i) before[i] = game.options[i];
        Tap(band.x, band.y);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(game.options[i], i == band.flips ? !before[i] : before[i]) << i;
        EXPECT_EQ(game.screen, Screen::Options);
    }
}

// The fifth line, below the four and reaching further right for its longer label.
TEST_F(OptionsScreen, TheStrongPlayersLineFlipsOnlyItsOption) {
    struct Band {
        int x, y;
        bool flips;
    };
    const Band bands[] = {
        {100, 137, true}, {100, 154, true}, {100, 155, false},
        {47, 145, false},  {48, 145, true},  {216, 145, true}, {217, 145, false},
    };
    for (const Band& band : bands) {
        SCOPED_TRACE(std::to_string(band.x) + ", " + std::to_string(band.y));
        uint8_t before[kOptions];
        for (int i = 0; i < kOptions; ++i) before[i] = game.options[i];
        Tap(band.x, band.y);
        EXPECT_EQ(game.options[StrongPlayers], band.flips ? !before[StrongPlayers] : before[StrongPlayers]);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(game.options[i], before[i]) << i;
    }
    // Off by default, its tick drawn at the fifth box when on; OK stores it.
    auto tickBox = [] {
        Tick();
        std::vector<uint16_t> pixels;
        for (int y = 138; y < 154; ++y)
            for (int x = 50; x < 66; ++x) pixels.push_back(FramePixel(x, y));
        return pixels;
    };
    game.options[StrongPlayers] = 0;
    const std::vector<uint16_t> unticked = tickBox();
    Tap(100, 145);
    EXPECT_EQ(game.options[StrongPlayers], 1);
    EXPECT_NE(tickBox(), unticked);
    Tap(kCornerOkX, kCornerOkY);
    game.options[StrongPlayers] = 0;
    LoadOptions();
    EXPECT_EQ(game.options[StrongPlayers], 1);
}

TEST_F(OptionsScreen, OkStoresTheOptions) {
    Tap(100, 70);   // sound off
    Tap(100, 125);  // hold on
    Tick();
    // Nothing is stored before OK.
    uint8_t shown[4];
    for (int i = 0; i < 4; ++i) shown[i] = game.options[i];
    LoadOptions();
    EXPECT_EQ(game.options[PlaySound], 1);
    EXPECT_EQ(game.options[HoldOn], 0);
    for (int i = 0; i < 4; ++i) game.options[i] = shown[i];

    Tap(kCornerOkX, kCornerOkY);
    EXPECT_NE(game.screen, Screen::Options);
    for (uint8_t& option : game.options) option = 7;
    LoadOptions();
    EXPECT_EQ(game.options[PlaySound], 0);
    EXPECT_EQ(game.options[ShowAnimation], 1);
    EXPECT_EQ(game.options[ShowTurns], 1);
    EXPECT_EQ(game.options[HoldOn], 1);
}

// ---------------------------------------------------------------- Rules

class RulesScreen : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        OnBoard();
        TapMenuRow(RowRules);
        ASSERT_EQ(game.screen, Screen::Rules);
    }
    // Holds the stylus at (x, y) for some frames and lifts it in the text.
    void Hold(int x, int y, int frames) {
        Press(x, y);
        Tick(frames);
        Release(100, 150);
        ASSERT_EQ(game.screen, Screen::Rules);
    }
};

TEST_F(RulesScreen, TheTopHoldsAtZeroAndTheBottomStopsAt600) {
    Hold(100, 0, 5);
    EXPECT_EQ(game.rulesOffset, 0);
    Press(100, 293);
    Tick(59);
    EXPECT_EQ(game.rulesOffset, 590);
    Tick();
    EXPECT_EQ(game.rulesOffset, 600);
    Tick(5);
    EXPECT_EQ(game.rulesOffset, 600);
    Release(100, 293);
    EXPECT_EQ(game.rulesSpeed, 0);
    Hold(240, 50, 3);  // the top zone's far corner
    EXPECT_EQ(game.rulesOffset, 570);
    Hold(240, 243, 1);
    EXPECT_EQ(game.rulesOffset, 580);
}

TEST_F(RulesScreen, OnlyPressesInTheTwoZonesScroll) {
    game.rulesOffset = 300;
    for (int y : {51, 150, 242, 294, 300, 319}) {
        SCOPED_TRACE(y);
        Hold(100, y, 4);
        Hold(188, y, 4);  // beside OK
        Hold(200, y, 4);  // on OK
        EXPECT_EQ(game.rulesOffset, 300);
    }
    // The speed is decided at the press: dragging out of a zone goes on scrolling.
    Press(100, 260);
    Drag(100, 150);
    Tick(2);
    EXPECT_EQ(game.rulesOffset, 320);
    Release(100, 150);
    Tick(2);
    EXPECT_EQ(game.rulesOffset, 320);
}

TEST_F(RulesScreen, ReopeningShowsTheSamePartOfTheText) {
    Hold(100, 260, 17);
    ASSERT_EQ(game.rulesOffset, 170);
    Tick();
    const std::vector<uint16_t> before = HeadlessFrame();
    Tap(kCornerOkX, kCornerOkY);
    EXPECT_NE(game.screen, Screen::Rules);
    Tick(3);
    TapMenuRow(RowRules);
    Tick();
    EXPECT_EQ(game.rulesOffset, 170);
    EXPECT_TRUE(HeadlessFrame() == before);
}

// ---------------------------------------------------------------- High Scores panel

class HighScoresPanel : public ProgramTest {
protected:
    // Three players whose finished cards total 156, 234 and 312.
    void FinishAGame() {
        FinishAGameOfThree();
        Tick();
        ASSERT_TRUE(game.gameOver);
    }
    void Open() {
        TapMenuRow(RowScores);
        ASSERT_EQ(game.screen, Screen::HighScores);
        Tick();
    }
    ::testing::AssertionResult Entry(int position, const std::u16string& name, int score) {
        const std::string digits = std::to_string(score);
        return LineReads(assets.highScoresImage, 7, 38, 80 + 13 * position, 8, 233, DrawText, kBlue,
                         {{30, name}, {160, std::u16string(digits.begin(), digits.end())}});
    }
};

TEST_F(HighScoresPanel, ShowsTheFinishedGamesEntries) {
    FinishAGame();
    Open();
    EXPECT_TRUE(Entry(0, u"BERT", 312));
    EXPECT_TRUE(Entry(1, u"CPU 1", 234));
    EXPECT_TRUE(Entry(2, u"ANNA", 156));
    for (int position = 3; position < kHighScores; ++position) EXPECT_TRUE(Entry(position, u"PLAYER", 0)) << position;
    Tap(kPanelOkX, kPanelOkY);
    EXPECT_NE(game.screen, Screen::HighScores);
    EXPECT_FALSE(game.boxShown);
}

TEST_F(HighScoresPanel, ClearThenNoKeepsTheTable) {
    FinishAGame();
    Open();
    Tap(kClearX, kClearY);
    EXPECT_NE(game.screen, Screen::HighScores);
    EXPECT_TRUE(game.boxShown);
    EXPECT_EQ(game.boxKind, BoxClearHighScores);
    Tap(kNoX, kNoY);
    EXPECT_FALSE(game.boxShown);
    EXPECT_NE(game.screen, Screen::HighScores);
    Open();
    EXPECT_TRUE(Entry(0, u"BERT", 312));
    EXPECT_TRUE(Entry(9, u"PLAYER", 0));
    LoadHighScores();  // and the stored table is the same
    EXPECT_EQ(std::u16string(game.highScores[2].name), u"ANNA");
}

TEST_F(HighScoresPanel, ClearThenYesShowsAndStoresTheCredits) {
    FinishAGame();
    Open();
    Tap(kClearX, kClearY);
    Tap(kYesX, kYesY);
    EXPECT_FALSE(game.boxShown);
    EXPECT_NE(game.screen, Screen::HighScores);
    Open();
    EXPECT_TRUE(Entry(0, u"QUINTARO! III", 9));
    EXPECT_TRUE(Entry(1, u"=============", 8));
    EXPECT_TRUE(Entry(3, u"     BY      ", 6));
    for (HighScoreEntry& entry : game.highScores) entry = HighScoreEntry{};
    LoadHighScores();
    EXPECT_EQ(std::u16string(game.highScores[2].name), u"   WRITTEN   ");
    EXPECT_EQ(game.highScores[9].score, 1);
}

// ---------------------------------------------------------------- Boxes

using Boxes = ProgramTest;

TEST_F(Boxes, NewWithNoPlayersOpensThePlayersScreenAtOnce) {
    Tick(151);
    ASSERT_EQ(game.playerCount, 0);
    TapMenuRow(RowNew);
    EXPECT_FALSE(game.boxShown);
    EXPECT_EQ(game.screen, Screen::Players);
}

TEST_F(Boxes, PlayAgainYesKeepsThePlayers) {
    OnBoard({false, true});
    SetName(0, u"ANNA");
    game.players[0].score[Chance][1] = 20;
    game.turnCount = 4;
    TapMenuRow(RowNew);
    ASSERT_EQ(game.boxKind, BoxPlayAgain);
    Tap(kYesX, kYesY);
    EXPECT_FALSE(game.boxShown);
    EXPECT_NE(game.screen, Screen::Players);
    EXPECT_EQ(game.playerCount, 2);
    EXPECT_EQ(Name(0), u"ANNA");
    EXPECT_TRUE(game.players[1].isComputer);
    EXPECT_EQ(game.players[0].score[Chance][1], kEmptyCell);
    EXPECT_EQ(game.turnCount, 0);
}

TEST_F(Boxes, PlayAgainNoOpensAnEmptyPlayersScreen) {
    OnBoard({false, true});
    TapMenuRow(RowNew);
    Tap(kNoX, kNoY);
    EXPECT_FALSE(game.boxShown);
    EXPECT_EQ(game.screen, Screen::Players);
    EXPECT_EQ(game.playerCount, 0);
    EXPECT_EQ(Name(0), u"");
    EXPECT_FALSE(game.players[1].isComputer);
}

TEST_F(Boxes, UndoYesTakesBackThePersonsScoring) {
    OnBoard({false, false});
    Tap(rules::kRollX, rules::kRollY);
    for (int i = 0; i < 100 && game.rolling; ++i) Tick();
    Tap(rules::CellX(0), rules::CellY(Chance));
    ASSERT_NE(game.players[0].score[Chance][0], kEmptyCell);
    TapMenuRow(RowUndo);
    ASSERT_EQ(game.boxKind, BoxUndo);
    Tick();
    EXPECT_EQ(game.boxKind, BoxUndo);  // a person's scoring can be taken back
    Tap(kYesX, kYesY);
    EXPECT_FALSE(game.boxShown);
    EXPECT_EQ(game.players[0].score[Chance][0], kEmptyCell);
    EXPECT_EQ(game.rollsLeft, 2);
}

TEST_F(Boxes, UndoWhileAComputerPlaysOnlySaysSo) {
    OnBoard({false, true});
    Tap(rules::kRollX, rules::kRollY);
    for (int i = 0; i < 100 && game.rolling; ++i) Tick();
    Tap(rules::CellX(0), rules::CellY(Chance));
    for (int i = 0; i < 400 && game.currentPlayer == 0; ++i) Tick();
    ASSERT_EQ(game.currentPlayer, 1);
    TapMenuRow(RowUndo);
    Tick();
    EXPECT_TRUE(game.boxShown);
    EXPECT_EQ(game.boxKind, BoxCantUndo);
    const PlayerRecord computer = game.players[1];
    const PlayerRecord person = game.players[0];
    Tap(kYesX, kYesY);  // the note has only OK
    Tap(kNoX, kNoY);
    EXPECT_TRUE(game.boxShown);
    Tap(kBoxOkX, kBoxOkY);
    EXPECT_FALSE(game.boxShown);
    EXPECT_EQ(std::memcmp(&game.players[1], &computer, sizeof computer), 0);
    EXPECT_EQ(std::memcmp(&game.players[0], &person, sizeof person), 0);
}

TEST_F(Boxes, UndoAfterTheGameOnlyClosesTheMenu) {
    OnBoard({false});
    rules::FillCard(game.players[0], 1);
    Tick();
    ASSERT_TRUE(game.gameOver);
    TapMenuRow(RowUndo);
    EXPECT_FALSE(game.menuOpen);
    EXPECT_FALSE(game.boxShown);
}

TEST_F(Boxes, QuitNoReturnsAndStoresNothing) {
    OnBoard({false, true});
    TapMenuRow(RowQuit);
    ASSERT_EQ(game.boxKind, BoxQuit);
    Tap(kNoX, kNoY);
    EXPECT_FALSE(game.boxShown);
    Tick();
    SetName(0, u"KEPT");
    LoadPlayerList(LastPlayersSlot);
    EXPECT_EQ(Name(0), u"KEPT");  // no stored list to read over it
}

// From a fresh start with no saved settings, through the real message loop:
// title, New, two players named on the Players screen, Quit; the next start
// plays again with the same players.
TEST(QuitAndComeBack, YesStoresThePlayersForTheNextStart) {
    StopProgram();
    HeadlessStart();
    game = GameState{};
    const std::vector<std::function<void()>> script = {
        [] { Tap(120, 160); },  // the title goes
        [] { TapMenuRow(RowNew); },
        [] { TypeText("ANNA"); },
        [] { Tap(ComputerBoxX(), ComputerBoxY(1)); },
        [] { Tap(kPlayersOkX, kPlayersOkY); },
        [] { TapMenuRow(RowQuit); },
        [] { Tap(kYesX, kYesY); },
    };
    size_t next = 0;
    int idle = 0;
    HeadlessSetIdleHook([&] {
        if (next < script.size()) script[next++]();
        if (++idle > 200) PostMessage(game.mainWindow, WM_CLOSE, 0, 0);  // only if Quit failed
    });
    EXPECT_EQ(ProgramMain(GetModuleInstance(), SW_SHOW), 0);
    HeadlessSetIdleHook(nullptr);
    EXPECT_EQ(next, script.size());
    EXPECT_LE(idle, 10);  // the loop ended on Yes, not on the safety close
    EXPECT_TRUE(game.boxShown);  // the box stays up while the program ends

    game = GameState{};
    LoadPlayerList(LastPlayersSlot);
    EXPECT_EQ(game.playerCount, 2);
    EXPECT_EQ(Name(0), u"ANNA");
    EXPECT_EQ(Name(1), u"CPU 1");
    EXPECT_TRUE(game.players[1].isComputer);

    StartProgram();
    EXPECT_EQ(game.playerCount, 2);
    Tap(120, 160);
    TapMenuRow(RowNew);
    ASSERT_EQ(game.boxKind, BoxPlayAgain);
    Tap(kYesX, kYesY);
    EXPECT_NE(game.screen, Screen::Players);
    EXPECT_FALSE(game.gameOver);
    EXPECT_EQ(Name(0), u"ANNA");
    EXPECT_EQ(Name(1), u"CPU 1");
    Tap(rules::kRollX, rules::kRollY);
    EXPECT_TRUE(game.rolling);
    StopProgram();
}

}  // namespace
