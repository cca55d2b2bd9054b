// The review of a game: people who play every hint lose nothing, and a
// mistake costs what the strong engine's own valuation of the card says. The
// games are played through the rules' own calls (roll, hold, score), with the
// turn log written by them.
#include <gtest/gtest.h>

#include <algorithm>

#include "cpu/card_values.h"
#include "cpu/column_values.h"
#include "cpu/review.h"
#include "cpu/strong_player.h"
#include "game/game_state.h"
#include "game/scoring.h"
#include "game/turn.h"
#include "game/turn_log.h"
#include "platform/clock.h"
#include "store/history.h"
#include "tests/rules_helpers.h"

namespace {

using namespace rules;

void RollAndLand() {
    RollDice();
    FinishRollFrame();  // with the animation off the roll lands at once
    EvaluateScoreCard(-1);
    CountFaces();
}

// The engine's whole-card value: per column its points, its upper bonus and
// what the column table expects of it, times the column's multiplier, plus the
// correction for the columns sharing each roll.
double CardWorth(const PlayerRecord& player) {
    double worth = 0;
    for (int c = 0; c < kColumns; ++c) {
        int filled = 0, upper = 0, points = 0;
        for (int category = 0; category < kCategories; ++category) {
            const int32_t cell = player.score[category][c];
            if (cell == kEmptyCell) continue;
            filled |= 1 << category;
            points += cell;
            if (category <= Sixes) upper += cell;
        }
        worth += (c + 1) * (points + UpperBonus(player, c) + column_values::Value(filled, upper > 63 ? 63 : upper));
    }
    return worth + card_values::Correction(card_values::CardOf(player, kColumns));
}

struct Mistake {
    int turn = -1;        // the turn whose scoring goes to another cell
    double expected = 0;  // what that costs, by the card's worth
    int category = -1, column = -1;
};

// Plays a game of `seats` people who take every hint, but for the mistake's
// turn, whose cell is the first empty one the hint did not name (a roll of no
// five of a kind: the later-Quintaro bonus stays out of the figure).
void PlayByHints(int seats, uint64_t seed, Mistake* mistake) {
    SeatPlayers(std::vector<bool>(static_cast<size_t>(seats), false));
    game.options[ShowAnimation] = 0;
    game.options[PlaySound] = 0;
    SeedRandom(seed);
    for (int turn = 0; turn < seats * kCategories * kColumns; ++turn) {
        ReleaseAllDice();
        RollAndLand();
        uint8_t held[kDice] = {};
        while (StrongHintHolds(held)) {
            for (int die = 0; die < kDice; ++die) game.held[die] = held[die];
            RollAndLand();
        }
        int category = -1, column = -1;
        ASSERT_TRUE(StrongHintCell(&category, &column));
        const PlayerRecord& player = game.players[game.currentPlayer];
        if (mistake && turn >= mistake->turn && mistake->category < 0 && game.potential[Quintaro] == 0) {
            PlayerRecord best = player, other = player;
            best.score[category][column] = game.potential[category];
            for (int c = 0; c < kColumns && mistake->category < 0; ++c) {
                for (int k = 0; k < kCategories && mistake->category < 0; ++k) {
                    if (player.score[k][c] != kEmptyCell || (k == category && c == column)) continue;
                    other.score[k][c] = game.potential[k];
                    mistake->turn = turn;
                    mistake->category = k;
                    mistake->column = c;
                    mistake->expected = CardWorth(best) - CardWorth(other);
                }
            }
            if (mistake->category >= 0) {
                category = mistake->category;
                column = mistake->column;
            }
        }
        ScoreCell(category, column);
    }
    ASSERT_TRUE(EndGameWhenCardsFull());
}

GameRecord record;  // large: kept off the stack
GameReview review;

TEST(Review, PeopleWhoTakeEveryHintLoseNothing) {
    PlayByHints(2, 11, nullptr);
    if (HasFatalFailure()) return;
    MakeGameRecord(game, record);
    ASSERT_EQ(record.turnCount, 2 * kCategories * kColumns);
    ASSERT_TRUE(ReviewGame(record, review));
    ASSERT_EQ(review.personCount, 2);
    for (int person = 0; person < 2; ++person) {
        EXPECT_EQ(review.persons[person].seat, person);
        EXPECT_EQ(review.persons[person].totalCost, 0.0);
        EXPECT_EQ(review.persons[person].costliestCount, 0);
    }
}

TEST(Review, AWrongCellCostsWhatTheEngineValuesTheCardAt) {
    Mistake mistake;
    mistake.turn = 20;  // the first player's eleventh turn, or soon after
    PlayByHints(2, 5, &mistake);
    if (HasFatalFailure()) return;
    ASSERT_GE(mistake.category, 0);
    ASSERT_GT(mistake.expected, 0);
    MakeGameRecord(game, record);
    ASSERT_TRUE(ReviewGame(record, review));
    const PersonReview& person = review.persons[mistake.turn % 2];
    EXPECT_NEAR(person.totalCost, mistake.expected, 1e-6);
    ASSERT_EQ(person.costliestCount, 1);
    const ReviewedDecision& d = person.costliest[0];
    EXPECT_EQ(d.turn, mistake.turn);
    EXPECT_TRUE(d.scoring);
    EXPECT_EQ(d.categoryByPlayer, mistake.category);
    EXPECT_EQ(d.columnByPlayer, mistake.column);
    EXPECT_NE(d.categoryByEngine * kColumns + d.columnByEngine, mistake.category * kColumns + mistake.column);
    EXPECT_EQ(review.persons[1 - mistake.turn % 2].totalCost, 0.0) << "the other player took every hint";
}

TEST(Review, ALogThatDoesNotPlayToTheCardsIsRefused) {
    PlayByHints(1, 3, nullptr);
    if (HasFatalFailure()) return;
    MakeGameRecord(game, record);
    // The eighth turn said to write the seventh's cell again.
    record.turns[7].category = record.turns[6].category;
    record.turns[7].column = record.turns[6].column;
    EXPECT_FALSE(ReviewGame(record, review));
    EXPECT_EQ(review.personCount, 0);
}

// A scoring that opens the later-Quintaro latch, taken back: the latch stays
// open (only a new game closes it), so the next scoring of five of a kind into
// a full row of Quintaro cells earns the bonus at once.
struct UndoneLatch {
    const char* name;
    bool sameCellAgain;  // the same dice scored again in the third Quintaro cell, or first elsewhere
};

class UndoneLatchReview : public ::testing::TestWithParam<UndoneLatch> {};

void RollFiveOfAKind() {
    SeedFiveOfAKind();
    ReleaseAllDice();
    RollAndLand();
    ASSERT_EQ(game.potential[Quintaro], kQuintaroScore);
}

TEST_P(UndoneLatchReview, TheLogStillPlaysToTheCardAndTheGameIsReviewed) {
    SeatPlayers({false});
    game.options[ShowAnimation] = 0;
    game.options[PlaySound] = 0;
    for (int c = 0; c < kColumns; ++c) {
        RollFiveOfAKind();
        if (HasFatalFailure()) return;
        ScoreCell(Quintaro, c);
    }
    ASSERT_EQ(game.bonusLatch, 1);
    UndoLastScore();
    ASSERT_EQ(game.players[0].score[Quintaro][2], kEmptyCell);
    if (!GetParam().sameCellAgain) {
        ScoreCell(Chance, 0);
        RollFiveOfAKind();
        if (HasFatalFailure()) return;
    }
    ScoreCell(Quintaro, 2);
    EXPECT_EQ(game.players[0].score[Quintaro][2], kQuintaroScore + kQuintaroBonus) << "the latch was still open";
    const bool person[kSeats] = {true};
    EXPECT_TRUE(LogMatchesCards(game.turnLog, game.turnLogCount, 1, game.players, person));
    // The log marks the scoring that met the open latch, and a mark plays only there.
    static TurnEntry turns[kMaxTurns];
    std::copy(game.turnLog, game.turnLog + game.turnLogCount, turns);
    const int last = game.turnLogCount - 1;
    ASSERT_TRUE(turns[last].latchOpen);
    turns[last].latchOpen = false;
    EXPECT_FALSE(LogMatchesCards(turns, game.turnLogCount, 1, game.players, person));
    turns[last].latchOpen = true;
    turns[0].latchOpen = true;  // the first Quintaro: its row not yet full
    EXPECT_FALSE(LogMatchesCards(turns, game.turnLogCount, 1, game.players, person));

    // The rest of the card, one roll a turn, into its first empty cell.
    SeedRandom(7);
    while (game.turnLogCount < kCategories * kColumns) {
        ReleaseAllDice();
        RollAndLand();
        const CellChoice cell = BestEmptyCell();
        ScoreCell(cell.category, cell.column);
    }
    ASSERT_TRUE(EndGameWhenCardsFull());
    MakeGameRecord(game, record);
    EXPECT_TRUE(ReviewGame(record, review));
    EXPECT_EQ(review.personCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, UndoneLatchReview,
                         ::testing::Values(UndoneLatch{"SameCellAgain", true}, UndoneLatch{"ElsewhereFirst", false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
