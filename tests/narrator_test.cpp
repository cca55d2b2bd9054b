// The game in words: each screen and key, through the real keyboard routing,
// and the phrase it must queue for the speech service (headless, the phrases
// are kept instead of spoken).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/scoring.h"
#include "platform/clock.h"
#include "platform/headless.h"
#include "platform/text.h"
#include "harness/sample_history.h"
#include "screens/menu.h"
#include "screens/review.h"
#include "screens/statistics.h"
#include "shell/narrator.h"
#include "tests/harness.h"
#include "tests/rules_helpers.h"

namespace {

using harness::Key;
using harness::Type;

// The phrases queued since the last call.
std::vector<std::string> Heard() {
    // The log is copied before it is cleared, so a test can call this once to throw away what its
    // preparation queued and again to get just the phrases of the step under test.
    std::vector<std::string> heard = HeadlessSpoken();
    HeadlessClearSpoken();
    return heard;
}

// Two people, speech on, the first roll made with dice of our choosing.
void BoardAfterARoll() {
    rules::SeatPlayers({false, false});
    WideCopy(game.players[0].name, kNameLength, u"ANNA");
    WideCopy(game.players[1].name, kNameLength, u"BERT");
    // With the animation off, the two ticks after the space key are enough for the roll to finish;
    // a roll still under way would not yet have its faces to overwrite.
    game.options[ShowAnimation] = 0;
    game.options[SpeakGame] = 1;
    Tick();
    Key(VK_SPACE);
    Tick(2);
    // These faces replace the ones thrown, and the expected phrases depend on them: die 2 is a
    // three, die 4 is a six, and Threes is worth 3 + 3 = 6.
    rules::SetDice({3, 3, 5, 6, 1});
    Tick();
}

// Speech is already on when the screen changes, so the opening phrase may be queued here; the case
// loop drops it before the key under test is pressed.
void OnScreen(Screen screen) {
    rules::SeatPlayers({false, false});
    game.options[SpeakGame] = 1;
    Tick();
    game.screen = screen;
    Tick();
}

// One row of the table. What setUp queues is dropped, then act runs and its last phrase is
// compared. A null phrase means that act makes its own checks, because the expected words are
// known only at run time.
struct Case {
    const char* name;
    std::function<void()> setUp;
    std::function<void()> act;
    const char* phrase;  // the last phrase queued
};

class Narrator : public ProgramTest {};

TEST_F(Narrator, EachKeySpeaksWhatItChanged) {
    // Card rows are counted from Aces: the first arrow only shows the cursor, so three presses of
    // Down reach Threes. In the totals case the 24 stands in the x3 column, which gives 24 * 3 =
    // 72 as the grand total.
    const std::vector<Case> cases = {
        {"a roll: the dice and the rolls left", [] {
             rules::SeatPlayers({false, false});
             game.options[ShowAnimation] = 0;
             game.options[SpeakGame] = 1;
             Tick();
             // The seed is set just before the roll so that act can set it again and draw the same
             // numbers.
             SeedRandom(7);
         },
         [] {
             Key(VK_SPACE);
             Tick(2);
             SeedRandom(7);  // the faces the roll must have thrown, and said
             static const char* const faces[] = {"one", "two", "three", "four", "five", "six"};
             static std::string expected;
             expected.clear();
             // This replay holds only while a roll draws one number for each die, in die order,
             // and takes it modulo 6. A remainder of 0 is "one" and 5 is "six".
             for (int die = 0; die < kDice; ++die) expected += std::string(die ? ", " : "") + faces[Random() % 6];
             expected += "; two rolls left";
             // A failed ASSERT inside a lambda leaves only the lambda, so back() is not called on
             // an empty log, and the loop goes on to the next case.
             ASSERT_FALSE(HeadlessSpoken().empty());
             EXPECT_EQ(HeadlessSpoken().back(), expected);
         },
         nullptr},
        {"a die kept", BoardAfterARoll, [] { Key('2'); }, "Kept: die 2, three"},
        {"a die freed", [] { BoardAfterARoll(); Key('4'); }, [] { Key('4'); }, "Freed: die 4, six"},
        // The first arrow shows the cursor where it is; the next ones move it.
        {"the card cursor on an empty cell", BoardAfterARoll, [] { Key(VK_DOWN); Key(VK_DOWN); Key(VK_DOWN); },
         "Threes, column one: 6"},
        {"the card cursor on a written cell", [] { BoardAfterARoll(); game.players[0].score[Aces][1] = 3; },
         [] { Key(VK_RIGHT); Key(VK_RIGHT); }, "Aces, column two: holds 3"},
        {"a cell scored", [] { BoardAfterARoll(); Key(VK_DOWN); Key(VK_DOWN); Key(VK_DOWN); },
         [] { Key(VK_RETURN); Tick(); }, "ANNA: Threes, column one, 6"},
        {"the menu opens", BoardAfterARoll, [] { Key(VK_ESCAPE); }, "Menu"},
        {"a menu row", [] { BoardAfterARoll(); Key(VK_ESCAPE); }, [] { Key(VK_DOWN); Key(VK_DOWN); }, "Undo"},
        {"a box's question", [] { BoardAfterARoll(); Key(VK_ESCAPE); }, [] { Key('Q'); },
         "Quit the game? Yes or no"},
        {"an option switched", [] { OnScreen(Screen::Options); }, [] { Key('2'); }, "Show animation, off"},
        {"an option switched on", [] { OnScreen(Screen::Options); game.options[ShowTurns] = 0; Tick(); },
         [] { Key('3'); }, "Show number of turns, on"},
        {"the Players screen opens: its name and the focused row, in one phrase",
         [] { rules::SeatPlayers({false}); game.options[SpeakGame] = 1; Tick(); },
         [] { game.screen = Screen::Players; game.cursorRow = 0; Tick(); },
         "Players. Type the names; Insert marks a computer player; F2 starts. Player 1: PLAYER 1"},
        {"a letter typed", [] { OnScreen(Screen::Players); game.cursorRow = 2; game.players[2].name[0] = 0; Tick(); },
         [] { Type("Z"); }, "Z"},
        {"the Rules page moved onto the next paragraph", [] { OnScreen(Screen::Rules); },
         [] {
             // The key is held down across the ticks instead of tapped, because the page moves
             // while it is down: forty rows in four ticks is ten a tick.
             harness::KeyDown(VK_NEXT);
             Tick(4);  // forty rows: the first paragraph has gone up
             harness::KeyUp(VK_NEXT);
         },
         "At the end your grand total counts the x1 column once, the x2 column twice and the x3 column three "
         "times. The highest grand total wins, and the ten best are kept in the High Scores."},
        {"H: the hint in words", [] { BoardAfterARoll(); Key(VK_SPACE); Tick(2); Key(VK_SPACE); Tick(2); },
         [] {
             Key('H');
             ASSERT_TRUE(game.hintShown);
             // The category is an index into the names below, so a negative one must stop the case
             // here.
             ASSERT_GE(game.hintCategory, 0);  // after the last roll the hint is a cell
             // The order must match the category numbers of the score card, since hintCategory
             // picks the name directly.
             static const char* const names[] = {"Aces", "Twos", "Threes", "Fours", "Fives", "Sixes",
                 "3 of a kind", "4 of a kind", "Full house", "Small straight", "Large straight", "Quintaro", "Chance"};
             static const char* const columns[] = {"column one", "column two", "column three"};
             ASSERT_FALSE(HeadlessSpoken().empty());
             EXPECT_EQ(HeadlessSpoken().back(), std::string("Hint: score ") + names[game.hintCategory] + ", " +
                                                    columns[game.hintColumn]);
         },
         nullptr},
        {"T: the totals", [] { BoardAfterARoll(); game.players[0].score[Sixes][2] = 24; Tick(); },
         [] { Key('T'); }, "ANNA: column one 0, column two 0, column three 24, grand total 72"},
        {"F5: again", [] { BoardAfterARoll(); Key('2'); }, [] { Key(VK_F5); }, "Kept: die 2, three"},
        {"the Statistics open: the name shown and its figures", [] { OnScreen(Screen::HighScores); },
         [] { ShowStatistics(harness::SampleStatistics()); Tick(); },
         "Statistics. ANNA: 24 games, won 9, mean 612, best 802, worst 455, bonus 58 percent, 3 Quintaros"},
        {"the next name", [] { OnScreen(Screen::HighScores); ShowStatistics(harness::SampleStatistics()); Tick(); },
         [] { Key(VK_RIGHT); },
         "BERT: 2 games, won 1, mean 541, best 601, worst 480, bonus 50 percent, 0 Quintaros"},
        {"clearing a name asks with the name",
         [] { OnScreen(Screen::HighScores); ShowStatistics(harness::SampleStatistics()); Tick(); },
         [] { Key(VK_DELETE); }, "Clear the statistics of ANNA? Yes or no"},
        {"the Review opens: what the person's decisions cost", [] { OnScreen(Screen::HighScores); },
         [] { ShowReview(harness::SampleGameRecord(), harness::SampleGameReview()); Tick(); },
         "Review. ANNA lost 14.7 expected points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts the program anew, so a menu, box or score left by one case does not
        // reach the next.
        StartProgram();
        Tick(151);  // past the title
        c.setUp();
        Heard();
        c.act();
        // Phrases left in the log by such a case do no harm: the next case empties it after its
        // own setUp.
        if (!c.phrase) continue;
        const std::vector<std::string> heard = Heard();
        // Unlike the checks inside act, a failure here ends the whole test, and the cases after it
        // do not run.
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back(), c.phrase);
    }
}

TEST_F(Narrator, TheTurnPassingAndTheGamesEndAreAnnounced) {
    BoardAfterARoll();
    // The first Down shows the cursor on Aces and the second moves it to Twos. With no two among
    // the dice, Return writes 0 there and the turn passes to BERT.
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_RETURN);
    Tick();
    Heard();
    Key(VK_SPACE);
    Tick(2);
    const std::vector<std::string> turn = Heard();
    ASSERT_FALSE(turn.empty());
    // The turn must be announced before anything the roll adds, hence front. Thirteen categories
    // in three columns make the 39 turns of each player.
    EXPECT_EQ(turn.front(), "BERT's turn, turn 1 of 39");

    // Every cell filled but one; the last scoring ends the game.
    rules::FillCard(game.players[0], 2);
    rules::FillCard(game.players[1], 3);
    // BERT has already rolled in this turn, so a tap on this one open cell can score it and end
    // the game.
    game.players[1].score[Chance][2] = kEmptyCell;
    // Two players with 39 cells each make 78 turns.
    game.turnCount = 78;
    Tick();
    Heard();
    Tap(rules::CellX(2), rules::CellY(Chance));
    Tick(2);
    const std::vector<std::string> end = Heard();
    ASSERT_FALSE(end.empty());
    // BERT's Chance depends on dice the test did not set, so the totals are read from the finished
    // cards instead of being written out.
    const std::string bert = std::to_string(GrandTotal(game.players[1]));
    const std::string anna = std::to_string(GrandTotal(game.players[0]));
    EXPECT_EQ(end.back(), "Game over. First, BERT, " + bert + ", high score. Second, ANNA, " + anna + ", high score.");
}

TEST_F(Narrator, SpeechOffQueuesNothing) {
    BoardAfterARoll();
    game.options[SpeakGame] = 0;
    Tick();
    // Whatever was queued while speech was still on is dropped, so the log must stay empty from
    // here.
    Heard();
    Key('2');
    Key(VK_ESCAPE);
    Key(VK_DOWN);
    // F5 repeats the last phrase when speech is on; here it must stay silent although phrases were
    // queued earlier.
    Key(VK_F5);
    Tick(5);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(Narrator, TheDesktopsScreenReaderSwitchesSpeechOn) {
    HeadlessOptions options;
    options.screenReader = true;
    StartProgram(options);
    Tick();
    // The test itself does not set the option; starting with a screen reader present must have
    // done it.
    EXPECT_EQ(game.options[SpeakGame], 1);
    const std::vector<std::string> heard = Heard();
    ASSERT_FALSE(heard.empty());
    // The first phrase is checked, since others may follow it as the program goes on.
    EXPECT_EQ(heard.front(), "Speech on");
}

}  // namespace
