// The computer players' pace: as it always was, a quarter of the waits, or
// none at all (each computer's whole turn in one frame, its rolls untumbled).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "game/game_state.h"
#include "screens/options.h"
#include "tests/harness.h"
#include "tests/screen_helpers.h"

namespace {

using namespace screens;

class Pace : public ProgramTest {
protected:
    // Computer players seated, the animation on as a player would have it.
    void Seat(int computers, uint8_t pace) {
        harness::StartComputerGame(computers);
        game.options[ShowAnimation] = 1;
        game.options[ComputerPace] = pace;
    }
    // Frames until the first computer's turn is scored.
    int FramesOfTheFirstTurn() {
        int frames = 0;
        while (game.players[0].score[0][0] == kEmptyCell && !AnyScored() && frames < 10000) {
            Tick();
            ++frames;
        }
        return frames;
    }
    static bool AnyScored() {
        for (const auto& row : game.players[0].score)
            for (int32_t cell : row)
                if (cell != kEmptyCell) return true;
        return false;
    }
};

TEST_F(Pace, ATapOnThePaceLineGoesOnToTheNextChoice) {
    OnBoard();
    game.screen = Screen::Options;
    const HitRect line = OptionLine(ComputerPace);
    const uint8_t expected[] = {PaceFast, PaceInstant, PaceAsNow};
    for (uint8_t pace : expected) {
        Tap(Centre(line).x, line.bottom);  // the choices' row, below the label
        EXPECT_EQ(game.options[ComputerPace], pace);
    }
    // The line above is still the sixth option's, whole.
    Tap(100, line.top - 1);
    EXPECT_EQ(game.options[SpeakGame], 1);
    EXPECT_EQ(game.options[ComputerPace], PaceAsNow);
}

TEST_F(Pace, FastTakesAQuarterOfTheWaitsAndInstantOneFrame) {
    Seat(1, PaceAsNow);
    const int asNow = FramesOfTheFirstTurn();
    Seat(1, PaceFast);
    const int fast = FramesOfTheFirstTurn();
    Seat(1, PaceInstant);
    const int instant = FramesOfTheFirstTurn();
    // The waits of a turn are 25 + 30 + 30 + 60 frames as now; the rolls tumble at both paces.
    EXPECT_GT(asNow - fast, (25 + 30 + 30 + 60) * 3 / 4 - 8);
    EXPECT_LT(fast, asNow / 2);
    EXPECT_LE(instant, 2) << "armed in one frame, played whole in the next";
}

TEST_F(Pace, AtInstantTheComputersRollsNeverTumble) {
    Seat(2, PaceInstant);
    for (int frame = 0; frame < 60; ++frame) {
        Tick();
        EXPECT_FALSE(game.rolling) << "frame " << frame;
    }
}

// A whole four-computer game headless, at the instant pace: one frame a turn,
// 13 categories in 3 columns for each of four players, and a few to start and end.
TEST_F(Pace, AFourComputerGameAtInstantEndsInABoundedNumberOfFrames) {
    Seat(4, PaceInstant);
    const int64_t frames = harness::PlayToTheEnd(100000);
    ASSERT_GT(frames, 0);
    EXPECT_LE(frames, 13 * 3 * 4 + 10);
    std::printf("a four-computer game at the instant pace: %lld frames\n", static_cast<long long>(frames));
    for (int seat = 0; seat < 4; ++seat)
        for (const auto& row : game.players[seat].score)
            for (int32_t cell : row) EXPECT_NE(cell, kEmptyCell);
}

// A person among the computers still plays at their own speed: the pace
// touches only the computers' turns, and a person's roll tumbles.
TEST_F(Pace, APersonsRollStillTumblesAtInstant) {
    OnBoard({false, true});
    game.options[ShowAnimation] = 1;
    game.options[ComputerPace] = PaceInstant;
    Tap(rules::kRollX, rules::kRollY);
    Tick();
    EXPECT_TRUE(game.rolling);
}

}  // namespace
