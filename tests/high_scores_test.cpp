#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "cpu/cpu_player.h"
#include "game/game_state.h"
#include "store/high_score_table.h"
#include "game/scoring.h"
#include "game/turn.h"
#include "tests/harness.h"
#include "tests/rules_helpers.h"

namespace {

std::u16string Name(const char16_t* name) { return name; }

class HighScores : public ::testing::Test {
protected:
    void SetUp() override {
        game = GameState{};
        for (int i = 0; i < kHighScores; ++i) SetEntry(i, u"PLAYER", 0);
    }
    void SetEntry(int position, const char16_t* name, int32_t score) {
        HighScoreEntry& entry = game.highScores[position];
        int i = 0;
        for (; name[i]; ++i) entry.name[i] = name[i];
        entry.name[i] = 0;
        entry.score = score;
    }
    // Seats finished players whose grand totals are the given numbers (all in
    // the x1 Chance cell, every other cell 0).
    void FinishGame(std::initializer_list<int32_t> totals) {
        game.playerCount = static_cast<int>(totals.size());
        int seat = 0;
        for (int32_t total : totals) {
            PlayerRecord& player = game.players[seat];
            rules::FillCard(player, 0);
            player.score[Chance][0] = total;
            player.name[0] = static_cast<char16_t>(u'A' + seat);
            player.name[1] = 0;
            ++seat;
        }
    }
};

TEST_F(HighScores, ZeroTotalsEnterTheDefaultTableAtTheTop) {
    FinishGame({0});
    EnterHighScores();
    EXPECT_EQ(Name(game.highScores[0].name), u"A");
    for (int i = 1; i < kHighScores; ++i) EXPECT_EQ(Name(game.highScores[i].name), u"PLAYER");
    EXPECT_EQ(game.highScoresEntered, 1);
}

TEST_F(HighScores, ATotalEqualToTheLastEntersBelowItDoesNot) {
    for (int i = 0; i < kHighScores; ++i) SetEntry(i, u"OLD", 100 - i);  // 100 .. 91
    FinishGame({91, 90});
    EnterHighScores();
    EXPECT_EQ(Name(game.highScores[9].name), u"A");
    EXPECT_EQ(game.highScores[9].score, 91);
    EXPECT_EQ(game.highScores[8].score, 92);
    for (const HighScoreEntry& entry : game.highScores) EXPECT_NE(Name(entry.name), u"B");
}

TEST_F(HighScores, OfTwoEqualTotalsTheLaterSeatRanksHigher) {
    for (int i = 0; i < kHighScores; ++i) SetEntry(i, u"OLD", 500 - 100 * i);
    FinishGame({250, 120, 250});
    EnterHighScores();
    const char16_t* names[] = {u"OLD", u"OLD", u"OLD", u"C", u"A", u"OLD", u"B", u"OLD", u"OLD", u"OLD"};
    const int32_t scores[] = {500, 400, 300, 250, 250, 200, 120, 100, 0, -100};
    for (int i = 0; i < kHighScores; ++i) {
        EXPECT_EQ(Name(game.highScores[i].name), names[i]) << i;
        EXPECT_EQ(game.highScores[i].score, scores[i]) << i;
    }
}

// The result the board shows as the game ends: best first, equal totals share
// a place and keep their seat order, the next total takes the place after them.
TEST_F(HighScores, TheResultPlacesEqualTotalsTogether) {
    for (int i = 0; i < kHighScores; ++i) SetEntry(i, u"OLD", 500 - 100 * i);  // 500 .. -400
    FinishGame({120, 250, 120, 300, 90});
    CheckGameEnd();
    ASSERT_TRUE(game.gameOver);
    ASSERT_TRUE(game.resultShown);
    const GameResult& result = game.result;
    ASSERT_EQ(result.count, 5);
    const int32_t seats[] = {3, 1, 0, 2, 4};
    const int32_t places[] = {1, 2, 3, 3, 5};
    const int32_t totals[] = {300, 250, 120, 120, 90};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(result.seat[i], seats[i]) << i;
        EXPECT_EQ(result.place[i], places[i]) << i;
        EXPECT_EQ(result.total[i], totals[i]) << i;
        EXPECT_TRUE(result.highScore[i]) << i;
    }
}

// Only the seats still in the table once the whole game is entered: a later
// seat of the same game can push an earlier one out again.
TEST_F(HighScores, TheResultNamesOnlyTheSeatsLeftInTheTable) {
    for (int i = 0; i < kHighScores; ++i) SetEntry(i, u"OLD", 100 - i);  // 100 .. 91
    FinishGame({91, 95, 80});
    CheckGameEnd();
    ASSERT_TRUE(game.resultShown);
    const GameResult& result = game.result;
    EXPECT_EQ(result.seat[0], 1);
    EXPECT_TRUE(result.highScore[0]);
    EXPECT_EQ(result.seat[1], 0);  // entered at the bottom, then pushed out by seat 1
    EXPECT_FALSE(result.highScore[1]);
    EXPECT_EQ(result.seat[2], 2);
    EXPECT_FALSE(result.highScore[2]);
    for (const HighScoreEntry& entry : game.highScores) EXPECT_NE(Name(entry.name), u"A");
}

TEST_F(HighScores, ClearingWritesTheCreditsList) {
    ClearHighScores();
    const int32_t scores[] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 1};
    for (int i = 0; i < kHighScores; ++i) {
        const std::u16string name = game.highScores[i].name;
        EXPECT_EQ(name.size(), 13u) << i;
        EXPECT_EQ(game.highScores[i].score, scores[i]);
        EXPECT_NE(name, u"PLAYER");
        // Centred: the spaces on either side differ by at most one.
        const size_t left = name.find_first_not_of(u' ');
        const size_t right = name.size() - 1 - name.find_last_not_of(u' ');
        EXPECT_LE(left > right ? left - right : right - left, 1u) << i;
        if (i >= 4) {  // our own lines use only characters the glyph strip has
            for (char16_t c : name) EXPECT_TRUE(c == u' ' || (c >= u'0' && c <= u'Z')) << i;
        }
    }
    EXPECT_EQ(Name(game.highScores[0].name), u"QUINTARO! III");
    EXPECT_EQ(Name(game.highScores[3].name), u"     BY      ");
    EXPECT_EQ(Name(game.highScores[9].name), u"   BOLVANE   ");
}

// Through the ticks: the game is entered once however long the finished card
// stays up, and a new game allows the next entry.
TEST(HighScoresInPlay, EnteredOncePerGame) {
    StartProgram();
    rules::SeatPlayers({false, false});
    for (int seat = 0; seat < 2; ++seat) rules::FillCard(game.players[seat], 2);
    Tick(5);
    EXPECT_EQ(game.gameOver, 1);
    int entries = 0;
    for (const HighScoreEntry& entry : game.highScores) entries += entry.score == 2 * 13 * 6;
    EXPECT_EQ(entries, 2);
    NewGame(true);
    Tick(3);
    for (int seat = 0; seat < 2; ++seat) rules::FillCard(game.players[seat], 2);
    Tick(3);
    entries = 0;
    for (const HighScoreEntry& entry : game.highScores) entries += entry.score == 2 * 13 * 6;
    EXPECT_EQ(entries, 4);
    StopProgram();
}

// A computer player's last cell completes an upper bonus; the game ends on the
// next tick, before any frame has evaluated that card again. The table still
// gets the bonus.
TEST(HighScoresInPlay, AComputersLastUpperBonusCounts) {
    StartProgram();
    rules::SeatPlayers({false, true});
    rules::FillCard(game.players[0], 0);
    rules::FillCard(game.players[1], 0);
    PlayerRecord& cpu = game.players[1];
    const int32_t upper[5] = {3, 6, 9, 12, 15};
    for (int category = Aces; category < Sixes; ++category) cpu.score[category][0] = upper[category];
    cpu.score[Sixes][0] = kEmptyCell;
    game.currentPlayer = 1;
    game.turnCount = 78;
    rules::SetDice({6, 6, 6, 1, 2});
    // The computer's final step, as the driver runs it inside a frame.
    game.cpuTurn = 1;
    EvaluateScoreCard(-1);
    CountFaces();
    ChooseCpuCategory(true);
    ASSERT_EQ(cpu.score[Sixes][0], 18);
    ASSERT_EQ(cpu.upperBonus[0], 0);  // not evaluated since
    Tick();
    ASSERT_EQ(game.gameOver, 1);
    EXPECT_EQ(game.highScores[0].score, 63 + 35);
    EXPECT_EQ(Name(game.highScores[0].name), u"CPU 2");
    StopProgram();
}

// The table is saved the moment a game is entered: a restart finds it.
TEST(HighScoresInPlay, AFinishedGamesTableSurvivesARestart) {
    StartProgram();
    rules::SeatPlayers({false});
    rules::FillCard(game.players[0], 4);
    Tick(2);
    ASSERT_EQ(game.gameOver, 1);
    const int32_t total = 4 * 13 * 6;
    ASSERT_EQ(game.highScores[0].score, total);
    StopProgram();
    StartProgram();
    EXPECT_EQ(game.highScores[0].score, total);
    EXPECT_EQ(Name(game.highScores[0].name), u"PLAYER 1");
    EXPECT_EQ(Name(game.highScores[1].name), u"PLAYER");
    ClearHighScores();
    StopProgram();
    StartProgram();
    EXPECT_EQ(Name(game.highScores[2].name), u"   WRITTEN   ");
    StopProgram();
}

}  // namespace
