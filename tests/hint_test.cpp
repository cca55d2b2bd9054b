// A person's hint through the real program: a tap on the name plate shows the
// dice to hold or the cell to write, changes nothing else, never acts, and goes
// with the next tap; no hint on a computer's turn or after the game.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/turn.h"
#include "gfx/colours.h"
#include "gfx/display.h"
#include "gfx/surface.h"
#include "screens/board.h"
#include "tests/harness.h"
#include "tests/rules_helpers.h"

namespace {

using rules::SetDice;

const HitPoint kPlate = Centre(kNamePlate);

class Hint : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        game.options[ShowAnimation] = 0;
        game.options[PlaySound] = 0;
        rules::SeatPlayers({false, true});  // a person, then a computer
    }
    // The person's turn after `rolls` rolls, with these dice and nothing held.
    void Rolled(int rolls, std::initializer_list<int> pips) {
        for (int i = 0; i < rolls; ++i) {
            Tap(rules::kRollX, rules::kRollY);
            Tick();
        }
        ASSERT_EQ(game.rollsLeft, kRollsPerTurn - rolls);
        ASSERT_FALSE(game.rolling);
        for (uint8_t& h : game.held) h = 0;
        SetDice(pips);
        Tick();
    }
    // The game as it is, with the hint's own fields taken from `other`.
    static GameState WithHintOf(const GameState& other) {
        GameState g = game;
        g.hintShown = other.hintShown;
        std::memcpy(g.hintHolds, other.hintHolds, sizeof g.hintHolds);
        g.hintCategory = other.hintCategory;
        g.hintColumn = other.hintColumn;
        return g;
    }
    // Gold beside each die, right of it.
    static std::vector<bool> GoldBars() {
        std::vector<bool> bars;
        for (int die = 0; die < kDice; ++die) bars.push_back(CountFramePixels(kHintGold, 230, 46 + 45 * die, 7, 35) > 0);
        return bars;
    }
};

TEST_F(Hint, BetweenRollsItShowsTheDiceToHoldAndChangesNothingElse) {
    Rolled(1, {6, 2, 6, 3, 6});
    const GameState before = game;
    Tap(kPlate.x, kPlate.y);
    EXPECT_EQ(game.hintShown, 1);
    EXPECT_EQ(std::vector<int>(game.hintHolds, game.hintHolds + kDice), (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(game.hintCategory, -1);
    const GameState apartFromTheHint = WithHintOf(before);
    EXPECT_EQ(std::memcmp(&apartFromTheHint, &before, sizeof before), 0);

    // Shown as gold bars, the person's own holds untouched; it never acts.
    Tick(100);
    EXPECT_EQ(GoldBars(), (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(game.rollsLeft, 2);
    EXPECT_EQ(std::memcmp(game.held, before.held, sizeof game.held), 0);
    EXPECT_EQ(std::memcmp(game.dice, before.dice, sizeof game.dice), 0);

    // The next tap takes it down and does what it does anyway: here it holds die 1.
    Tap(rules::DieX(), rules::DieY(1));
    EXPECT_EQ(game.hintShown, 0);
    EXPECT_EQ(game.hintCategory, -1);
    EXPECT_EQ(game.held[1], 1);
    Tick();
    EXPECT_EQ(GoldBars(), std::vector<bool>(kDice, false));
}

TEST_F(Hint, AfterTheLastRollItFramesTheCellToWrite) {
    // A large straight, its cell empty only in the x3 column.
    game.players[0].score[LargeStraight][0] = 40;
    game.players[0].score[LargeStraight][1] = 0;
    Rolled(3, {2, 3, 4, 5, 6});
    Tick();
    const int framed = CountFramePixels(kWhite, 141, 214, 36, 15);
    const GameState before = game;
    Tap(kPlate.x, kPlate.y);
    EXPECT_EQ(game.hintShown, 1);
    EXPECT_EQ(game.hintCategory, LargeStraight);
    EXPECT_EQ(game.hintColumn, 2);
    const GameState apartFromTheHint = WithHintOf(before);
    EXPECT_EQ(std::memcmp(&apartFromTheHint, &before, sizeof before), 0);
    Tick();
    EXPECT_GT(CountFramePixels(kWhite, 141, 214, 36, 15), framed + 90) << "the cell's white frame";
    EXPECT_EQ(game.players[0].score[LargeStraight][2], kEmptyCell) << "the hint never scores";

    Tap(kPlate.x + 200, kPlate.y);  // a tap on nothing takes the hint down
    EXPECT_EQ(game.hintShown, 0);
    Tick();
    EXPECT_EQ(CountFramePixels(kWhite, 141, 214, 36, 15), framed);
}

TEST_F(Hint, ScoringNowBeatsRollingAgainWithFiveOfAKind) {
    Rolled(1, {4, 4, 4, 4, 4});
    Tap(kPlate.x, kPlate.y);
    EXPECT_EQ(game.hintShown, 1);
    EXPECT_EQ(game.hintCategory, Quintaro);
    EXPECT_EQ(std::vector<int>(game.hintHolds, game.hintHolds + kDice), std::vector<int>(kDice, 0));
}

TEST_F(Hint, NoneOnAComputersTurnAfterTheGameBeforeTheFirstRollOrWhileTheDiceRoll) {
    struct Case {
        const char* name;
        void (*set)();
    };
    const Case cases[] = {
        {"a computer's turn", [] {
             game.currentPlayer = 1;
             game.cpuTurn = 1;
         }},
        {"a computer's card, its turn not armed", [] { game.currentPlayer = 1; }},
        {"the game over", [] { game.gameOver = 1; }},
        {"before the turn's first roll", [] { game.rollsLeft = kRollsPerTurn; }},
        {"the dice rolling", [] { game.rolling = 1; }},
    };
    Rolled(1, {6, 2, 6, 3, 6});
    const GameState rolled = game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game = rolled;
        c.set();
        const GameState before = game;
        Tap(kPlate.x, kPlate.y);
        EXPECT_EQ(game.hintShown, 0);
        EXPECT_EQ(std::memcmp(&game, &before, sizeof before), 0);
    }
}

}  // namespace
