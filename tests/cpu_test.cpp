/*
 * Checks the computer player's two decisions, scoring a cell and choosing dice to hold, on
 * hand-set dice and cards. Each test prepares the shared game state, calls Roll to refresh what
 * depends on the dice, fixes the random draws if the outcome hangs on them, then asks for one
 * decision. Scoring is asked with false while computer rolls remain, when only a strong roll is
 * taken, and with true once none are left, when some cell gets written.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "cpu/cpu_player.h"
#include "game/game_state.h"
#include "game/scoring.h"
#include "game/turn.h"
#include "platform/clock.h"
#include "platform/headless.h"
#include "sound/effects.h"
#include "tests/rules_helpers.h"

namespace {

using rules::SetDice;

// Seeds the generator so that its next draws succeed or fail as listed (a
// draw succeeds when the number modulo 5 is 2). Further draws are unknown.
void SeedForDraws(std::initializer_list<bool> draws) {
    // Seeds are tried in order from 1, so a given list leads to the same seed on every run. Call
    // this right before the decision under test, since any draw in between would shift the list.
    for (uint32_t seed = 1; seed < 10000000; ++seed) {
        SeedRandom(seed);
        bool match = true;
        for (bool success : draws) {
            if ((Random() % 5 == 2) != success) {
                match = false;
                break;
            }
        }
        if (match) {
            // The check itself used up the draws, so the seed is set again to replay them from the
            // first.
            SeedRandom(seed);
            return;
        }
    }
    // FAIL returns from this helper only; the calling test carries on with the generator at the
    // last seed tried.
    FAIL() << "no seed gives these draws";
}

// Holds seat 0's card and the shared game in a known mid-turn state. Tests of the final choice set
// cpuRollsLeft to 0 themselves.
class Cpu : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessStart();
        // The game is global, so it is reset before seating; the other order would wipe the seats.
        game = GameState{};
        rules::SeatPlayers({true, true});
        // A computer turn in its decision step.
        game.cpuTurn = 1;
        game.cpuRollsLeft = 2;
        game.rollsLeft = 1;
        game.turnCount = 3;
    }
    PlayerRecord& Card() { return game.players[0]; }
    // What the driver does before asking: refresh potentials and counts.
    void Roll(std::initializer_list<int> pips) {
        // Dice come first because the potentials and face counts are worked out from them. The
        // wanted flags, cpuHoldsChosen and cpuRollsLeft are not reset here, so a test may set them
        // before or after and a second Roll keeps the plan.
        SetDice(pips);
        EvaluateScoreCard(-1);
        CountFaces();
        HeadlessClearSoundsPlayed();
        for (uint8_t& h : game.held) h = 0;
    }
    // Fills all three columns of each category. The value mostly just marks the cells as taken and
    // need not be a possible score.
    void Fill(std::initializer_list<int> categories, int value = 1) {
        for (int category : categories) {
            for (int c = 0; c < kColumns; ++c) Card().score[category][c] = value;
        }
    }
    std::vector<int> Held() { return {game.held[0], game.held[1], game.held[2], game.held[3], game.held[4]}; }
    // Lists categories in ascending order, so expected lists must follow card order too.
    std::vector<int> Wanted() {
        std::vector<int> wanted;
        for (int category = 0; category < kCategories; ++category) {
            if (game.cpuWanted[category]) wanted.push_back(category);
        }
        return wanted;
    }
    // Compares the whole sound list, so exactly one sound may have played since the last Roll.
    // rollsLeft must have gone from the fixture's 1 back to 3 for the next player.
    void ExpectTurnEnded(int sound) {
        EXPECT_EQ(game.cpuTurn, 0);
        EXPECT_EQ(game.cpuRollsLeft, 0);
        EXPECT_EQ(game.cpuScored, 1);
        EXPECT_EQ(game.rollsLeft, 3);
        EXPECT_EQ(HeadlessSoundsPlayed(), std::vector<int>{sound});
    }
};

// The highlighted category counts from 1 and the column from 0, so Quintaro (11) in x3 shows as 12
// and 2.
TEST_F(Cpu, FiveOfAKindTakesTheX3QuintaroAtOnce) {
    Roll({3, 3, 3, 3, 3});
    ChooseCpuCategory(false);
    EXPECT_EQ(Card().score[Quintaro][2], 50);
    EXPECT_EQ(Card().score[Quintaro][1], kEmptyCell);
    EXPECT_EQ(game.highlightCategory, 12);
    EXPECT_EQ(game.highlightColumn, 2);
    ExpectTurnEnded(ScoreSound);
}

// Every cell that five twos could score in is taken, leaving a zero in x3 Sixes. This path still
// plays ScoreSound, unlike the last resort's ScratchSound.
TEST_F(Cpu, FiveOfAKindWithNoRoomScratchesTheHighestUpperCell) {
    Fill({Quintaro}, 0);
    Fill({Twos, FourOfAKind, ThreeOfAKind, Chance}, 10);
    Roll({2, 2, 2, 2, 2});
    ChooseCpuCategory(false);
    EXPECT_EQ(Card().score[Sixes][2], 0);
    EXPECT_EQ(game.highlightCategory, 6);
    ExpectTurnEnded(ScoreSound);
}

TEST_F(Cpu, FullHouseGoesToTheHighestEmptyColumn) {
    Card().score[FullHouse][2] = 25;
    Roll({4, 1, 4, 1, 4});
    ChooseCpuCategory(false);
    EXPECT_EQ(Card().score[FullHouse][1], 25);
    EXPECT_EQ(Card().score[FullHouse][0], kEmptyCell);
    ExpectTurnEnded(ScoreSound);
}

// The card is copied after Roll and compared byte for byte, so a write to any cell would show.
TEST_F(Cpu, AnOrdinaryRollIsNotScoredEarly) {
    Roll({1, 3, 4, 6, 6});
    const PlayerRecord before = Card();
    ChooseCpuCategory(false);
    EXPECT_EQ(std::memcmp(&before, &Card(), sizeof before), 0);
    EXPECT_EQ(game.cpuTurn, 1);
    EXPECT_EQ(game.cpuRollsLeft, 2);
    EXPECT_EQ(game.cpuScored, 0);
    EXPECT_TRUE(HeadlessSoundsPlayed().empty());
}

// Nothing better on the dice: Chance, x3 for 20 or more, x1 for 19 or less.
TEST_F(Cpu, ChanceGoesByValue) {
    game.cpuRollsLeft = 0;
    Roll({1, 3, 4, 6, 6});
    ChooseCpuCategory(true);
    EXPECT_EQ(Card().score[Chance][2], 20);
    ExpectTurnEnded(ScoreSound);

    // Emptying the card removes the 20 just written in x3 Chance, which would fail the last check.
    // cpuRollsLeft is already 0 from the turn that ended.
    rules::FillCard(Card(), kEmptyCell);
    Roll({1, 2, 4, 6, 6});
    ChooseCpuCategory(true);
    EXPECT_EQ(Card().score[Chance][0], 19);
    EXPECT_EQ(Card().score[Chance][2], kEmptyCell);
}

TEST_F(Cpu, WithoutChanceAPairGoesToItsUpperCellLowFirst) {
    Fill({Chance});
    Roll({1, 2, 4, 4, 6});
    game.cpuRollsLeft = 0;
    ChooseCpuCategory(true);
    EXPECT_EQ(Card().score[Fours][0], 8);
    EXPECT_EQ(game.highlightCategory, 4);
    EXPECT_EQ(game.highlightColumn, 0);
    ExpectTurnEnded(ScoreSound);
}

// With no pair on the dice and x1 Aces to Threes taken, Fours is the lowest open x1 upper cell,
// yet Quintaro is given up first.
TEST_F(Cpu, TheLastResortScratchesQuintaroBeforeFours) {
    Fill({Chance});
    Card().score[Aces][0] = Card().score[Twos][0] = Card().score[Threes][0] = 3;
    Roll({1, 2, 3, 5, 6});
    game.cpuRollsLeft = 0;
    ChooseCpuCategory(true);
    EXPECT_EQ(Card().score[Quintaro][0], 0);
    EXPECT_EQ(Card().score[Fours][0], kEmptyCell);
    ExpectTurnEnded(ScratchSound);
}

// The of-a-kind gate: its first draw opens it when 3 of a kind is wanted.
TEST_F(Cpu, TheOfAKindGateOpensOnItsFirstDraw) {
    Roll({5, 5, 1, 5, 2});
    game.cpuWanted[ThreeOfAKind] = 1;
    game.cpuRollsLeft = 0;
    SeedForDraws({true});
    ChooseCpuCategory(true);
    EXPECT_EQ(Card().score[ThreeOfAKind][0], 18);  // 19 or less: low-first
    ExpectTurnEnded(ScoreSound);
}

// Without the wanted flag the gate stays shut; the upper gate's first draw
// opens it and three fives take the x3 Fives cell.
TEST_F(Cpu, TheUpperGateTakesThreeAlikeHighFirst) {
    // The upper cell counts only the fives, 15, where 3 of a kind would have counted all dice, 18.
    Roll({5, 5, 1, 5, 2});
    game.cpuRollsLeft = 0;
    SeedForDraws({true, false, true});
    ChooseCpuCategory(true);
    EXPECT_EQ(Card().score[Fives][2], 15);
    EXPECT_EQ(Card().score[ThreeOfAKind][0], kEmptyCell);
    ExpectTurnEnded(ScoreSound);
}

// Three dice are held but HoldSound is expected once, for the decision rather than for each die.
TEST_F(Cpu, ALowRunIsHeldForTheStraights) {
    game.cpuHoldsChosen = 0;
    Roll({1, 2, 3, 5, 6});
    ChooseCpuHolds();
    EXPECT_EQ(Held(), (std::vector<int>{1, 1, 1, 0, 0}));
    EXPECT_EQ(Wanted(), (std::vector<int>{SmallStraight, LargeStraight}));
    EXPECT_EQ(game.cpuHoldsChosen, 1);
    EXPECT_EQ(HeadlessSoundsPlayed(), std::vector<int>{HoldSound});
}

TEST_F(Cpu, StraightsHoldTheLeftmostDieOfEachValue) {
    Roll({4, 4, 3, 5, 2});
    game.cpuWanted[SmallStraight] = 1;
    game.cpuHoldsChosen = 1;
    ChooseCpuHolds();
    EXPECT_EQ(Held(), (std::vector<int>{1, 0, 1, 1, 1}));  // one each of 2, 3, 4, 5
    Roll({6, 4, 3, 4, 5});
    ChooseCpuHolds();
    EXPECT_EQ(Held(), (std::vector<int>{1, 1, 1, 0, 1}));  // one each of 3, 4, 5, 6
}

TEST_F(Cpu, ThreeAlikeAreHeldAndCommitTheOfAKindPlan) {
    Roll({1, 2, 1, 2, 1});
    game.cpuHoldsChosen = 1;
    game.cpuWanted[ThreeOfAKind] = game.cpuWanted[FourOfAKind] = 1;
    SeedForDraws({true});
    ChooseCpuHolds();
    EXPECT_EQ(Held(), (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(Wanted(), (std::vector<int>{ThreeOfAKind, FourOfAKind}));
}

TEST_F(Cpu, NoMostShownValueFallsBackToQuintaroOnDieOne) {
    Roll({2, 5, 1, 6, 3});
    game.cpuHoldsChosen = 1;
    game.cpuWanted[ThreeOfAKind] = game.cpuWanted[FourOfAKind] = 1;
    ChooseCpuHolds();
    EXPECT_EQ(Held(), (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(Wanted(), std::vector<int>{Quintaro});
    // With every Quintaro cell filled no die is held.
    Fill({Quintaro}, 50);
    // The same dice are asked about again without Roll, so the holds and wanted flags left by the
    // first call are put back by hand.
    for (uint8_t& h : game.held) h = 0;
    game.cpuWanted[Quintaro] = 0;
    game.cpuWanted[ThreeOfAKind] = game.cpuWanted[FourOfAKind] = 1;
    ChooseCpuHolds();
    EXPECT_EQ(Held(), (std::vector<int>{0, 0, 0, 0, 0}));
}

// Every wanted category comes from the every-empty-category rule; Sixes opens
// on its draw with no six on the dice, so nothing is held at all.
TEST_F(Cpu, AValueRuleOpenedByItsDrawMayHoldNothing) {
    // Seven of the thirteen categories are filled, so the six still empty are the ones expected as
    // wanted. The straights are among the filled, which keeps the run 1 to 4 from being held.
    Fill({Aces, Twos, Threes, Fours, Fives, SmallStraight, LargeStraight});
    Roll({1, 1, 2, 3, 4});
    game.cpuHoldsChosen = 0;
    // 3 of a kind, 4 of a kind, Full house fail; Sixes succeeds.
    SeedForDraws({false, false, false, true});
    ChooseCpuHolds();
    EXPECT_EQ(Wanted(), (std::vector<int>{Sixes, ThreeOfAKind, FourOfAKind, FullHouse, Quintaro, Chance}));
    // Even with no die held the sound plays, while cpuHoldsChosen stays 0.
    EXPECT_EQ(Held(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(game.cpuHoldsChosen, 0);
    EXPECT_EQ(HeadlessSoundsPlayed(), std::vector<int>{HoldSound});
}

TEST_F(Cpu, AFullHousePlanHoldsThePairThenTheThree) {
    Roll({3, 6, 3, 6, 1});
    game.cpuHoldsChosen = 1;
    game.cpuWanted[FullHouse] = 1;
    SeedForDraws({true});
    ChooseCpuHolds();
    EXPECT_EQ(Held(), (std::vector<int>{0, 1, 0, 1, 0}));  // the higher pair; no three alike
    Roll({3, 3, 5, 3, 1});
    // The flag and the draw are set up afresh, so the second decision does not depend on what the
    // first one left behind.
    game.cpuWanted[FullHouse] = 1;
    SeedForDraws({true});
    ChooseCpuHolds();
    EXPECT_EQ(Held(), (std::vector<int>{1, 1, 0, 1, 0}));
    EXPECT_EQ(Wanted(), std::vector<int>{FullHouse});
}

TEST_F(Cpu, ClearCpuWantedClearsEveryFlag) {
    for (int32_t& wanted : game.cpuWanted) wanted = 1;
    ClearCpuWanted();
    EXPECT_TRUE(Wanted().empty());
}

}  // namespace
