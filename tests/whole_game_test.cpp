// Whole games played through the ticks alone (and, for people, through releases
// at the board's targets), from the first roll to the high-score table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "store/high_score_table.h"
#include "game/turn.h"
#include "platform/headless.h"
#include "tests/harness.h"
#include "tests/rules_helpers.h"

namespace {

using namespace rules;

constexpr int kTickLimit = 400000;

struct Entry {
    std::u16string name;
    int32_t score;
    int priority;  // later seats of the new game above earlier ones, all above old entries
    int order;
};

// The table the finished game must leave: the ten best of the old entries and
// the new totals, an entry of the new game above an equal older one.
std::vector<Entry> ExpectedTable(const HighScoreEntry (&before)[kHighScores]) {
    std::vector<Entry> all;
    for (int i = 0; i < kHighScores; ++i) all.push_back({before[i].name, before[i].score, 0, i});
    for (int seat = 0; seat < game.playerCount; ++seat)
        all.push_back({game.players[seat].name, rules::CountedTotal(game.players[seat]), seat + 1, 0});
    std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
        if (a.score != b.score) return a.score > b.score;
        if (a.priority != b.priority) return a.priority > b.priority;
        return a.order < b.order;
    });
    all.resize(kHighScores);
    return all;
}

int NextToRoll() {
    if (game.turnCount < 1) return 0;
    return game.currentPlayer + 1 > game.playerCount - 1 ? 0 : game.currentPlayer + 1;
}

// A person's simple play, by taps: roll twice, keeping the first die the
// second time, then score the empty cell that shows the most.
void PersonTaps() {
    if (game.cpuTurn || game.rolling || game.gameOver) return;
    if (CardFull(game.players[game.playerCount - 1])) return;  // the next tick ends the game
    if (game.rollsLeft == 3) {
        if (!game.players[NextToRoll()].isComputer) Tap(kRollX, kRollY);
        return;
    }
    if (game.players[game.currentPlayer].isComputer) return;
    if (game.rollsLeft == 2) {
        Tap(DieX(), DieY(0));
        Tap(kRollX, kRollY);
        return;
    }
    if (game.potential[Chance] == 0) return;  // the card shows the new dice from the next frame
    const CellChoice best = BestEmptyCell();
    ASSERT_GE(best.category, 0);
    const int32_t value = game.potential[best.category];
    Tap(CellX(best.column), CellY(best.category));
    ASSERT_GE(game.players[game.currentPlayer].score[best.category][best.column], value);
    ASSERT_EQ(game.rollsLeft, 3);
}

// Plays a game for these seats (true = computer player) to its end, starting
// the clock at `clockStart` so each start gives other dice; returns the ticks.
int PlayGame(const std::vector<bool>& seats, uint32_t clockStart) {
    StartProgram();
    HeadlessAdvanceClock(clockStart);
    SeatPlayers(seats);
    game.options[ShowAnimation] = 0;
    ClearHighScores();
    HighScoreEntry before[kHighScores];
    std::copy(std::begin(game.highScores), std::end(game.highScores), before);

    int ticks = 0;
    while (!game.gameOver && ticks < kTickLimit) {
        PersonTaps();
        Tick();
        ++ticks;
    }
    EXPECT_EQ(game.gameOver, 1) << "the game did not end";
    EXPECT_EQ(game.turnCount, 39 * game.playerCount);
    for (int seat = 0; seat < game.playerCount; ++seat) {
        const PlayerRecord& player = game.players[seat];
        EXPECT_TRUE(CardFull(player)) << "seat " << seat;
        // Computer players never receive the Quintaro bonus.
        if (player.isComputer) {
            for (int c = 0; c < kColumns; ++c) EXPECT_LE(player.score[Quintaro][c], 50);
        }
    }
    const std::vector<Entry> expected = ExpectedTable(before);
    for (int i = 0; i < kHighScores; ++i) {
        EXPECT_EQ(std::u16string(game.highScores[i].name), expected[i].name) << "position " << i;
        EXPECT_EQ(game.highScores[i].score, expected[i].score) << "position " << i;
    }
    // Entered once: more ticks on the finished board change nothing.
    HighScoreEntry after[kHighScores];
    std::copy(std::begin(game.highScores), std::end(game.highScores), after);
    Tick(50);
    EXPECT_EQ(std::memcmp(after, game.highScores, sizeof after), 0);
    StopProgram();
    return ticks;
}

// One to eight computer players, two different starts each.
class ComputerGame : public ::testing::TestWithParam<int> {};

TEST_P(ComputerGame, PlaysToTheEnd) {
    for (uint32_t start : {0u, 7919u}) {
        SCOPED_TRACE(start);
        PlayGame(std::vector<bool>(GetParam(), true), start);
    }
}

INSTANTIATE_TEST_SUITE_P(Seats, ComputerGame, ::testing::Range(1, kSeats + 1));

// A person and two computer players; the person plays by taps on the board.
TEST(WholeGame, PeoplePlayThroughTheBoardsTargets) {
    for (uint32_t start : {3u, 1234u}) {
        SCOPED_TRACE(start);
        PlayGame({false, true, true}, start);
    }
}

TEST(WholeGame, TwoPeople) { PlayGame({false, false}, 99); }

TEST(WholeGame, OnePersonAgainstThreeComputers) { PlayGame({false, true, true, true}, 77); }

// Two computer players from a starting clock, through the real frames, with
// the Strong computer players option as given: both cards as the game ends.
std::vector<PlayerRecord> PlayTwoComputers(uint32_t clock, bool strong) {
    StartProgram();
    harness::SetClock(clock);
    harness::StartComputerGame(2);
    game.options[StrongPlayers] = strong ? 1 : 0;
    EXPECT_GT(harness::PlayToTheEnd(kTickLimit), 0);
    std::vector<PlayerRecord> cards(game.players, game.players + 2);
    StopProgram();
    return cards;
}

TEST(WholeGame, StrongComputerPlayersReplayASeededGameAndPlayOtherwiseThanTheLadder) {
    const std::vector<PlayerRecord> strong = PlayTwoComputers(2024, true);
    const std::vector<PlayerRecord> again = PlayTwoComputers(2024, true);
    const std::vector<PlayerRecord> ladder = PlayTwoComputers(2024, false);
    bool differs = false;
    for (int seat = 0; seat < 2; ++seat) {
        SCOPED_TRACE(seat);
        EXPECT_EQ(std::memcmp(strong[seat].score, again[seat].score, sizeof strong[seat].score), 0);
        differs = differs || std::memcmp(strong[seat].score, ladder[seat].score, sizeof ladder[seat].score) != 0;
    }
    EXPECT_TRUE(differs) << "the option must hand the computer's choices to the strong engine";
}

}  // namespace
