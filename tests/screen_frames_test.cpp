// Every screen and overlay as a player sees it, reached through the real stylus
// routing and composed by the real frame, compared with reference frames.
#include "game/game_state.h"
#include "platform/clock.h"
#include "screens/players.h"
#include "tests/golden.h"
#include "tests/harness.h"
#include "tests/screen_helpers.h"

namespace {

using namespace screens;

class ScreenFrames : public ProgramTest {
protected:
    // Two people and two computer players in the middle of a game.
    void FourAtPlay() {
        OnBoard({false, true, false, true});
        SetName(0, u"ANNA");
        SetName(2, u"BERT");
        game.players[0].score[Threes][0] = 9;
        game.players[0].score[FullHouse][1] = 25;
        rules::SetDice({2, 2, 5, 6, 2});
        game.rollsLeft = 1;
        game.turnCount = 5;
    }
    // One fixed frame: the shakes' generator set so any shaking art lands the same way.
    void Frame() {
        SeedShakes(12345);
        Tick();
    }
};

TEST_F(ScreenFrames, GoldenMenuWithTheAboutRowHighlighted) {
    FourAtPlay();
    Tap(kMenuLabelX, kMenuLabelY);
    Press(kMenuX, kMenuRowY[RowAbout]);
    ASSERT_EQ(game.menuHover, RowAbout);
    Frame();
    EXPECT_TRUE(MatchesGolden("screen-menu"));
}

TEST_F(ScreenFrames, GoldenUndoBox) {
    FourAtPlay();
    TapMenuRow(RowUndo);
    ASSERT_EQ(game.boxKind, BoxUndo);
    Frame();
    EXPECT_TRUE(MatchesGolden("screen-box-undo"));
}

TEST_F(ScreenFrames, GoldenPlayAgainBox) {
    FourAtPlay();
    TapMenuRow(RowNew);
    ASSERT_EQ(game.boxKind, BoxPlayAgain);
    Frame();
    EXPECT_TRUE(MatchesGolden("screen-box-play-again"));
}

TEST_F(ScreenFrames, GoldenQuitBoxWithYesPressed) {
    FourAtPlay();
    TapMenuRow(RowQuit);
    Press(kYesX, kYesY);
    ASSERT_TRUE(game.yesPressed);
    Frame();
    EXPECT_TRUE(MatchesGolden("screen-box-quit"));
}

TEST_F(ScreenFrames, GoldenClearHighScoresBox) {
    FourAtPlay();
    TapMenuRow(RowScores);
    Tap(kClearX, kClearY);
    ASSERT_EQ(game.boxKind, BoxClearHighScores);
    Frame();
    EXPECT_TRUE(MatchesGolden("screen-box-clear"));
}

TEST_F(ScreenFrames, GoldenCantUndoBoxWhileAComputerPlays) {
    FourAtPlay();
    game.currentPlayer = 1;
    TapMenuRow(RowUndo);
    Frame();  // the question turns into the note, with nothing more drawn
    ASSERT_EQ(game.boxKind, BoxCantUndo);
    Frame();
    EXPECT_TRUE(MatchesGolden("screen-box-cant-undo"));
}

// Two names typed on the keyboard, two rows marked as computer players, the
// cursor on the second name and the key H held down.
void FillPlayersScreen() {
    OnPlayersScreen();
    TypeText("ANNA");
    Tap(100, NameRowY(2));
    TypeText("BERT");
    Tap(ComputerBoxX(), ComputerBoxY(1));
    Tap(ComputerBoxX(), ComputerBoxY(3));
    Tap(100, NameRowY(2));
    Tap(KeyX(10), KeyY(4));  // right
    Tap(KeyX(10), KeyY(4));
    Tap(kSlotUpX, kSlotY);
    Tap(kSlotUpX, kSlotY);
}

TEST_F(ScreenFrames, GoldenSavedNoteOverThePlayersScreen) {
    FillPlayersScreen();
    Tap(kSaveX, kSlotY);
    ASSERT_EQ(game.boxKind, BoxSaved);
    Frame();
    EXPECT_TRUE(MatchesGolden("screen-box-saved"));
}

TEST_F(ScreenFrames, GoldenPlayersWithAKeyHeldAndTheCursor) {
    FillPlayersScreen();
    Press(KeyX(7), KeyY(1));
    ASSERT_EQ(game.pressedKeyColumn, 7);
    Frame();
    EXPECT_TRUE(MatchesGolden("screen-players"));
}

// Opened by New over a game in progress, the screen has Back, here pressed.
TEST_F(ScreenFrames, GoldenPlayersOverAGameWithBackPressed) {
    FourAtPlay();
    TapMenuRow(RowNew);
    Tap(kNoX, kNoY);
    ASSERT_EQ(game.screen, Screen::Players);
    TypeText("ZED");
    Press(Centre(kPlayersBack).x, Centre(kPlayersBack).y);
    ASSERT_TRUE(game.backPressed);
    Frame();
    EXPECT_TRUE(MatchesGolden("screen-players-back"));
}

TEST_F(ScreenFrames, GoldenOptionsWithSoundOffAndHoldOn) {
    FourAtPlay();
    TapMenuRow(RowOptions);
    Tap(100, 70);
    Tap(100, 125);
    Frame();
    EXPECT_TRUE(MatchesGolden("screen-options"));
}

TEST_F(ScreenFrames, GoldenScoreBoardWithEightPlayers) {
    OnBoard({false, false, true, false, true, false, false, true});
    const char16_t* names[kSeats] = {u"ANNA", u"BARTHOLOMEW12", u"CPU 1", u"DORA", u"CPU 2", u"EMIL", u"FRIEDA", u"CPU 3"};
    for (int seat = 0; seat < kSeats; ++seat) {
        SetName(seat, names[seat]);
        PlayerRecord& player = game.players[seat];
        for (int category = 0; category < kCategories; ++category)
            for (int c = 0; c < kColumns; ++c)
                if ((category + c + seat) % 3 != 0) player.score[category][c] = (category % 6 + 1) * (seat % 4 + 1);
        player.upperBonus[seat % 3] = seat % 2 ? 35 : 0;
    }
    Tap(rules::kScoreBoardX, rules::kScoreBoardY);
    ASSERT_EQ(game.screen, Screen::ScoreBoard);
    Frame();
    EXPECT_TRUE(MatchesGolden("screen-score-board"));
}

// Figures side by side that used to run together (16 30 32 45), three-digit
// figures in the columns that can hold them, and a 13-letter name cut short.
TEST_F(ScreenFrames, GoldenScoreBoardWithThreeDigitFiguresAndALongName) {
    OnBoard({false, false});
    SetName(0, u"MAXIMILIANE13");
    SetName(1, u"EVE");
    PlayerRecord& max = game.players[0];
    const int32_t aces[3] = {4, 5, 7}, twos[3] = {10, 10, 10}, threes[3] = {12, 12, 8}, fours[3] = {16, 16, 13};
    for (int c = 0; c < kColumns; ++c) {
        max.score[Aces][c] = aces[c];
        max.score[Twos][c] = twos[c];
        max.score[Threes][c] = threes[c];
        max.score[Fours][c] = fours[c];
        max.score[LargeStraight][c] = 40;
        max.score[Quintaro][c] = 50;
        max.score[Chance][c] = 30;
        max.upperBonus[c] = 35;
    }
    game.players[1].score[Sixes][2] = 30;
    game.players[1].score[FullHouse][0] = 25;
    Tap(rules::kScoreBoardX, rules::kScoreBoardY);
    ASSERT_EQ(game.screen, Screen::ScoreBoard);
    Frame();
    EXPECT_TRUE(MatchesGolden("screen-score-board-wide"));
}

TEST_F(ScreenFrames, GoldenRulesPartWayDown) {
    FourAtPlay();
    TapMenuRow(RowRules);
    Press(100, 260);
    Tick(25);
    Release(100, 100);
    ASSERT_EQ(game.rulesOffset, 250);
    Frame();
    EXPECT_TRUE(MatchesGolden("screen-rules"));
}

TEST_F(ScreenFrames, GoldenAboutWithOkPressed) {
    FourAtPlay();
    TapMenuRow(RowAbout);
    Press(kAboutOkX, kAboutOkY);
    Frame();
    EXPECT_TRUE(MatchesGolden("screen-about"));
}

TEST_F(ScreenFrames, GoldenHighScoresAfterAFinishedGame) {
    FinishAGameOfThree();
    Tick();
    ASSERT_TRUE(game.gameOver);
    TapMenuRow(RowScores);
    Press(kClearX, kClearY);
    Frame();
    EXPECT_TRUE(MatchesGolden("screen-high-scores"));
}

}  // namespace
