// The strong computer player: the single-column values it is built on, its
// choices in plain positions and where it parts from the ladder, the rules it
// scores by, its hints, and seeded games with it replaying exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "cpu/column_values.h"
#include "cpu/cpu_player.h"
#include "cpu/strong_player.h"
#include "game/game_state.h"
#include "game/scoring.h"
#include "game/turn.h"
#include "platform/clock.h"
#include "platform/headless.h"
#include "tests/rules_helpers.h"

namespace {

using rules::SetDice;

// The best mean of the single-column game played perfectly, with the upper
// bonus of 35 at 63 and 50 for five of a kind, without later bonus or joker.
constexpr double kBestSingleColumnMean = 245.8708;

TEST(ColumnValues, TheTableReproducesTheBestSingleColumnMeanAndIsTheOneBuiltIn) {
    const std::vector<double> solved = column_values::Solve();
    ASSERT_EQ(solved.size(), static_cast<size_t>(column_values::kFilledSets * column_values::kUpperSums));
    EXPECT_NEAR(solved[0], kBestSingleColumnMean, 0.00005);
    // The figures linked in are these, as floats: a stale build shows here.
    ASSERT_EQ(column_values::TableBytes(), solved.size() * sizeof(float));
    size_t differing = 0;
    for (size_t i = 0; i < solved.size(); ++i) differing += bolvane_column_table[i] != static_cast<float>(solved[i]);
    EXPECT_EQ(differing, 0u);
    // A full column is worth nothing more; one short of the bonus with only
    // Sixes left to fill needs at least one six.
    EXPECT_EQ(column_values::Value(column_values::kFilledSets - 1, 63), 0.0);
    const int allButSixes = (column_values::kFilledSets - 1) & ~(1 << Sixes);
    EXPECT_NEAR(column_values::Value(allButSixes, 62) - column_values::Value(allButSixes, 0),
                kUpperBonus * (1 - std::pow(5.0 / 6.0, 15)), 0.0001);
}

class Strong : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessStart();
        game = GameState{};
        rules::SeatPlayers({true, false});
    }
    PlayerRecord& Card() { return game.players[0]; }
    void Fill(std::initializer_list<int> categories, std::initializer_list<int> columns, int value) {
        for (int category : categories) {
            for (int column : columns) Card().score[category][column] = value;
        }
    }
    StrongMove Best(std::initializer_list<int> pips, int rollsLeft, bool personRules = false) {
        SetDice(pips);
        return StrongBestMove(Card(), game.dice, rollsLeft, personRules);
    }
};

struct PlainCase {
    const char* name;
    std::vector<int> pips;
    int rollsLeft;
    bool scoreNow;
    int category, column;  // when scoring now
    std::vector<int> held; // when rolling again
};

TEST_F(Strong, PlainPositionsOnAnEmptyCard) {
    const PlainCase cases[] = {
        {"large straight on the last roll", {2, 3, 4, 5, 6}, 0, true, LargeStraight, 2, {}},
        {"five of a kind on the first roll", {4, 4, 4, 4, 4}, 2, true, Quintaro, 2, {}},
        {"five of a kind on the last roll", {1, 1, 1, 1, 1}, 0, true, Quintaro, 2, {}},
        {"three sixes on the first roll", {6, 2, 6, 3, 6}, 2, false, 0, 0, {1, 0, 1, 0, 1}},
        {"an open-ended four to a large straight", {2, 3, 4, 5, 5}, 2, false, 0, 0, {1, 1, 1, 1, 0}},
    };
    for (const PlainCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetDice({c.pips[0], c.pips[1], c.pips[2], c.pips[3], c.pips[4]});
        const StrongMove move = StrongBestMove(Card(), game.dice, c.rollsLeft, false);
        EXPECT_EQ(move.scoreNow, c.scoreNow);
        if (c.scoreNow) {
            EXPECT_EQ(move.category, c.category);
            EXPECT_EQ(move.column, c.column);
        } else {
            EXPECT_EQ(std::vector<int>(move.held, move.held + kDice), c.held);
        }
    }
}

// With only one column left the search plays the single-column game, and the
// table says what a turn there is worth: so the expected gain of a whole turn,
// over every first roll with its chance, is zero. Any fault in the search's
// keeps, rolls or cell values shows here.
TEST_F(Strong, AWholeTurnInTheLastColumnGainsWhatTheTableSays) {
    struct Case {
        const char* name;
        std::vector<int> filled;  // in the last column left
        int value;
    };
    const Case cases[] = {
        {"the x1 column empty", {}, 0},
        {"halfway with the upper bonus in reach", {Aces, Twos, Fours, ThreeOfAKind, SmallStraight, Chance}, 8},
        {"only Sixes and Quintaro left", {Aces, Twos, Threes, Fours, Fives, ThreeOfAKind, FourOfAKind, FullHouse,
                                          SmallStraight, LargeStraight, Chance}, 10},
    };
    for (int column = 0; column < kColumns; ++column) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(column);
            rules::FillCard(Card(), 0);
            for (int category = 0; category < kCategories; ++category) Card().score[category][column] = kEmptyCell;
            for (int category : c.filled) Card().score[category][column] = c.value;
            double expected = 0;
            for (int a = 0; a < 6; ++a)
                for (int b = 0; b < 6; ++b)
                    for (int d = 0; d < 6; ++d)
                        for (int e = 0; e < 6; ++e)
                            for (int f = 0; f < 6; ++f) {
                                const int32_t dice[kDice] = {a, b, d, e, f};
                                const StrongMove move = StrongBestMove(Card(), dice, 2, false);
                                expected += std::max(move.scoreValue, move.rollValue);
                            }
            EXPECT_NEAR(expected / 7776.0, 0.0, 0.001 * (column + 1));
        }
    }
}

TEST_F(Strong, ALargeStraightGoesToTheOnlyEmptyLargeStraightCellThatCountsThreeTimes) {
    Fill({LargeStraight}, {0, 1}, 40);
    const StrongMove move = Best({5, 1, 4, 2, 3}, 0);
    EXPECT_EQ(move.category, LargeStraight);
    EXPECT_EQ(move.column, 2);
}

TEST_F(Strong, ThreeSixesAreHeldWhileSixesAreEmptyInEveryColumn) {
    // Everything else of the upper section is filled, so the sixes matter most.
    Fill({Aces, Twos, Threes, Fours, Fives}, {0, 1, 2}, 0);
    const StrongMove move = Best({6, 6, 1, 6, 5}, 2);
    EXPECT_FALSE(move.scoreNow);
    EXPECT_EQ(std::vector<int>(move.held, move.held + kDice), (std::vector<int>{1, 1, 0, 1, 0}));
}

TEST_F(Strong, NothingEmptyNothingToChoose) {
    rules::FillCard(Card(), 5);
    const StrongMove move = Best({1, 2, 3, 4, 5}, 2);
    EXPECT_EQ(move.category, -1);
}

// The ladder's choice after the last roll, from the same position.
void LadderFinalChoice(int* category, int* column) {
    EvaluateScoreCard(-1);
    CountFaces();
    game.cpuTurn = 1;
    game.cpuRollsLeft = 0;
    const PlayerRecord before = game.players[game.currentPlayer];
    // The ladder's one-in-five draws decide some of its choices: this seed makes
    // draws 2, 9, 14, 18 and 19 of the first twenty succeed, the draws the cases
    // below were written for.
    SeedRandom(46891);
    ChooseCpuCategory(true);
    *category = *column = -1;
    for (int k = 0; k < kCategories; ++k) {
        for (int c = 0; c < kColumns; ++c) {
            if (game.players[game.currentPlayer].score[k][c] != before.score[k][c]) {
                *category = k;
                *column = c;
            }
        }
    }
    game.players[game.currentPlayer] = before;
}

TEST_F(Strong, WhereTheLadderAndTheEngineDiffer) {
    struct Case {
        const char* name;
        std::vector<int> pips;
        int ladderCategory, ladderColumn;
        int strongCategory, strongColumn;
    };
    // Early in the game on an empty card, after the last roll.
    const Case cases[] = {
        // The ladder spends Chance on a poor roll; the engine keeps it for later.
        {"a poor roll", {1, 1, 2, 2, 4}, Chance, 0, Aces, 0},
        // Four sixes: the ladder takes 4 of a kind, the engine 24 towards the x3 column's upper bonus.
        {"four sixes", {6, 6, 6, 6, 1}, FourOfAKind, 2, Sixes, 2},
        // Three threes and a small straight are no better than their cells' usual
        // take: the engine keeps the x3 cells for a better roll.
        {"three threes", {3, 3, 3, 5, 6}, Threes, 2, Threes, 0},
        {"a small straight", {1, 2, 3, 4, 6}, SmallStraight, 2, SmallStraight, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDice({c.pips[0], c.pips[1], c.pips[2], c.pips[3], c.pips[4]});
        int category, column;
        LadderFinalChoice(&category, &column);
        EXPECT_EQ(category, c.ladderCategory);
        EXPECT_EQ(column, c.ladderColumn);
        const StrongMove move = StrongBestMove(Card(), game.dice, 0, false);
        EXPECT_EQ(move.category, c.strongCategory);
        EXPECT_EQ(move.column, c.strongColumn);
    }
}

TEST_F(Strong, TheComputerWritesThePotentialSoAJokerPays) {
    // All three Quintaro cells hold one and Fours are filled: five fours take
    // the joker values for the straights and the full house.
    Fill({Quintaro}, {0, 1, 2}, 50);
    Fill({Fours}, {0, 1, 2}, 12);
    game.cpuTurn = 1;
    game.cpuRollsLeft = 0;
    game.rollsLeft = 0;
    game.bonusArmed = 1;
    SetDice({4, 4, 4, 4, 4});
    EvaluateScoreCard(-1);
    CountFaces();
    const StrongMove move = StrongBestMove(Card(), game.dice, 0, false);
    ASSERT_EQ(move.category, LargeStraight);
    ChooseStrongCategory(true);
    EXPECT_EQ(Card().score[LargeStraight][move.column], 40);
    EXPECT_EQ(game.highlightCategory, LargeStraight + 1);
    EXPECT_EQ(game.highlightColumn, move.column);
    EXPECT_EQ(game.cpuTurn, 0);
    EXPECT_EQ(game.cpuScored, 1);
    EXPECT_EQ(game.rollsLeft, kRollsPerTurn);
}

TEST_F(Strong, APersonsFiveOfAKindIsValuedWithTheLaterQuintaroBonus) {
    // One empty cell left, so both rules must choose it: the bonus lands in
    // that column's Quintaro cell, times its multiplier.
    for (int column = 0; column < kColumns; ++column) {
        SCOPED_TRACE(column);
        rules::FillCard(Card(), 50);
        Card().score[Chance][column] = kEmptyCell;
        game.bonusLatch = 1;
        const StrongMove person = Best({3, 3, 3, 3, 3}, 0, true);
        const StrongMove computer = Best({3, 3, 3, 3, 3}, 0, false);
        EXPECT_EQ(person.category, Chance);
        EXPECT_NEAR(person.scoreValue - computer.scoreValue, (column + 1) * kQuintaroBonus, 1e-9);
        // Without the latch nothing is paid yet.
        game.bonusLatch = 0;
        EXPECT_NEAR(Best({3, 3, 3, 3, 3}, 0, true).scoreValue, computer.scoreValue, 1e-9);
    }
}

TEST_F(Strong, TheComputerHoldsAndScoresThroughTheGamesFields) {
    game.cpuTurn = 1;
    game.cpuRollsLeft = 2;
    game.rollsLeft = 2;
    SetDice({6, 2, 6, 3, 6});
    EvaluateScoreCard(-1);
    CountFaces();
    ChooseStrongCategory(false);  // three sixes early: no scoring yet
    EXPECT_EQ(game.cpuTurn, 1);
    EXPECT_EQ(game.cpuScored, 0);
    ChooseStrongHolds();
    EXPECT_EQ(std::vector<int>(game.held, game.held + kDice), (std::vector<int>{1, 0, 1, 0, 1}));
    // Five of a kind before the last roll is scored at once.
    SetDice({6, 6, 6, 6, 6});
    EvaluateScoreCard(-1);
    ChooseStrongCategory(false);
    EXPECT_EQ(Card().score[Quintaro][2], 50);
    EXPECT_EQ(game.cpuTurn, 0);
    EXPECT_EQ(game.cpuScored, 1);
}

TEST_F(Strong, HintsAdviseThePersonAndChangeNothing) {
    game.currentPlayer = 1;  // the person
    game.rollsLeft = 2;
    game.turnCount = 2;
    SetDice({6, 2, 6, 3, 6});
    EvaluateScoreCard(-1);
    const GameState before = game;
    uint8_t held[kDice] = {};
    ASSERT_TRUE(StrongHintHolds(held));
    EXPECT_EQ(std::vector<int>(held, held + kDice), (std::vector<int>{1, 0, 1, 0, 1}));
    int category = -1, column = -1;
    ASSERT_TRUE(StrongHintCell(&category, &column));
    EXPECT_EQ(category, Sixes);
    EXPECT_EQ(std::memcmp(&before, &game, sizeof game), 0);

    // Five of a kind: score it now, no holds to show.
    SetDice({2, 2, 2, 2, 2});
    EXPECT_FALSE(StrongHintHolds(held));
    ASSERT_TRUE(StrongHintCell(&category, &column));
    EXPECT_EQ(category, Quintaro);
    // Before the turn's first roll and while the dice roll there is nothing to advise.
    game.rollsLeft = kRollsPerTurn;
    EXPECT_FALSE(StrongHintHolds(held));
    EXPECT_FALSE(StrongHintCell(&category, &column));
    game.rollsLeft = 1;
    game.rolling = 1;
    EXPECT_FALSE(StrongHintCell(&category, &column));
}

// A game of two strong computers from a seed, played turn step by turn step
// through the real rolling and scoring (the waits left out): every card as it ends.
std::vector<PlayerRecord> PlaySeededGame(uint64_t seed) {
    HeadlessStart();
    game = GameState{};
    game.options[ShowAnimation] = 0;
    game.options[PlaySound] = 0;
    rules::SeatPlayers({true, true});
    SeedRandom(seed);
    auto full = [](const PlayerRecord& p) {
        for (const auto& row : p.score) {
            for (int32_t cell : row) {
                if (cell == kEmptyCell) return false;
            }
        }
        return true;
    };
    for (int step = 0; step < 100000 && !full(game.players[1]); ++step) {
        HeadlessAdvanceClock(40);
        EvaluateScoreCard(-1);
        FinishRollFrame();
        if (game.cpuTurn && !game.rolling) {
            if (game.cpuRollsLeft == 0 && !game.cpuScored) {
                EvaluateScoreCard(-1);
                ChooseStrongCategory(true);
            } else if (game.cpuRollsLeft > 0 && game.cpuPhase == 0) {
                game.cpuPhase = 1;
                --game.cpuRollsLeft;
                RollDice();
            } else if (game.cpuRollsLeft > 0) {
                EvaluateScoreCard(-1);
                ChooseStrongCategory(false);
                for (uint8_t& h : game.held) h = 0;
                if (game.cpuRollsLeft > 0) ChooseStrongHolds();
                game.cpuPhase = 0;
            }
        }
        if (game.rollsLeft == kRollsPerTurn) ArmComputerTurn();
    }
    return {game.players[0], game.players[1]};
}

TEST(StrongGame, ASeededGameReplaysIdentically) {
    const std::vector<PlayerRecord> first = PlaySeededGame(12345);
    const std::vector<PlayerRecord> again = PlaySeededGame(12345);
    const std::vector<PlayerRecord> other = PlaySeededGame(54321);
    for (int seat = 0; seat < 2; ++seat) {
        SCOPED_TRACE(seat);
        for (const auto& row : first[seat].score) {
            for (int32_t cell : row) EXPECT_NE(cell, kEmptyCell);
        }
        EXPECT_EQ(std::memcmp(first[seat].score, again[seat].score, sizeof first[seat].score), 0);
        EXPECT_EQ(GrandTotal(first[seat]), GrandTotal(again[seat]));
    }
    // The dice do follow the seed: another seed gives other cards.
    EXPECT_NE(std::memcmp(first[0].score, other[0].score, sizeof first[0].score), 0);
}


}  // namespace
