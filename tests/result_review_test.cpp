// The review of the game just ended, from its result: R or a tap on REVIEW
// opens it on that game's record, and its OK comes back to the result.
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "game/turn.h"
#include "harness/harness.h"
#include "screens/result.h"
#include "screens/review.h"
#include "tests/rules_helpers.h"
#include "tests/settings_folder.h"

namespace {

using namespace rules;

class ResultReview : public SettingsFolderTest {
protected:
    void TearDown() override {
        harness::StopProgram();
        SettingsFolderTest::TearDown();
    }

    // The seats play a whole game: a person rolls once and scores the best
    // cell by the rules' own calls (the log written by them), a computer as
    // the program plays it.
    void PlayAGame(const std::vector<bool>& seats) {
        harness::StartProgram();
        SeatPlayers(seats);
        game.options[ShowAnimation] = 0;
        game.options[PlaySound] = 0;
        for (int ticks = 0; ticks < 200000 && !game.gameOver; ++ticks) {
            harness::Tick();
            if (game.rolling || game.cpuTurn) continue;
            if (game.rollsLeft == kRollsPerTurn) {
                if (!game.players[NextToRoll()].isComputer) harness::Tap(kRollX, kRollY);
                continue;
            }
            if (game.players[game.currentPlayer].isComputer) continue;
            // A roll in the tick between the last scoring and the game's end
            // finds no empty cell: the next tick ends the game.
            const CellChoice cell = BestEmptyCell();
            if (cell.category >= 0) ScoreCell(cell.category, cell.column);
        }
        harness::Tick(2);
    }
};

TEST_F(ResultReview, RAndATapOnReviewOpenTheGameJustEndedAndOkComesBack) {
    PlayAGame({false, true});
    ASSERT_TRUE(game.gameOver);
    ASSERT_TRUE(game.resultShown);
    ASSERT_TRUE(ResultOffersReview(game));

    harness::Key('R');
    ASSERT_EQ(game.screen, Screen::Review);
    const GameRecord* shown = ShownGameRecord();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->seatCount, 2);
    for (int i = 0; i < game.result.count; ++i)
        EXPECT_EQ(shown->seats[game.result.seat[i]].total, game.result.total[i]) << i;
    ASSERT_NE(ShownGameReview(), nullptr) << "the game's log plays to its cards";
    EXPECT_EQ(ShownGameReview()->personCount, 1);

    harness::Key(VK_RETURN);
    EXPECT_EQ(game.screen, Screen::Board);
    EXPECT_TRUE(game.resultShown) << "the result waits to be put away";

    harness::Tap(Centre(kResultReview).x, Centre(kResultReview).y);
    EXPECT_EQ(game.screen, Screen::Review);
}

// A game of computers alone offers no review: R does nothing, and the
// corner is part of the result a tap puts away.
TEST_F(ResultReview, AGameOfComputersAloneOffersNone) {
    PlayAGame({true, true});
    ASSERT_TRUE(game.resultShown);
    EXPECT_FALSE(ResultOffersReview(game));
    harness::Key('R');
    EXPECT_EQ(game.screen, Screen::Board);
    EXPECT_TRUE(game.resultShown);
}

}  // namespace
