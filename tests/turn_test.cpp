/*
 * Drives single turns of the game through simulated stylus taps and clock ticks, then checks the
 * global game state that those taps leave behind. Each test first seats people or computers, and
 * many then roll through a helper that waits until the dice are settled and the card shows their
 * values. Rolling, scoring, undo, the hand-over to the next seat and the computer's timing all
 * work on that one shared state, so the order of taps and ticks matters. Some steps, such as
 * arming a computer or ending the game, happen on a tick and not on the tap before it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/game_state.h"
#include "game/scoring.h"
#include "game/turn.h"
#include "platform/clock.h"
#include "platform/headless.h"
#include "sound/effects.h"
#include "tests/harness.h"
#include "tests/rules_helpers.h"

namespace {

using namespace rules;

// The real program with the title closed and people seated; rolls end in the
// first frame after the roll unless a test turns the animation on.
class Turn : public ProgramTest {
protected:
    void Seat(std::initializer_list<bool> computers) {
        SeatPlayers(computers);
        game.options[ShowAnimation] = 0;
        // Sounds made while seating are dropped, so a later check sees just those the test itself
        // caused.
        HeadlessClearSoundsPlayed();
    }
    // A roll, and one frame more so the card shows the new dice's potentials.
    void RollAndSettle() {
        Tap(kRollX, kRollY);
        Tick(2);
        // A failed ASSERT returns from this helper alone; the calling test carries on after it.
        ASSERT_EQ(game.rolling, 0);
    }
    // Follows currentPlayer, which still names the last scorer until the next roll passes the
    // turn.
    PlayerRecord& Current() { return game.players[game.currentPlayer]; }
};

TEST_F(Turn, RefusedRollsChangeNothingAndAreSilent) {
    Seat({false, false});
    RollAndSettle();
    struct Refusal {
        const char* why;
        void (*arrange)();
    };
    const Refusal refusals[] = {
        {"all five held", [] { std::memset(game.held, 1, sizeof game.held); }},
        {"no roll left", [] { game.rollsLeft = 0; }},
        {"a roll runs", [] { game.rolling = 1; }},
    };
    // Each pass restores a state in which a roll is allowed, then breaks one condition, so a
    // refusal can come from that condition alone.
    for (const Refusal& refusal : refusals) {
        game.rollsLeft = 2;
        game.rolling = 0;
        std::memset(game.held, 0, sizeof game.held);
        refusal.arrange();
        HeadlessClearSoundsPlayed();
        // The snapshot is taken after arrange has run, so the byte comparison covers what RollDice
        // itself does and not the setup.
        std::vector<unsigned char> before(sizeof(GameState));
        std::memcpy(before.data(), &game, sizeof(GameState));
        RollDice();
        EXPECT_EQ(std::memcmp(before.data(), &game, sizeof(GameState)), 0) << refusal.why;
        EXPECT_TRUE(HeadlessSoundsPlayed().empty()) << refusal.why;
    }
}

TEST_F(Turn, TheTurnPassesOnTheNextRollNeverOnTheFirstOfAGame) {
    Seat({false, false, false, false, false, false, false, false});
    RollAndSettle();
    EXPECT_EQ(game.currentPlayer, 0);
    EXPECT_EQ(game.turnCount, 1);
    EXPECT_EQ(game.rollsLeft, 2);
    Tap(CellX(0), CellY(Chance));
    // Scoring refills the rolls to 3 but leaves currentPlayer alone; the next roll is what moves
    // the turn on.
    EXPECT_EQ(game.rollsLeft, 3);
    Tick(5);
    EXPECT_EQ(game.currentPlayer, 0);  // the scorer's card stays up
    RollAndSettle();
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_EQ(game.turnCount, 2);
    // The roll that opens a turn also saves the new player's card as the record to undo to.
    EXPECT_EQ(std::memcmp(&game.undoRecord, &game.players[1], sizeof(PlayerRecord)), 0);
    // The last seat hands back to the first.
    game.currentPlayer = 7;
    Tap(CellX(0), CellY(Chance));
    RollAndSettle();
    EXPECT_EQ(game.currentPlayer, 0);
}

TEST_F(Turn, OnePlayerKeepsTheTurn) {
    Seat({false});
    for (int turn = 0; turn < 3; ++turn) {
        RollAndSettle();
        // A new column each turn, because a filled Chance cell would take no second tap.
        Tap(CellX(turn), CellY(Chance));
        EXPECT_EQ(game.currentPlayer, 0);
    }
    EXPECT_EQ(game.turnCount, 3);
}

TEST_F(Turn, ScoringNeedsARollAndEndsTheTurn) {
    Seat({false});
    Tap(CellX(1), CellY(Twos));
    EXPECT_EQ(game.players[0].score[Twos][1], kEmptyCell);
    RollAndSettle();
    // Read before the tap, as the expected score must come from the dice that are about to be
    // scored.
    const int32_t twos = game.potential[Twos];
    // One die is held so that the loop below can show that scoring lets go of the dice.
    game.held[3] = 1;
    Tap(CellX(1), CellY(Twos));
    EXPECT_EQ(game.players[0].score[Twos][1], twos);
    EXPECT_EQ(game.rollsLeft, 3);
    for (uint8_t h : game.held) EXPECT_EQ(h, 0);
    // Filled cells and the rows between take no taps.
    RollAndSettle();
    Tap(CellX(1), CellY(Twos));
    Tap(CellX(1), 140);
    Tap(CellX(1), 280);
    EXPECT_EQ(game.players[0].score[Twos][1], twos);
    // Still 2 after one roll: a tap that had scored would have put it back to 3.
    EXPECT_EQ(game.rollsLeft, 2);
}

TEST_F(Turn, EveryCellBoxScoresItsOwnCell) {
    Seat({false});
    for (int c = 0; c < kColumns; ++c) {
        for (int category = 0; category < kCategories; ++category) {
            RollAndSettle();
            Tap(CellX(c), CellY(category));
            ASSERT_NE(game.players[0].score[category][c], kEmptyCell) << category << " " << c;
            int filled = 0;
            for (auto& row : game.players[0].score) {
                for (int32_t cell : row) filled += cell != kEmptyCell;
            }
            // Counting the filled cells shows that the tap wrote one cell and no other. In column
            // 1, category 0, the count must be kCategories + 1: the whole first column and this
            // cell.
            ASSERT_EQ(filled, c * kCategories + category + 1);
        }
    }
}

TEST_F(Turn, AfterTheThirdRollThePlayerMustScore) {
    Seat({false, false});
    for (int roll = 1; roll <= 3; ++roll) {
        RollAndSettle();
        EXPECT_EQ(game.rollsLeft, 3 - roll);
    }
    const int turns = game.turnCount;
    Tap(kRollX, kRollY);
    EXPECT_EQ(game.rolling, 0);
    // With two seats, a wrongly accepted fourth roll could start the other player's turn, which
    // would show as a higher turnCount.
    EXPECT_EQ(game.turnCount, turns);
    Tap(CellX(2), CellY(Chance));
    EXPECT_EQ(game.rollsLeft, 3);
}

TEST_F(Turn, TheRollEndsPastX170WithFacesFromTheGamesGenerator) {
    Seat({false, false});
    game.options[ShowAnimation] = 1;
    constexpr uint64_t kSeed = 20261217;
    SeedRandom(kSeed);
    Tap(kRollX, kRollY);
    Tap(DieX(), DieY(1));  // no holds while the dice tumble
    EXPECT_EQ(game.held[1], 0);
    int frames = 0;
    while (game.rolling && frames < 100) {
        Tick();
        ++frames;
        if (game.rolling) {
            // The dice start at -50 and move 10 a frame: frame 22 puts them at 170, still rolling,
            // and frame 23 would reach 180, so the roll ends there and rollX goes back to -50.
            EXPECT_EQ(game.rollX, -50 + 10 * frames);
        }
    }
    EXPECT_EQ(frames, 23);
    EXPECT_EQ(game.rollX, -50);
    EXPECT_EQ(game.tumbleFrame, 1);
    EXPECT_EQ(game.bonusArmed, 1);
    // Dice 0 to 4 in order, the next numbers of the sequence: not the clock's.
    SeedRandom(kSeed);
    // Faces are stored as 0 to 5. Seeding again replays the sequence, which matches only if
    // nothing else draws a number between the seeding and the dice.
    for (int die = 0; die < kDice; ++die) EXPECT_EQ(game.dice[die], Random() % 6);
}

TEST_F(Turn, HeldDiceKeepTheirFaces) {
    Seat({false, false});
    RollAndSettle();
    Tap(DieX(), DieY(0));
    Tap(DieX(), DieY(4));
    Tap(DieX(), DieY(2));
    Tap(DieX(), DieY(2));  // let go again
    EXPECT_EQ(game.held[0], 1);
    EXPECT_EQ(game.held[2], 0);
    EXPECT_EQ(game.held[4], 1);
    const int32_t first = game.dice[0], last = game.dice[4];
    constexpr uint64_t kSeed = 99;
    SeedRandom(kSeed);
    RollAndSettle();
    EXPECT_EQ(game.dice[0], first);
    EXPECT_EQ(game.dice[4], last);
    SeedRandom(kSeed);
    // Held dice use up no numbers: dice 1, 2 and 3 take the first three of the sequence, though
    // die 0 comes before them.
    for (int die : {1, 2, 3}) EXPECT_EQ(game.dice[die], Random() % 6);
}

TEST_F(Turn, HoldOnHoldsEveryDieAfterARoll) {
    Seat({false, false});
    game.options[HoldOn] = 1;
    RollAndSettle();
    for (uint8_t h : game.held) EXPECT_EQ(h, 1);
    Tap(kRollX, kRollY);
    EXPECT_EQ(game.rolling, 0);
    EXPECT_EQ(game.rollsLeft, 2);
    // This tap lets die 3 go, and one free die is enough for the roll to be accepted.
    Tap(DieX(), DieY(3));
    Tap(kRollX, kRollY);
    EXPECT_EQ(game.rolling, 1);
    // The roll is counted when it starts, not when it ends: rolling is still 1 here.
    EXPECT_EQ(game.rollsLeft, 1);
}

TEST_F(Turn, UndoTakesBackTheLastScoring) {
    Seat({false, false});
    RollAndSettle();
    RollAndSettle();
    // Taken after two rolls, so one roll is left; the undo must bring back that number and not a
    // full 3.
    const PlayerRecord before = game.players[0];
    int32_t dice[kDice];
    std::memcpy(dice, game.dice, sizeof dice);
    // Undo before any scoring in the turn changes nothing.
    UndoLastScore();
    EXPECT_EQ(std::memcmp(&game.players[0], &before, sizeof before), 0);
    EXPECT_EQ(game.rollsLeft, 1);

    Tap(CellX(0), CellY(Chance));
    EXPECT_NE(game.players[0].score[Chance][0], kEmptyCell);
    UndoLastScore();
    EXPECT_EQ(game.players[0].score[Chance][0], kEmptyCell);
    EXPECT_EQ(std::memcmp(&game.players[0], &before, sizeof before), 0);
    EXPECT_EQ(game.rollsLeft, 1);
    EXPECT_EQ(std::memcmp(game.dice, dice, sizeof dice), 0);
    EXPECT_EQ(game.bonusArmed, 1);
    EXPECT_EQ(game.lastBonusTurn, -1);
    // The same dice can be scored again elsewhere.
    Tick();
    // A second scoring after the undo shows that the turn is truly open again, with Chance left
    // empty.
    Tap(CellX(0), CellY(Aces));
    EXPECT_NE(game.players[0].score[Aces][0], kEmptyCell);
    EXPECT_EQ(game.players[0].score[Chance][0], kEmptyCell);
}

TEST_F(Turn, UndoDropsAComputerTurnArmedForTheNextPlayer) {
    Seat({false, true});
    RollAndSettle();
    Tap(CellX(0), CellY(Chance));
    Tick();
    // The computer is armed while currentPlayer is still 0, so an undo at this point has to cancel
    // the waiting turn as well as restore the card.
    EXPECT_EQ(game.cpuTurn, 1);
    UndoLastScore();
    EXPECT_EQ(game.cpuTurn, 0);
    EXPECT_EQ(game.cpuRollsLeft, 0);
    EXPECT_EQ(game.currentPlayer, 0);
    EXPECT_EQ(game.rollsLeft, 2);
}

TEST_F(Turn, TheGameEndsOnTheTickAfterTheLastCell) {
    Seat({false, false});
    FillCard(game.players[0], 5);
    FillCard(game.players[1], 5);
    // The one empty cell left in the game; scoring it fills the last card.
    game.players[1].score[Sixes][2] = kEmptyCell;
    game.currentPlayer = 0;
    // Any count above 0 makes the next roll pass the turn from seat 0 to seat 1; at 0 it would
    // count as the first roll of a game and stay with seat 0. That roll makes it 78.
    game.turnCount = 77;
    RollAndSettle();
    EXPECT_EQ(game.currentPlayer, 1);
    Tap(CellX(2), CellY(Sixes));
    EXPECT_EQ(game.gameOver, 0);
    EXPECT_EQ(game.highScoresEntered, 0);
    Tick();
    EXPECT_EQ(game.gameOver, 1);
    EXPECT_EQ(game.highScoresEntered, 1);
    // The board now ignores the stylus, except the Score Board button.
    Tap(kRollX, kRollY);
    EXPECT_EQ(game.rolling, 0);
    EXPECT_EQ(game.turnCount, 78);
    Tap(kScoreBoardX, kScoreBoardY);
    EXPECT_EQ(game.screen, Screen::ScoreBoard);
}

TEST_F(Turn, PressesOnlyShowLooks) {
    Seat({false, false});
    Press(kRollX, kRollY);
    EXPECT_EQ(game.rollPressed, 1);
    EXPECT_EQ(game.rolling, 0);
    // Letting go away from the button clears its pressed look without rolling; the release further
    // down, on the button itself, does act.
    Release(0, 0);
    EXPECT_EQ(game.rollPressed, 0);
    EXPECT_EQ(game.rolling, 0);
    Press(kScoreBoardX, kScoreBoardY);
    EXPECT_EQ(game.scoreBoardPressed, 1);
    Release(kScoreBoardX, kScoreBoardY);
    EXPECT_EQ(game.scoreBoardPressed, 0);
    EXPECT_EQ(game.screen, Screen::ScoreBoard);
}

TEST_F(Turn, AComputerTurnIgnoresTheBoardButNotTheScoreBoardButton) {
    Seat({true, false});
    Tick();
    ASSERT_EQ(game.cpuTurn, 1);
    EXPECT_EQ(game.cpuDelay, 25);  // the first turn of a game
    Press(kRollX, kRollY);
    EXPECT_EQ(game.rollPressed, 0);
    Release(kRollX, kRollY);
    EXPECT_EQ(game.rolling, 0);
    EXPECT_EQ(game.turnCount, 0);
    Tap(kScoreBoardX, kScoreBoardY);
    EXPECT_EQ(game.screen, Screen::ScoreBoard);
}

// Armed with 25, the first roll comes 26 frames later; the steps then follow
// at 31-frame spacing (30 + 1) and the final choice 61 frames after the third roll.
TEST_F(Turn, AComputerTurnIsPacedByItsDelays) {
    Seat({true, false});
    Tick();
    ASSERT_EQ(game.cpuTurn, 1);
    int rollFrames[3] = {};
    int rolls = 0;
    int frame = 0;
    while (game.cpuTurn && frame < 400) {
        const int before = game.rollsLeft;
        Tick();
        ++frame;
        // A falling rollsLeft marks a roll. Scoring raises it back to 3, so the end of the turn is
        // not mistaken for one.
        if (game.rollsLeft < before && rolls < 3) rollFrames[rolls++] = frame;
    }
    EXPECT_EQ(game.cpuTurn, 0);
    EXPECT_EQ(game.cpuScored, 1);
    ASSERT_GE(rolls, 1);
    EXPECT_EQ(rollFrames[0], 26);
    // An early scoring cuts the turn short; otherwise the rolls are 62 frames apart.
    if (rolls >= 2) {
        EXPECT_EQ(rollFrames[1], 26 + 62);
    }
    if (rolls == 3) {
        // With all three rolls used, the turn ends at frame 26 + 124 + 61 = 211.
        EXPECT_EQ(frame, 26 + 2 * 62 + 61);
    }
    EXPECT_EQ(game.rollsLeft, 3);
    EXPECT_NE(game.highlightCategory, -1);
}

TEST_F(Turn, AShownBoxPausesTheComputerButNotItsCountdown) {
    Seat({true, false});
    Tick();
    ASSERT_EQ(game.cpuTurn, 1);
    game.boxShown = 1;
    Tick(100);
    EXPECT_EQ(game.turnCount, 0);
    // The countdown runs on below zero to -75, so the roll comes on the first tick after the box
    // closes, with no fresh wait.
    EXPECT_EQ(game.cpuDelay, 25 - 100);
    game.boxShown = 0;
    Tick();
    EXPECT_EQ(game.turnCount, 1);
}

TEST_F(Turn, TheNextComputerIsArmedAfterAPersonScores) {
    Seat({false, true});
    RollAndSettle();
    Tap(CellX(0), CellY(Chance));
    EXPECT_EQ(game.cpuTurn, 0);
    Tick();
    EXPECT_EQ(game.cpuTurn, 1);
    EXPECT_EQ(game.cpuDelay, 60);
    EXPECT_EQ(game.cpuRollsLeft, 3);
    // A delay of 60 acts on the 61st tick, once it has passed zero, just as 25 gives 26 frames.
    // The turn passes to seat 1 with this roll, not when the computer was armed.
    Tick(61);
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_EQ(game.rollsLeft, 2);
}

TEST_F(Turn, TheComputersMarkLastsUntilTheNextRoll) {
    Seat({true, false});
    while (game.cpuTurn || game.turnCount == 0) Tick();
    ASSERT_NE(game.highlightCategory, -1);
    const int before = game.highlightBlink;
    Tick(3);
    // The blink counter goes up by one a tick and wraps at 42: from 40, three ticks lead to 1.
    EXPECT_EQ(game.highlightBlink, (before + 3) % 42);
    RollAndSettle();
    EXPECT_EQ(game.highlightCategory, -1);
    EXPECT_EQ(game.highlightColumn, -1);
}

}  // namespace
