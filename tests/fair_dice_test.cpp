// The dice are fair: uniform, independent of the roll before, seeded once a run
// (from the system's entropy, or from --seed), and never moved by drawing.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "platform/clock.h"
#include "platform/headless.h"
#include "shell/command_line.h"
#include "shell/startup.h"
#include "tests/harness.h"
#include "tests/rules_helpers.h"

namespace {

// Critical values of chi-square that a fair die exceeds less than once in a
// million runs: 5 degrees of freedom (six faces), 35 (thirty-six pairs).
constexpr double kFacesCritical = 36.0;  // P(X > 36.0) = 9.5e-7
constexpr double kPairsCritical = 90.0;  // P(X > 90.0) = 9.8e-7

double ChiSquare(const std::vector<int>& counts) {
    int total = 0;
    for (int c : counts) total += c;
    const double expected = static_cast<double>(total) / static_cast<double>(counts.size());
    double sum = 0;
    for (int c : counts) sum += (c - expected) * (c - expected) / expected;
    return sum;
}

// One person at play, rolls ending in the frame after the tap.
void SeatOnePerson() {
    rules::SeatPlayers({false});
    game.options[ShowAnimation] = 0;
    game.options[PlaySound] = 0;
}

// A roll through the real control and the ticks that end it, always the same
// number of ticks apart; the turn is kept on its second roll so the game never ends.
std::array<int32_t, kDice> RollThroughTheBoard() {
    game.rollsLeft = 2;
    Tap(rules::kRollX, rules::kRollY);
    Tick(2);
    EXPECT_EQ(game.rolling, 0);
    std::array<int32_t, kDice> dice{};
    for (int die = 0; die < kDice; ++die) dice[die] = game.dice[die];
    return dice;
}

class FairDice : public ProgramTest {
protected:
    void TearDown() override {
        ChooseSeed(std::nullopt);
        ProgramTest::TearDown();
    }
};

TEST_F(FairDice, FacesAreUniformAndARerollIsIndependentOfTheFaceItReplaces) {
    SeatOnePerson();
    std::vector<int> faces(6, 0), pairs(36, 0);
    std::array<int32_t, kDice> before = RollThroughTheBoard();
    constexpr int kRolls = 3000;
    for (int roll = 0; roll < kRolls; ++roll) {
        const std::array<int32_t, kDice> after = RollThroughTheBoard();
        for (int die = 0; die < kDice; ++die) {
            ASSERT_GE(after[die], 0);
            ASSERT_LT(after[die], 6);
            ++faces[after[die]];
            ++pairs[before[die] * 6 + after[die]];
        }
        before = after;
    }
    EXPECT_LT(ChiSquare(faces), kFacesCritical);
    EXPECT_LT(ChiSquare(pairs), kPairsCritical);
}

// The first three rolls of a fresh start: fifteen faces.
std::vector<int32_t> FirstRolls(const HeadlessOptions& options) {
    harness::ForgetSettings();  // no game of the last start to resume
    StartProgram(options);
    SeatOnePerson();
    std::vector<int32_t> faces;
    for (int roll = 0; roll < 3; ++roll) {
        const std::array<int32_t, kDice> dice = RollThroughTheBoard();
        faces.insert(faces.end(), dice.begin(), dice.end());
    }
    return faces;
}

TEST_F(FairDice, RunsWithoutASeedRollDifferentlyAndRunsWithTheSameSeedAlike) {
    HeadlessOptions desktop;
    desktop.systemEntropy = true;  // seeded as the desktop program is
    // Two unseeded runs agree on fifteen faces once in 6^15 (5e11).
    EXPECT_NE(FirstRolls(desktop), FirstRolls(desktop));
    ChooseSeed(424242);
    const std::vector<int32_t> seeded = FirstRolls(desktop);
    EXPECT_EQ(seeded, FirstRolls(desktop));
    ChooseSeed(424243);
    EXPECT_NE(seeded, FirstRolls(desktop));
}

TEST_F(FairDice, FramesDrawnBeforeARollDoNotChangeIt) {
    // The first start's way in after the title, the Players screen, blinks its
    // cursor every frame; a player who waits there longer, or whose window is
    // hidden, throws the same dice.
    auto afterWaiting = [](int frames) {
        harness::ForgetSettings();
        StartProgram();
        Tick(151);  // the title closes
        EXPECT_EQ(game.screen, Screen::Players);
        Tick(frames);
        SeatOnePerson();
        return RollThroughTheBoard();
    };
    EXPECT_EQ(afterWaiting(1), afterWaiting(250));
}

TEST(CommandLine, SeedIsReadWhole) {
    struct Case {
        std::vector<const char*> args;
        int status;
        std::optional<uint64_t> seed;
    };
    const Case cases[] = {
        {{"bolvane"}, kGoOnPlaying, std::nullopt},
        {{"bolvane", "--seed", "42"}, kGoOnPlaying, 42},
        {{"bolvane", "--seed=0"}, kGoOnPlaying, 0},
        {{"bolvane", "--seed", "18446744073709551615"}, kGoOnPlaying, UINT64_MAX},
        {{"bolvane", "--seed"}, kExitUsage, std::nullopt},
        {{"bolvane", "--seed", "18446744073709551616"}, kExitUsage, std::nullopt},
        {{"bolvane", "--seed", "-1"}, kExitUsage, std::nullopt},
        {{"bolvane", "--seed", "12x"}, kExitUsage, std::nullopt},
        {{"bolvane", "--seed", ""}, kExitUsage, std::nullopt},
        {{"bolvane", "--seed", "1", "--seed", "2"}, kExitUsage, std::nullopt},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const char* a : c.args) line += std::string(a) + " ";
        SCOPED_TRACE(line);
        GameChoices choices;
        testing::internal::CaptureStderr();
        EXPECT_EQ(AnswerCommandLine(static_cast<int>(c.args.size()), c.args.data(), &choices), c.status);
        testing::internal::GetCapturedStderr();
        if (c.status == kGoOnPlaying) {
            EXPECT_EQ(choices.seed, c.seed);
        }
    }
}

// --stats and --history stand alone: a missing file name, anything more, or
// either of them after the game's own options is refused with the usage, and
// the first line says which argument.
TEST(CommandLine, HistoryOptionsStandAlone) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    const Case cases[] = {
        {{"bolvane", "--history"}, "bolvane: a file name must follow '--history'"},
        {{"bolvane", "--history", "a.csv", "b.csv"}, "bolvane: unexpected argument 'b.csv'"},
        {{"bolvane", "--stats", "x"}, "bolvane: unexpected argument 'x'"},
        {{"bolvane", "--stats", "--seed", "1"}, "bolvane: unexpected argument '--seed'"},
        {{"bolvane", "--stats", "--history", "-"}, "bolvane: unexpected argument '--history'"},
        {{"bolvane", "--seed", "1", "--stats"}, "bolvane: unexpected argument '--stats'"},
        {{"bolvane", "--speech", "--history", "-"}, "bolvane: unexpected argument '--history'"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const char* a : c.args) line += std::string(a) + " ";
        SCOPED_TRACE(line);
        GameChoices choices;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(AnswerCommandLine(static_cast<int>(c.args.size()), c.args.data(), &choices), kExitUsage);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(out, "");
        EXPECT_EQ(err.substr(0, err.find('\n')), c.error);
        EXPECT_NE(err.find("\nUsage: bolvane"), std::string::npos);
    }
}

}  // namespace
