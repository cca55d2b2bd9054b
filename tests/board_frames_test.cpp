// The board as a player sees it, in a handful of known states, compared with
// reference frames, and the colour rules of the card checked pixel by pixel.
#include "game/game_state.h"
#include "game/scoring.h"
#include "gfx/colours.h"
#include "gfx/display.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "tests/golden.h"
#include "tests/harness.h"
#include "tests/rules_helpers.h"

namespace {

class BoardFrames : public ProgramTest {
protected:
    // Two people and a computer player, the way the Players screen leaves them.
    void SeatThree() {
        rules::SeatPlayers({false, true, false});
        WideCopy(game.players[0].name, kNameLength, u"ANNA");
        WideCopy(game.players[2].name, kNameLength, u"BERT");
    }
    // One fixed frame: the shakes' generator set so the shaking art lands the same way.
    void Frame() {
        SeedShakes(12345);
        Tick();
    }
};

// The first start, with no game and no players known: the title gives way to
// the Players screen, the way into a game.
TEST_F(BoardFrames, GoldenFirstStartOpensThePlayersScreenAfterTheTitle) {
    Tick(151);
    ASSERT_EQ(game.screen, Screen::Players);
    Frame();
    EXPECT_TRUE(MatchesGolden("start-players"));
}

TEST_F(BoardFrames, GoldenRightAfterANewGame) {
    SeatThree();
    Frame();
    EXPECT_TRUE(MatchesGolden("board-new-game"));
}

TEST_F(BoardFrames, GoldenMidTurnWithTwoDiceHeld) {
    SeatThree();
    game.players[0].score[Threes][0] = 9;
    game.players[0].score[FullHouse][1] = 25;
    game.players[0].score[Chance][2] = 0;
    rules::SetDice({3, 3, 5, 3, 5});
    game.held[0] = game.held[3] = 1;
    game.rollsLeft = 1;
    game.turnCount = 1;
    Frame();
    EXPECT_TRUE(MatchesGolden("board-mid-turn"));
}

TEST_F(BoardFrames, GoldenBetweenTurnsWithAComputersCellMarked) {
    SeatThree();
    game.currentPlayer = 1;
    game.turnCount = 2;
    game.players[1].score[Fours][2] = 16;
    game.highlightCategory = Fours + 1;
    game.highlightColumn = 2;
    game.highlightBlink = 30;
    rules::SetDice({4, 4, 4, 4, 2});
    Frame();
    EXPECT_TRUE(MatchesGolden("board-between-turns"));
}

TEST_F(BoardFrames, GoldenGameOver) {
    SeatThree();
    for (int seat = 0; seat < 3; ++seat) rules::FillCard(game.players[seat], seat + 3);
    game.turnCount = 117;
    rules::SetDice({6, 6, 1, 2, 3});
    Tick();
    ASSERT_TRUE(game.gameOver);
    Frame();
    EXPECT_TRUE(MatchesGolden("board-game-over"));
}

// The result over the finished board: a tie sharing second place, a 13-letter
// name whole, the high scores marked; Bonus and the totals still in sight.
TEST_F(BoardFrames, GoldenResultOfAFinishedGame) {
    rules::SeatPlayers({false, true, false, false});
    WideCopy(game.players[0].name, kNameLength, u"ANNA");
    WideCopy(game.players[2].name, kNameLength, u"BARTHOLOMEW12");
    WideCopy(game.players[3].name, kNameLength, u"DORA");
    for (int seat = 0; seat < 4; ++seat) rules::FillCard(game.players[seat], seat == 3 ? 3 : seat + 2);
    for (HighScoreEntry& entry : game.highScores) entry.score = 200;  // all but the last enter
    game.turnCount = 156;
    Tick();
    ASSERT_TRUE(game.resultShown);
    Frame();
    EXPECT_TRUE(MatchesGolden("board-result"));
}

// The keyboard's cursor on the yellow column, the hint's white frame on the
// blue one, and a long name cut on the name plate.
TEST_F(BoardFrames, GoldenCardCursorBesideTheHintsFrame) {
    SeatThree();
    WideCopy(game.players[0].name, kNameLength, u"ALEXANDRINA");
    rules::SetDice({3, 3, 5, 3, 5});
    game.rollsLeft = 0;
    game.turnCount = 1;
    game.cardCursorShown = true;
    game.cardCursorCategory = Threes;
    game.cardCursorColumn = 0;
    game.hintShown = true;
    game.hintCategory = FullHouse;
    game.hintColumn = 1;
    Frame();
    EXPECT_TRUE(MatchesGolden("board-cursor"));
}

}  // namespace
