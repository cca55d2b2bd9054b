/*
 * Checks what NewGame changes and what it leaves alone, and the values a GameState holds before
 * any play. The fixture first puts the shared `game` into a late, untidy state, so a field that
 * NewGame misses still shows its old value. Both NewGame tests then run the same two helpers for
 * the emptied cards and the reset turn state, and add the checks that depend on the argument: true
 * keeps the players, false drops them and asks for new ones.
 */
#include <cstring>

#include "game/game_state.h"
#include "platform/text.h"
#include "tests/harness.h"

namespace {

class NewGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // `game` outlives each test, so it is replaced whole before the fields below are dirtied.
        game = GameState{};
        // A game in progress with three named players, one a computer.
        const char16_t* names[] = {u"ANNA", u"CPU 1", u"BO"};
        for (int i = 0; i < 3; ++i) {
            WideCopy(game.players[i].name, kNameLength, names[i]);
            for (auto& row : game.players[i].score)
                for (int32_t& cell : row) cell = 7;
            for (int32_t& bonus : game.players[i].upperBonus) bonus = 35;
        }
        game.players[1].isComputer = 1;
        game.players[6].score[4][2] = 12;  // a seat not in play still gets cleared
        game.playerCount = 3;
        game.currentPlayer = 2;
        game.rollsLeft = 1;
        game.turnCount = 40;
        game.gameOver = 1;
        game.bonusLatch = game.bonusArmed = game.jokerActive = game.bannerStarted = 1;
        game.lastBonusTurn = 12;
        game.screen = Screen::ScoreBoard;
        game.highScoresEntered = 1;
        game.cpuTurn = 1;
        game.cpuRollsLeft = 2;
        game.cpuDelay = 30;
        // The dice get 0, 1, 2 and so on, so even die 0 differs from the -1 expected after a
        // reset.
        for (int i = 0; i < kDice; ++i) {
            game.dice[i] = i;
            game.held[i] = 1;
        }
        for (int32_t& p : game.potential) p = 9;
        game.options[HoldOn] = 1;
        // A fresh state has -1 for the category, so a 4 that survives shows NewGame did not touch
        // it.
        game.highlightCategory = 4;
        game.highlightColumn = 1;
    }

    // Walks every record, not just the first playerCount, which is how the 12 left in seat 6 would
    // be caught. A failed ASSERT leaves only this helper; the calling test carries on.
    static void ExpectCardsEmptied() {
        for (const PlayerRecord& player : game.players) {
            for (const auto& row : player.score)
                for (int32_t cell : row) ASSERT_EQ(cell, kEmptyCell);
            for (int32_t bonus : player.upperBonus) ASSERT_EQ(bonus, 0);
        }
    }

    static void ExpectGameReset() {
        EXPECT_EQ(game.gameOver, 0);
        EXPECT_EQ(game.currentPlayer, 0);
        EXPECT_EQ(game.rollsLeft, 3);
        EXPECT_EQ(game.undoRollsLeft, 3);
        EXPECT_EQ(game.turnCount, 0);
        EXPECT_EQ(game.bonusLatch + game.bonusArmed + game.jokerActive + game.bannerStarted, 0);
        EXPECT_EQ(game.lastBonusTurn, -1);
        // Only excludes screens, because the right one depends on NewGame's argument; each test
        // checks Players for itself.
        EXPECT_NE(game.screen, Screen::ScoreBoard);
        EXPECT_NE(game.screen, Screen::Options);
        EXPECT_EQ(game.highScoresEntered + game.cpuTurn, 0);
        EXPECT_EQ(game.cpuRollsLeft, 0);
        EXPECT_EQ(game.cpuDelay, 0);
        for (int i = 0; i < kDice; ++i) {
            EXPECT_EQ(game.dice[i], -1);
            EXPECT_EQ(game.held[i], 0);
        }
        for (int32_t p : game.potential) EXPECT_EQ(p, 0);
        // The undo record must match the first player byte for byte, name included, whether that
        // name was kept or cleared.
        EXPECT_EQ(std::memcmp(&game.undoRecord, &game.players[0], sizeof(PlayerRecord)), 0);
        // What a new game leaves alone.
        EXPECT_EQ(game.options[HoldOn], 1);
        EXPECT_EQ(game.highlightCategory, 4);
        EXPECT_EQ(game.highlightColumn, 1);
    }
};

TEST_F(NewGameTest, SamePlayersKeepsNamesFlagsAndCount) {
    NewGame(true);
    ExpectCardsEmptied();
    ExpectGameReset();
    EXPECT_EQ(game.playerCount, 3);
    EXPECT_EQ(WideCompare(game.players[0].name, u"ANNA"), 0);
    EXPECT_EQ(WideCompare(game.players[2].name, u"BO"), 0);
    EXPECT_EQ(game.players[1].isComputer, 1);
    EXPECT_NE(game.screen, Screen::Players);
}

TEST_F(NewGameTest, NewPlayersClearsTheListAndOpensThePlayersScreen) {
    NewGame(false);
    ExpectCardsEmptied();
    ExpectGameReset();
    EXPECT_EQ(game.playerCount, 0);
    EXPECT_EQ(game.screen, Screen::Players);
    EXPECT_EQ(game.cursorRow, 0);
    EXPECT_EQ(game.cursorColumn, 0);
    for (const PlayerRecord& player : game.players) {
        EXPECT_EQ(player.name[0], 0);
        EXPECT_EQ(player.isComputer, 0);
    }
}

TEST(GameStateAtLoad, HoldsTheStartingValues) {
    // A local object rather than `game`, so no earlier test can have altered it.
    const GameState fresh{};
    EXPECT_EQ(fresh.gameOver, 1);
    EXPECT_EQ(fresh.screen, Screen::Title);
    EXPECT_EQ(fresh.rollsLeft, 3);
    EXPECT_EQ(fresh.columnCount, 3);
    EXPECT_EQ(fresh.rollX, -50);
    EXPECT_EQ(fresh.tumbleFrame, 1);
    EXPECT_EQ(fresh.overDieRightX, -50);
    EXPECT_EQ(fresh.overDieLeftX, 400);
    EXPECT_EQ(fresh.lastBonusTurn, -1);
    EXPECT_EQ(fresh.highlightCategory, -1);
    EXPECT_EQ(fresh.pressedKeyColumn, -1);
    const uint8_t defaults[4] = {1, 1, 1, 0};
    EXPECT_EQ(std::memcmp(fresh.options, defaults, 4), 0);
    EXPECT_EQ(fresh.options[StrongPlayers], 0);
}

}  // namespace
