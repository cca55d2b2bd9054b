// The strong engine's whole-card valuation: the same answer for the same card,
// the single-column table's exact values once one column is left, and cards
// from self-play where seeing the whole card changes the engine's choice.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "cpu/card_values.h"
#include "cpu/strong_player.h"
#include "game/game_state.h"
#include "platform/headless.h"
#include "tests/rules_helpers.h"

namespace {

using rules::SetDice;

class CardValues : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessStart();
        game = GameState{};
        rules::SeatPlayers({true});
        card_values::SetWholeCard(true);
    }
    void TearDown() override { card_values::SetWholeCard(true); }
    PlayerRecord& Card() { return game.players[0]; }
    StrongMove Best(bool wholeCard, int rollsLeft) {
        card_values::SetWholeCard(wholeCard);
        const StrongMove move = StrongBestMove(Card(), game.dice, rollsLeft, false);
        card_values::SetWholeCard(true);
        return move;
    }
};

bool SameMove(const StrongMove& a, const StrongMove& b) {
    return a.scoreNow == b.scoreNow && a.category == b.category && a.column == b.column &&
           std::memcmp(a.held, b.held, sizeof a.held) == 0 && a.rollValue == b.rollValue &&
           a.scoreValue == b.scoreValue;
}

// A card halfway through a game.
void HalfwayCard(PlayerRecord& player) {
    rules::FillCard(player, kEmptyCell);
    player.score[Aces][0] = 2;
    player.score[Threes][1] = 9;
    player.score[Fives][2] = 15;
    player.score[Sixes][2] = 18;
    player.score[ThreeOfAKind][0] = 0;
    player.score[FullHouse][2] = 25;
    player.score[SmallStraight][1] = 30;
    player.score[LargeStraight][2] = 40;
    player.score[Chance][0] = 22;
    player.score[Quintaro][0] = 0;
    player.score[FourOfAKind][1] = 19;
    player.score[Twos][0] = 6;
    player.score[Fours][1] = 12;
    player.score[FullHouse][1] = 25;
    player.score[Chance][2] = 26;
    player.score[Sixes][1] = 24;
    player.score[Aces][1] = 3;
    player.score[ThreeOfAKind][2] = 24;
}

TEST_F(CardValues, TheSameCardAndDiceGiveTheSameAnswer) {
    HalfwayCard(Card());
    SetDice({6, 6, 2, 6, 4});
    for (int rollsLeft = 0; rollsLeft <= 2; ++rollsLeft) {
        SCOPED_TRACE(rollsLeft);
        const StrongMove first = Best(true, rollsLeft);
        // Another card searched in between leaves nothing behind.
        PlayerRecord saved = Card();
        rules::FillCard(Card(), kEmptyCell);
        Best(true, 2);
        Card() = saved;
        const StrongMove again = Best(true, rollsLeft);
        EXPECT_TRUE(SameMove(first, again));
    }
}

// Once only one column has empty cells the table is exact, so the whole-card
// view adds nothing: every figure of the search is the column view's.
TEST_F(CardValues, WithOneColumnLeftTheValuesAreTheTablesExactly) {
    struct Case {
        const char* name;
        int column;                // the column left open
        std::vector<int> filled;   // cells already written in it
    };
    const Case cases[] = {
        {"the x1 column empty", 0, {}},
        {"the x2 column halfway", 1, {Aces, Twos, Fours, ThreeOfAKind, SmallStraight, Chance}},
        {"the x3 column with only Sixes and Quintaro", 2,
         {Aces, Twos, Threes, Fours, Fives, ThreeOfAKind, FourOfAKind, FullHouse, SmallStraight, LargeStraight,
          Chance}},
    };
    const std::vector<std::vector<int>> rolls = {{6, 6, 6, 2, 1}, {1, 2, 3, 4, 6}, {5, 5, 5, 5, 5}, {1, 1, 3, 4, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rules::FillCard(Card(), 10);
        for (int category = 0; category < kCategories; ++category) Card().score[category][c.column] = kEmptyCell;
        for (int category : c.filled) Card().score[category][c.column] = 8;
        EXPECT_EQ(card_values::Correction(card_values::CardOf(Card(), kColumns)), 0.0);
        for (const std::vector<int>& pips : rolls) {
            SetDice({pips[0], pips[1], pips[2], pips[3], pips[4]});
            for (int rollsLeft = 0; rollsLeft <= 2; ++rollsLeft) {
                EXPECT_TRUE(SameMove(Best(true, rollsLeft), Best(false, rollsLeft)));
            }
        }
    }
    // A game of one column is the single-column game throughout.
    game.columnCount = 1;
    rules::FillCard(Card(), kEmptyCell);
    EXPECT_EQ(card_values::Correction(card_values::CardOf(Card(), 1)), 0.0);
    SetDice({3, 3, 3, 5, 6});
    EXPECT_TRUE(SameMove(Best(true, 2), Best(false, 2)));
}

// While two columns or more are open the correction is at work: an empty card
// is worth more than its columns alone, as it plays (about 1,700 against 1,475).
TEST_F(CardValues, TheWholeCardIsWorthMoreThanItsColumnsApart) {
    rules::FillCard(Card(), kEmptyCell);
    Card().score[Chance][2] = 20;
    EXPECT_GT(card_values::Correction(card_values::CardOf(Card(), kColumns)), 100.0);
}

// Cards from self-play where seeing the whole card changes the choice after the
// last roll. The column view gives each column turns of its own, as many as its
// empty cells; the card's turns are shared, and each roll can go to whichever
// column it serves. Each case was checked by playing the rest of the game 2,000
// times from both choices on the same dice with the whole-card engine: the
// whole card's choice came out ahead by the points given.
TEST_F(CardValues, WhereTheWholeCardChoosesOtherwiseThanTheColumns) {
    struct Case {
        const char* name;
        int card[kCategories][kColumns];  // kEmptyCell (-1): empty
        std::vector<int> pips;
        int columnsCategory, columnsColumn;
        int wholeCategory, wholeColumn;
    };
    const Case cases[] = {
        // Three turns left: the x3 column's Twos and Fours (54 of its 63) and the
        // x2 column's Large Straight. The column view sees one turn for the
        // straight and two for the x3 column, and throws the straight away for
        // the sake of the bonus; on the card both later turns can chase either
        // the straight or the fours, whichever their first roll favours, so 4 in
        // the Twos keeps both. 19.6 +- 1.1 points better.
        {"a straight kept for the last two turns",
         {{4, 4, 3}, {4, 4, -1}, {12, 6, 12}, {8, 12, -1}, {15, 20, 15}, {24, 18, 24}, {19, 25, 26},
          {0, 26, 26}, {0, 25, 25}, {30, 30, 30}, {0, -1, 40}, {0, 0, 50}, {23, 21, 26}},
         {3, 4, 2, 5, 2}, LargeStraight, 1, Twos, 2},
        // Nine turns left, five of them the x3 column's (Aces, Twos, Threes,
        // Fives, Chance). The column view keeps that column's Chance for one of
        // its own poor rolls and scratches the x2 4 of a kind; the card has other
        // cells to take a poor roll (the x1 full house and straight), so 25 goes
        // in the x3 Chance. 16.2 +- 1.2 points better.
        {"a good Chance where the x3 column keeps it",
         {{4, 0, -1}, {4, 6, -1}, {6, 9, -1}, {16, 12, 16}, {15, 20, -1}, {18, 18, 18}, {23, 26, 28},
          {-1, -1, 29}, {-1, 25, 25}, {30, 30, 30}, {-1, 40, 40}, {0, 50, 50}, {23, 26, -1}},
         {4, 6, 6, 6, 3}, FourOfAKind, 1, Chance, 2},
        // Six turns left, five of them the x3 column's. Four twos: 13 in the x2
        // 4 of a kind, or 8 towards the x3 column's bonus (31 of 63, Fours and
        // Sixes still to come), leaving the 4 of a kind for a roll the x3 column
        // cannot use. 16.5 +- 1.7 points better.
        {"four twos to the x3 upper section",
         {{1, 4, 4}, {4, 8, -1}, {9, 12, 12}, {12, 12, -1}, {10, 15, 15}, {12, 18, -1}, {23, 19, 24},
          {0, -1, 29}, {25, 25, 25}, {30, 30, 30}, {40, 40, 40}, {0, 0, -1}, {23, 24, -1}},
         {2, 2, 5, 2, 2}, FourOfAKind, 1, Twos, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memcpy(Card().score, c.card, sizeof c.card);
        SetDice({c.pips[0], c.pips[1], c.pips[2], c.pips[3], c.pips[4]});
        const StrongMove columns = Best(false, 0);
        EXPECT_EQ(columns.category, c.columnsCategory);
        EXPECT_EQ(columns.column, c.columnsColumn);
        const StrongMove whole = Best(true, 0);
        EXPECT_EQ(whole.category, c.wholeCategory);
        EXPECT_EQ(whole.column, c.wholeColumn);
    }
}

}  // namespace
