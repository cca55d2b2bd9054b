// The stylus fuzzer, bounded for every build: from each screen state, runs of
// random gestures aimed at that screen's buttons and cells, mixed with ticks,
// keys and stray messages, each message checked against GameState's invariants.
// The streams are fixed, so a failure repeats; BOLVANE_FUZZ_RUNS=n runs n streams
// per state (and BOLVANE_FUZZ_SEED picks others) for a longer hunt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "game/turn.h"
#include "tests/fuzz_driver.h"
#include "tests/rules_helpers.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kRuns = 1;
#else
constexpr int kRuns = 2;
#endif
constexpr int kSteps = 300;

int EnvNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

std::vector<uint8_t> Stream(uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(kSteps * 24);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
}

class StylusFuzz : public ::testing::TestWithParam<int> {};

TEST_P(StylusFuzz, GameStateHoldsAfterEveryMessage) {
    const int start = GetParam();
    const int runs = EnvNumber("BOLVANE_FUZZ_RUNS", kRuns);
    const uint32_t seed = static_cast<uint32_t>(EnvNumber("BOLVANE_FUZZ_SEED", 1));
    long messages = 0;
    for (int run = 0; run < runs; ++run) {
        const uint32_t streamSeed = seed * 7919u + static_cast<uint32_t>(start * 1000 + run);
        const std::vector<uint8_t> bytes = Stream(streamSeed);
        fuzz::ByteSource source(bytes.data(), bytes.size());
        fuzz::Run fuzzRun(source);
        const std::string fault = fuzzRun.Play(start, kSteps);
        messages += fuzzRun.Messages();
        ASSERT_EQ(fault, "") << "stream " << streamSeed << ", last messages:\n" << fuzzRun.Trail();
    }
    EXPECT_GT(messages, runs * 100L);
}

INSTANTIATE_TEST_SUITE_P(Screens, StylusFuzz, ::testing::Range(0, static_cast<int>(fuzz::kStarts)),
                         [](const ::testing::TestParamInfo<int>& param) { return fuzz::StartName(param.param); });

// Faults the fuzzer found, each shown by the shortest input that gives it: two
// releases inside one 40 ms tick, before the frame has caught up.

void TapMenuRow(int y) {
    Tap(20, 310);
    Tap(30, y);
}
constexpr int kUndoRowY = 212, kNewRowY = 197;
constexpr int kYesX = 80, kYesY = 178;

// Between turns the next frame arms a computer's turn; a Roll released before
// that frame rolled the computer's dice for a person, who then played its turn.
struct RollCase {
    const char* name;
    std::vector<bool> seats;
    bool afterAScoring;  // else the game has just started
};

void PrintTo(const RollCase& rollCase, std::ostream* out) { *out << rollCase.name; }

class RollBeforeTheFrame : public ProgramTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollBeforeTheFrame, DoesNotRollForAComputer) {
    rules::SeatPlayers(GetParam().seats);
    game.options[ShowAnimation] = 0;
    if (GetParam().afterAScoring) {
        Tick();
        Tap(rules::kRollX, rules::kRollY);
        Tick();
        Tap(rules::CellX(0), rules::CellY(Chance));
        ASSERT_EQ(game.rollsLeft, 3);
    } else {
        TapMenuRow(kNewRowY);
        ASSERT_EQ(game.boxKind, BoxPlayAgain);
        Tap(kYesX, kYesY);
        ASSERT_FALSE(game.boxShown);
    }
    const int turns = game.turnCount;
    const int current = game.currentPlayer;
    Tap(rules::kRollX, rules::kRollY);  // before any frame
    EXPECT_EQ(game.rollsLeft, 3);
    EXPECT_EQ(game.rolling, 0);
    EXPECT_EQ(game.turnCount, turns);
    EXPECT_EQ(game.currentPlayer, current);
    EXPECT_EQ(invariants::Fault(), "");
    Tick();
    EXPECT_EQ(game.cpuTurn, 1);  // the computer plays its own turn
}

INSTANTIATE_TEST_SUITE_P(Faults, RollBeforeTheFrame,
                         ::testing::Values(RollCase{"AfterAPersonScored", {false, true}, true},
                                           RollCase{"AtTheStartOfAGame", {true, false}, false}),
                         [](const ::testing::TestParamInfo<RollCase>& param) { return param.param.name; });

// The frame turns the undo question into the "CANT UNDO THE COMPUTERS" note when
// a computer is the current player; Yes released before that frame took back
// the computer's last roll and left its turn to the person.
TEST_F(ProgramTest, UndoYesBeforeTheFrameNeverTakesBackAComputersRoll) {
    rules::SeatPlayers({false, true});
    game.options[ShowAnimation] = 0;
    Tick();
    Tap(rules::kRollX, rules::kRollY);
    Tick();
    Tap(rules::CellX(0), rules::CellY(Chance));
    for (int i = 0; i < 200 && !(game.currentPlayer == 1 && game.rollsLeft < 3 && !game.rolling); ++i) Tick();
    ASSERT_EQ(game.currentPlayer, 1);
    ASSERT_EQ(game.cpuTurn, 1);
    const PlayerRecord computer = game.players[1];
    const int rollsLeft = game.rollsLeft;

    TapMenuRow(kUndoRowY);
    ASSERT_TRUE(game.boxShown);
    ASSERT_EQ(game.boxKind, BoxUndo);
    Tap(kYesX, kYesY);  // before any frame
    EXPECT_TRUE(game.boxShown);
    EXPECT_EQ(game.boxKind, BoxCantUndo);
    EXPECT_EQ(game.rollsLeft, rollsLeft);
    EXPECT_EQ(game.cpuTurn, 1);
    EXPECT_EQ(std::memcmp(&game.players[1], &computer, sizeof computer), 0);
    EXPECT_EQ(invariants::Fault(), "");
    Tap(120, 183);  // OK
    EXPECT_FALSE(game.boxShown);
}

}  // namespace
