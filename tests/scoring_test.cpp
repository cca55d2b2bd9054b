#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "game/game_state.h"
#include "game/scoring.h"
#include "game/turn.h"
#include "tests/rules_helpers.h"

namespace {

using rules::SetDice;

class Scoring : public ::testing::Test {
protected:
    void SetUp() override {
        game = GameState{};
        rules::SeatPlayers({false, false});
        game.turnCount = 1;
    }
    PlayerRecord& Player(int seat = 0) { return game.players[seat]; }
};

struct PotentialCase {
    std::array<int, 5> pips;
    std::array<int32_t, kCategories> potential;
};

TEST_F(Scoring, PotentialsOfTheDice) {
    const PotentialCase cases[] = {
        //  Ac Tw Th Fo Fi Si 3K 4K FH SS LS Qu Ch
        {{3, 3, 3, 5, 5}, {0, 0, 9, 0, 10, 0, 19, 0, 25, 0, 0, 0, 19}},
        {{2, 2, 2, 2, 2}, {0, 10, 0, 0, 0, 0, 10, 10, 0, 0, 0, 50, 10}},
        {{1, 2, 3, 4, 4}, {1, 2, 3, 8, 0, 0, 0, 0, 0, 30, 0, 0, 14}},
        {{6, 5, 4, 3, 2}, {0, 2, 3, 4, 5, 6, 0, 0, 0, 30, 40, 0, 20}},
        {{6, 6, 1, 6, 6}, {1, 0, 0, 0, 0, 24, 25, 25, 0, 0, 0, 0, 25}},
        {{3, 6, 4, 5, 3}, {0, 0, 6, 4, 5, 6, 0, 0, 0, 30, 0, 0, 21}},
        {{1, 1, 2, 2, 5}, {2, 4, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 11}},
    };
    for (const PotentialCase& c : cases) {
        SetDice({c.pips[0], c.pips[1], c.pips[2], c.pips[3], c.pips[4]});
        EvaluateScoreCard(-1);
        for (int category = 0; category < kCategories; ++category) {
            EXPECT_EQ(game.potential[category], c.potential[category])
                << "category " << category << " of " << c.pips[0] << c.pips[1] << c.pips[2] << c.pips[3] << c.pips[4];
        }
    }
}

TEST_F(Scoring, DiceNotRolledAndTumblingDiceScoreNothing) {
    EvaluateScoreCard(-1);  // NewGame left every die at -1
    for (int32_t p : game.potential) EXPECT_EQ(p, 0);
    SetDice({4, 4, 4, 4, 4});
    game.rolling = 1;
    EvaluateScoreCard(-1);
    for (int32_t p : game.potential) EXPECT_EQ(p, 0);
    EXPECT_EQ(game.bannerFrames, 0);
    for (int c = 0; c < kColumns; ++c) {
        for (int category = 0; category < kCategories; ++category) {
            EXPECT_EQ(cardView.columns[c].cell[category], 0);
            EXPECT_EQ(cardView.columns[c].written[category], 0);
        }
    }
}

TEST_F(Scoring, CountFacesSkipsDiceNotRolled) {
    game.dice[0] = 5;
    game.dice[1] = 5;
    game.dice[2] = 0;
    CountFaces();  // dice 3 and 4 still -1
    EXPECT_EQ(game.faceCounts[5], 2);
    EXPECT_EQ(game.faceCounts[0], 1);
    EXPECT_EQ(game.faceCounts[0] + game.faceCounts[1] + game.faceCounts[2] + game.faceCounts[3] +
                  game.faceCounts[4] + game.faceCounts[5],
              3);
}

TEST_F(Scoring, UpperBonusFrom63) {
    // Column 0 sums to 62, column 1 to exactly 63.
    const int32_t upper0[6] = {2, 6, 12, 12, 15, 15};
    const int32_t upper1[6] = {3, 6, 9, 12, 15, 18};
    for (int category = Aces; category <= Sixes; ++category) {
        Player().score[category][0] = upper0[category];
        Player().score[category][1] = upper1[category];
    }
    SetDice({1, 1, 2, 3, 5});
    EvaluateScoreCard(-1);
    EXPECT_EQ(Player().upperBonus[0], 0);
    EXPECT_EQ(Player().upperBonus[1], 35);
    EXPECT_EQ(cardView.columns[0].upperBonus, 0);
    EXPECT_EQ(cardView.columns[1].upperBonus, 35);
    EXPECT_EQ(cardView.columns[0].upperTotal, 62);
    EXPECT_EQ(cardView.columns[1].upperTotal, 98);
    EXPECT_EQ(cardView.grandTotal, 62 + 2 * 98);
}

// 13 cells summing to 100 with an upper bonus: 135 in column 0, 405 in column 2.
TEST_F(Scoring, GrandTotalWeighsTheColumns) {
    const int32_t cells[kCategories] = {3, 6, 9, 12, 15, 18, 10, 0, 0, 0, 0, 0, 27};
    for (int column : {0, 2}) {
        rules::FillCard(Player(), kEmptyCell);
        for (int category = 0; category < kCategories; ++category) Player().score[category][column] = cells[category];
        SetDice({1, 2, 2, 4, 6});
        EvaluateScoreCard(-1);
        const int32_t expected = column == 0 ? 135 : 405;
        EXPECT_EQ(cardView.grandTotal, expected);
        EXPECT_EQ(GrandTotal(Player()), expected);
        EXPECT_EQ(cardView.columns[column].subTotal, 135);
        EXPECT_EQ(cardView.columns[column].lowerTotal, 37);
        EXPECT_EQ(cardView.columns[column].cell[Chance], 27);
        EXPECT_EQ(cardView.columns[column].written[Chance], 1);
        // Empty cells show the potential, in red, and count 0.
        const int other = column == 0 ? 1 : 0;
        EXPECT_EQ(cardView.columns[other].cell[Chance], 15);
        EXPECT_EQ(cardView.columns[other].written[Chance], 0);
        EXPECT_EQ(cardView.columns[other].subTotal, 0);
    }
}

TEST_F(Scoring, AnEmptyCardTotalsNothing) {
    SetDice({6, 6, 6, 6, 6});
    EvaluateScoreCard(-1);
    EXPECT_EQ(cardView.grandTotal, 0);
    for (int c = 0; c < kColumns; ++c) EXPECT_EQ(Player().upperBonus[c], 0);
    EXPECT_EQ(GrandTotal(Player()), 0);
}

// The table's bonus is taken from the cells, also while the stored upper bonus
// has not caught up with the last scoring yet.
TEST_F(Scoring, GrandTotalDoesNotWaitForAnEvaluation) {
    const int32_t upper[6] = {3, 6, 9, 12, 15, 18};
    for (int category = Aces; category <= Sixes; ++category) Player().score[category][1] = upper[category];
    Player().upperBonus[1] = 0;
    EXPECT_EQ(GrandTotal(Player()), 2 * (63 + 35));
}

class QuintaroRules : public Scoring {
protected:
    void SetUp() override {
        Scoring::SetUp();
        for (int c = 0; c < kColumns; ++c) Player().score[Quintaro][c] = 50;
        game.bonusArmed = 1;  // as the end of every roll leaves it
        SetDice({4, 4, 4, 4, 4});
    }
    // A person's tap: the potential the last frame showed, then the evaluation.
    void Tap(int category, int column) {
        EvaluateScoreCard(-1);
        ScoreCell(category, column);
    }
};

TEST_F(QuintaroRules, LaterQuintaroAddsTheBonusToTheScoredColumn) {
    game.bonusLatch = 1;
    Tap(Fours, 1);
    EXPECT_EQ(Player().score[Fours][1], 20);
    EXPECT_EQ(Player().score[Quintaro][1], 150);
    EXPECT_EQ(Player().score[Quintaro][0], 50);
    EXPECT_EQ(game.bonusArmed, 0);
    EXPECT_EQ(game.lastBonusTurn, game.turnCount);
    // The grown cell already shows in the pass that added it, weighted by x2.
    EXPECT_EQ(cardView.columns[1].cell[Quintaro], 150);
    EXPECT_EQ(cardView.grandTotal, 50 + 2 * 170 + 3 * 50);
    // The frame's refresh adds nothing more.
    EvaluateScoreCard(-1);
    EXPECT_EQ(Player().score[Quintaro][1], 150);
}

TEST_F(QuintaroRules, NoBonusWithoutTheLatchOnTheFrameRefreshOrTwiceInATurn) {
    Tap(Fours, 1);  // latch 0: no bonus, but the latch is set now
    EXPECT_EQ(Player().score[Quintaro][1], 50);
    EXPECT_EQ(game.bonusLatch, 1);

    game.players[0].score[Fours][1] = kEmptyCell;
    game.bonusArmed = 1;
    EvaluateScoreCard(-1);
    EvaluateScoreCard(-1);
    EXPECT_EQ(Player().score[Quintaro][1], 50);

    game.lastBonusTurn = game.turnCount;  // a bonus was given in this turn already
    Tap(Fours, 1);
    EXPECT_EQ(Player().score[Quintaro][1], 50);
}

TEST_F(QuintaroRules, FillingTheThirdQuintaroCellSetsTheLatchButEarnsNoBonus) {
    Player().score[Quintaro][2] = kEmptyCell;
    Tap(Quintaro, 2);
    EXPECT_EQ(Player().score[Quintaro][2], 50);
    EXPECT_EQ(game.bonusLatch, 1);
    for (int c = 0; c < kColumns; ++c) EXPECT_EQ(Player().score[Quintaro][c], 50);
}

TEST_F(QuintaroRules, ASecondPlayerCompletingThreeQuintarosGetsTheBonusAtOnce) {
    game.bonusLatch = 1;  // set by the first player earlier in the game
    Player().score[Quintaro][0] = kEmptyCell;
    Tap(Quintaro, 0);
    EXPECT_EQ(Player().score[Quintaro][0], 150);
}

TEST_F(QuintaroRules, AScratchedQuintaroCellStopsBonusAndJoker) {
    game.bonusLatch = 1;
    Player().score[Quintaro][0] = 0;
    Player().score[Fours][0] = 12;
    EvaluateScoreCard(-1);
    EXPECT_EQ(game.potential[FullHouse], 0);
    EXPECT_EQ(game.jokerActive, 0);
    Tap(Fours, 1);
    EXPECT_EQ(Player().score[Quintaro][1], 50);
}

// The face's upper cell is filled only in column 2: columns 0 and 1 show no
// joker values, column 2 shows them, and a tap after the pass writes them.
TEST_F(QuintaroRules, JokerAppliesFromTheColumnWhereItIsFound) {
    Player().score[Fours][2] = 16;
    EvaluateScoreCard(-1);
    for (int c : {0, 1}) {
        EXPECT_EQ(cardView.columns[c].cell[FullHouse], 0);
        EXPECT_EQ(cardView.columns[c].cell[SmallStraight], 0);
        EXPECT_EQ(cardView.columns[c].cell[LargeStraight], 0);
    }
    EXPECT_EQ(cardView.columns[2].cell[FullHouse], 25);
    EXPECT_EQ(cardView.columns[2].cell[SmallStraight], 30);
    EXPECT_EQ(cardView.columns[2].cell[LargeStraight], 40);
    EXPECT_EQ(game.jokerActive, 1);
    ScoreCell(FullHouse, 0);
    EXPECT_EQ(Player().score[FullHouse][0], 25);
}

TEST_F(QuintaroRules, BannerStartsOncePerRoll) {
    EvaluateScoreCard(-1);
    EXPECT_EQ(game.bannerFrames, 75);
    EXPECT_EQ(game.bannerStarted, 1);
    game.bannerFrames = 10;
    EvaluateScoreCard(-1);
    EXPECT_EQ(game.bannerFrames, 10);
}

}  // namespace
