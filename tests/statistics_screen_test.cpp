// The Statistics and Review screens: their pictures from a small fixed
// history, and the stylus's way through them (keys are checked against the
// same taps in the keyboard's table). The history's store is not asked for
// the pictures: the figures are given to the screens directly.
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "harness/sample_history.h"
#include "platform/clock.h"
#include "screens/box.h"
#include "screens/high_scores.h"
#include "screens/review.h"
#include "screens/statistics.h"
#include "tests/golden.h"
#include "tests/harness.h"
#include "tests/screen_helpers.h"

namespace {

void TapAt(const HitRect& r) { Tap(Centre(r).x, Centre(r).y); }

class StatisticsScreen : public ProgramTest {
protected:
    // Reached as a player reaches it: the High Scores panel over a game.
    void Open() {
        screens::OnBoard({false, true});
        game.screen = Screen::HighScores;
        ShowStatistics(harness::SampleStatistics());
    }
    void Frame() {
        SeedShakes(12345);
        Tick();
    }
};

TEST_F(StatisticsScreen, GoldenFiguresLastTotalsAndSpread) {
    Open();
    Frame();
    EXPECT_TRUE(MatchesGolden("screen-statistics"));
}

TEST_F(StatisticsScreen, GoldenAComputerWithOneGame) {
    Open();
    TapAt(kStatisticsPrevious);  // from the first name round to the last, the computer
    ASSERT_EQ(ShownStatisticsIndex(), 2);
    Frame();
    EXPECT_TRUE(MatchesGolden("screen-statistics-computer"));
}

TEST_F(StatisticsScreen, GoldenClearOneNameAsksWithTheName) {
    Open();
    TapAt(kStatisticsClear);
    ASSERT_TRUE(game.boxShown);
    ASSERT_EQ(game.boxKind, BoxClearStatisticsOf);
    Frame();
    EXPECT_TRUE(MatchesGolden("screen-box-clear-statistics"));
}

TEST_F(StatisticsScreen, GoldenReviewOfAGame) {
    Open();
    ShowReview(harness::SampleGameRecord(), harness::SampleGameReview());
    Frame();
    EXPECT_TRUE(MatchesGolden("screen-review"));
}

TEST_F(StatisticsScreen, StatsOnTheHighScoresPanelOpensItAndOkGoesBack) {
    screens::OnBoard({false, true});
    game.screen = Screen::HighScores;
    TapAt(kHighScoresStats);
    EXPECT_EQ(game.screen, Screen::Statistics);
    TapAt(kStatisticsOk);
    EXPECT_EQ(game.screen, Screen::HighScores);
}

TEST_F(StatisticsScreen, TheArrowsStepThroughTheNamesRoundTheEnds) {
    Open();
    struct Step {
        const HitRect& arrow;
        int shown;
    };
    const Step steps[] = {{kStatisticsNext, 1}, {kStatisticsNext, 2}, {kStatisticsNext, 0},
                          {kStatisticsPrevious, 2}, {kStatisticsPrevious, 1}};
    for (const Step& step : steps) {
        TapAt(step.arrow);
        EXPECT_EQ(ShownStatisticsIndex(), step.shown);
    }
    EXPECT_EQ(game.screen, Screen::Statistics);
}

TEST_F(StatisticsScreen, ClearingOneNameWaitsForYes) {
    Open();
    TapAt(kStatisticsNext);
    TapAt(kStatisticsClear);
    ASSERT_EQ(game.boxKind, BoxClearStatisticsOf);
    TapAt(kBoxNo);
    EXPECT_FALSE(game.boxShown);
    EXPECT_EQ(StatisticsCount(), 3);
    EXPECT_EQ(ShownStatisticsIndex(), 1);
    // Yes clears and reads the history again: this test's settings hold none.
    TapAt(kStatisticsClear);
    TapAt(kBoxYes);
    EXPECT_FALSE(game.boxShown);
    EXPECT_EQ(game.screen, Screen::Statistics);
    EXPECT_EQ(StatisticsCount(), 0);
    EXPECT_EQ(ShownStatistics(), nullptr);
}

TEST_F(StatisticsScreen, ClearingEveryNameWaitsForYes) {
    Open();
    TapAt(kStatisticsAll);
    ASSERT_EQ(game.boxKind, BoxClearAllStatistics);
    TapAt(kBoxNo);
    EXPECT_EQ(StatisticsCount(), 3);
    TapAt(kStatisticsAll);
    TapAt(kBoxYes);
    EXPECT_FALSE(game.boxShown);
    EXPECT_EQ(StatisticsCount(), 0);
}

// With nothing recorded there is no name to clear or review.
TEST_F(StatisticsScreen, AnEmptyHistoryOffersNothingToClearOrReview) {
    Open();
    ShowStatistics({});
    for (const HitRect* button : {&kStatisticsClear, &kStatisticsAll, &kStatisticsGames, &kStatisticsNext}) {
        TapAt(*button);
        EXPECT_FALSE(game.boxShown);
        EXPECT_EQ(game.screen, Screen::Statistics);
    }
    Tick();  // and draws
}

TEST_F(StatisticsScreen, GamesOpensTheReviewAndOkComesBackToTheSameName) {
    Open();
    TapAt(kStatisticsNext);
    TapAt(kStatisticsGames);
    EXPECT_EQ(game.screen, Screen::Review);
    Tick();
    TapAt(kReviewOk);
    EXPECT_EQ(game.screen, Screen::Statistics);
    EXPECT_EQ(ShownStatisticsIndex(), 1);
}

TEST_F(StatisticsScreen, TheReviewPagesThroughPersonsAndGames) {
    Open();
    ShowReview(harness::SampleGameRecord(), harness::SampleGameReview());
    EXPECT_EQ(ReviewGameCount(), 1);
    struct Step {
        const HitRect& arrow;
        int person, gameShown;
    };
    // Persons go round; games stop at the newest and the oldest.
    const Step persons[] = {{kReviewPersonNext, 1, 0}, {kReviewPersonNext, 0, 0}, {kReviewPersonPrevious, 1, 0},
                            {kReviewGameNext, 1, 0}};
    for (const Step& step : persons) {
        TapAt(step.arrow);
        EXPECT_EQ(ShownPersonIndex(), step.person);
        EXPECT_EQ(ShownGameIndex(), step.gameShown);
    }
    const int64_t ids[] = {30, 20, 10};
    ShowReviewOfGames(ids);
    const Step games[] = {{kReviewGamePrevious, 0, 0}, {kReviewGameNext, 0, 1}, {kReviewGameNext, 0, 2},
                          {kReviewGameNext, 0, 2}, {kReviewGamePrevious, 0, 1}};
    for (const Step& step : games) {
        TapAt(step.arrow);
        EXPECT_EQ(ShownGameIndex(), step.gameShown);
    }
    EXPECT_EQ(ReviewGameCount(), 3);
    Tick();
    TapAt(kReviewOk);
    EXPECT_EQ(game.screen, Screen::Statistics);
}

TEST_F(StatisticsScreen, NoRecordedGameNoReviewOfTheLastGame) {
    screens::OnBoard({false, true});
    EXPECT_FALSE(OpenReviewOfLastGame());
    EXPECT_EQ(game.screen, Screen::Board);
}

}  // namespace
