// A game waiting for its player costs nothing: after each tick the program
// says in how many ticks anything can next change, and sleeps until then. A
// still game asks for no tick at all; every counter that moves on its own asks
// for the tick at which it shows, and the ticks before it change nothing.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "platform/clock.h"
#include "platform/headless.h"
#include "screens/board.h"
#include "screens/box.h"
#include "screens/rules.h"
#include "shell/program.h"
#include "store/game_in_progress.h"
#include "store/settings.h"
#include "tests/harness.h"
#include "tests/other_program.h"
#include "tests/rules_helpers.h"
#include "tests/settings_folder.h"
#include "platform/window.h"

namespace {

using rules::SeatPlayers;

// What a player could notice between two ticks: the picture, the sounds, the
// phrases spoken and the saves.
struct Noticed {
    std::vector<uint16_t> frame;
    size_t sounds, phrases;
    uint32_t saves;
    Screen screen;
    bool rolling;
    bool operator==(const Noticed&) const = default;
};

Noticed Notice() {
    return {HeadlessFrame(), HeadlessSoundsPlayed().size(), HeadlessSpoken().size(), GameInProgressWrites(),
            game.screen, game.rolling};
}

void OnePersonWaiting() {
    SeatPlayers({false});
    game.options[ShowAnimation] = 1;
    Tick();
}

void PersonAfterARoll() {
    SeatPlayers({false});
    game.options[ShowAnimation] = 0;
    Tap(Centre(kRollButton).x, Centre(kRollButton).y);
    Tick(3);
}

// A computer's cell marked, between turns, a person to roll next; the mark
// blinks from this step (lit above 20).
void MarkBlinkingFrom(int step) {
    SeatPlayers({true, false});
    game.options[ShowAnimation] = 0;
    while (game.cpuTurn || game.turnCount == 0) Tick();
    ASSERT_NE(game.highlightCategory, -1);
    game.highlightBlink = step;
    Tick();  // the frame shows step `step`; the next shows step + 1
}

struct Pending {
    const char* name;
    std::function<void()> setUp;  // ends with a drawn tick
    int expected;                  // ticks until the change; 0: none until input
};

const Pending kPending[] = {
    {"a person's new game, waiting for the first roll", OnePersonWaiting, 0},
    {"a person's turn after a roll", PersonAfterARoll, 0},
    {"the Options screen", [] { OnePersonWaiting(); game.screen = Screen::Options; Tick(); }, 0},
    {"the start-up picture counting down", [] { Tick(30); }, 121},
    {"the dice tumbling",
     [] {
         OnePersonWaiting();
         Tap(Centre(kRollButton).x, Centre(kRollButton).y);
         Tick();
     },
     1},
    {"a computer's turn waiting out its pause",
     [] {
         SeatPlayers({true, false});
         Tick(2);
         game.cpuDelay = 17;
         Tick();  // the tick leaves it at 16: the computer acts in the 17th tick from here
     },
     17},
    {"a computer's pause under the box, counted to 0",
     [] {
         SeatPlayers({true, false});
         Tick(2);
         OpenBox(BoxQuit);
         game.cpuDelay = 9;
         Tick(2);
     },
     7},
    {"the mark blinking, lit, going out", [] { MarkBlinkingFrom(30); }, 12},
    {"the mark blinking, out, lighting", [] { MarkBlinkingFrom(3); }, 18},
    {"the Players cursor blinking",
     [] {
         NewGame(false);
         game.cursorBlink = 10;
         Tick();
     },
     11},
    {"the banner", [] { OnePersonWaiting(); game.bannerFrames = 20; Tick(); }, 1},
    {"the game over",
     [] {
         SeatPlayers({false, false});
         for (int seat = 0; seat < 2; ++seat) rules::FillCard(game.players[seat], seat + 3);
         Tick(3);
         ASSERT_TRUE(game.gameOver);
     },
     1},
    {"the Rules scrolling",
     [] {
         OnePersonWaiting();
         game.screen = Screen::Rules;
         Press(Centre(kRulesScrollOn).x, Centre(kRulesScrollOn).y);
         Tick();
     },
     1},
};

void PrintTo(const Pending& pending, std::ostream* out) { *out << pending.name; }

class PendingChanges : public ::testing::TestWithParam<Pending> {
protected:
    void SetUp() override { StartProgram(); }
    void TearDown() override { StopProgram(); }
};

// The answer is the tick of the change: the ticks before it change nothing a
// player could notice, and at it something changes (for the computer under the
// box, its countdown reaches 0: the box's closing lets it act at once).
TEST_P(PendingChanges, AskForATickJustWhenTheChangeComes) {
    const Pending& pending = GetParam();
    pending.setUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(TicksUntilNextChange(), pending.expected);
    const Noticed before = Notice();
    const int still = pending.expected == 0 ? 300 : pending.expected - 1;
    for (int tick = 1; tick <= still; ++tick) {
        Tick();
        ASSERT_TRUE(Notice() == before) << "tick " << tick << " changed what a player sees";
    }
    if (pending.expected == 0) {
        EXPECT_EQ(TicksUntilNextChange(), 0);
        return;
    }
    const int32_t delayBefore = game.cpuDelay;
    Tick();
    EXPECT_TRUE(!(Notice() == before) || (delayBefore == 1 && game.cpuDelay == 0))
        << "nothing changed at the tick that was asked for";
}

INSTANTIATE_TEST_SUITE_P(Table, PendingChanges, ::testing::ValuesIn(kPending), [](const auto& param) {
    std::string name;
    for (const char* c = param.param.name; *c; ++c)
        if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z')) name += *c;
    return name;
});

// Along a whole game of two computers, with every kind of pause and blink: no
// tick inside a promised still spell changes the picture, a sound or a save.
TEST(StillSpells, AWholeGameKeepsEveryPromise) {
    StartProgram();
    Tick(151);
    SeatPlayers({true, true});
    game.options[ShowAnimation] = 1;
    game.options[PlaySound] = 1;
    int64_t stillUntil = 0, checked = 0;
    Noticed promised = Notice();
    for (int64_t tick = 1; tick < 200000 && !game.gameOver; ++tick) {
        Tick();
        if (tick < stillUntil) {
            ++checked;
            ASSERT_TRUE(Notice() == promised) << "tick " << tick << " broke the promise made before it";
            continue;
        }
        const int ahead = TicksUntilNextChange();
        ASSERT_NE(ahead, 0) << "a game of computers never waits for input";
        stillUntil = tick + ahead;
        promised = Notice();
    }
    EXPECT_TRUE(game.gameOver);
    EXPECT_GT(checked, 1000) << "the computers' pauses were promised still";
    StopProgram();
}

// The message loop as the desktop runs it, over the headless clock: it sleeps
// to the tick that is due, and a timer message stands for the ticks slept.
struct Played {
    std::vector<unsigned char> state;
    int64_t ticks;
    std::vector<int32_t> totals;
};

Played PlayComputers(bool sleeping) {
    HeadlessOptions options;
    options.display = harness::kOnePixel;
    options.followTimerWaits = sleeping;
    StartProgram(options);
    Tick(151);
    harness::SetClock(5000);
    SeedRandom(77);
    harness::StartComputerGame(2);
    game.options[ShowAnimation] = 1;
    Played played{};
    if (!sleeping) {
        played.ticks = harness::PlayToTheEnd();
    } else {
        Message message;
        uint32_t first = 0;
        int timerMessages = 0;
        while (!game.gameOver && GetMessage(&message)) {
            if (message.message == WM_TIMER && timerMessages++ == 0) first = GetTickCount();
            DispatchMessage(&message);
        }
        played.ticks = (GetTickCount() - first) / kFramePeriodMs + 1;
        EXPECT_LT(timerMessages, played.ticks / 2) << "the loop did not sleep through the computers' pauses";
    }
    // The game itself: not the asset table's addresses, nor the high-score
    // table, which the first run's game has entered for the second.
    const size_t from = offsetof(GameState, options), to = offsetof(GameState, highScores);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&game);
    played.state.assign(bytes + from, bytes + to);
    played.totals = harness::GrandTotals();
    StopProgram();
    return played;
}

TEST(SleepingLoop, TicksSleptThroughPlayExactlyAsTicksRun) {
    const Played ticking = PlayComputers(false);
    const Played sleeping = PlayComputers(true);
    ASSERT_GT(ticking.ticks, 1000);
    EXPECT_EQ(sleeping.ticks, ticking.ticks);
    EXPECT_EQ(sleeping.totals, ticking.totals);
    EXPECT_TRUE(sleeping.state == ticking.state) << "the game ended in another state";
}

// A still board waits for input with no timer message at all; the input comes
// after one for the ticks that passed, and then the ticks go on on their grid.
TEST(SleepingLoop, AStillBoardWaitsForInputAndTheTicksThatPassedComeFirst) {
    HeadlessOptions options;
    options.followTimerWaits = true;
    StartProgram(options);
    Tick(151);
    SeatPlayers({false});
    std::vector<Message> messages;
    bool thinking = false;
    int afterKey = 0;
    HeadlessSetIdleHook([&] {
        if (!thinking) {
            if (TicksUntilNextChange() != 0) return;
            thinking = true;
            HeadlessAdvanceClock(10000);  // ten seconds of a player thinking
            PostMessage(game.mainWindow, WM_KEYDOWN, VK_OTHER, 0);
        } else if (++afterKey == 2) {
            PostMessage(game.mainWindow, WM_CLOSE, 0, 0);
        }
    });
    Message message;
    while (GetMessage(&message)) {
        messages.push_back(message);
        DispatchMessage(&message);
    }
    HeadlessSetIdleHook(nullptr);
    StopProgram();
    // The ticks until the board stood still, then the ten seconds, then the key.
    size_t key = 0;
    while (key < messages.size() && messages[key].message != WM_KEYDOWN) ++key;
    ASSERT_LT(key, messages.size());
    ASSERT_GE(key, 1u);
    EXPECT_EQ(messages[key - 1].message, WM_TIMER);
    EXPECT_EQ(messages[key - 1].lParam, 10000 / static_cast<LPARAM>(kFramePeriodMs));
    for (size_t i = 0; i + 1 < key; ++i) EXPECT_EQ(messages[i].lParam, 1) << "message " << i;
    ASSERT_GT(messages.size(), key + 1);
    EXPECT_EQ(messages[key + 1].message, WM_TIMER) << "the key's frame";
    EXPECT_EQ(messages[key + 1].lParam, 1);
}

// A save that another program's lock keeps out is tried again at its tick.
class SaveRetry : public SettingsFolderTest {
protected:
    void TearDown() override {
        StopProgram();
        SettingsFolderTest::TearDown();
    }
};

TEST_F(SaveRetry, AFailedSaveAsksForTheTickOfItsRetry) {
    StartProgram();
    SeatPlayers({false});
    game.options[ShowAnimation] = 0;
    Tick();
    ASSERT_EQ(TicksUntilNextChange(), 0);
    {
        OtherProgram other(Database(), kExclusive);
        ASSERT_TRUE(other.Holding());
        Tap(Centre(kRollButton).x, Centre(kRollButton).y);
        // The roll ends and its save fails, to be tried again ten ticks on; the
        // next tick reads the new dice, the third changes nothing.
        const uint32_t writes = GameInProgressWrites();
        Tick(3);
        ASSERT_EQ(GameInProgressWrites(), writes);
        ASSERT_EQ(TicksUntilNextChange(), 8);
    }
    const uint32_t writes = GameInProgressWrites();
    Tick(7);
    EXPECT_EQ(GameInProgressWrites(), writes) << "tried before its tick";
    Tick();
    EXPECT_EQ(GameInProgressWrites(), writes + 1) << "not tried at its tick";
    EXPECT_EQ(TicksUntilNextChange(), 0) << "once saved, nothing is due";
}

// A settings save that must wait for the file asks for the tick of its retry.
TEST_F(SaveRetry, AWaitingSettingsSaveAsksForTheTickOfItsRetry) {
    StartProgram();
    SeatPlayers({false});
    Tick(2);
    ASSERT_EQ(TicksUntilNextChange(), 0);
    int retry = 0;
    {
        OtherProgram other(Database(), kExclusive);
        ASSERT_TRUE(other.Holding());
        game.options[ShowTurns] = 0;
        SaveOptions();  // as the Options screen's OK does
        ASSERT_TRUE(SettingsWaiting());
        Tick();
        retry = TicksUntilNextChange();
        ASSERT_GE(retry, 1);
        ASSERT_LE(retry, kSettingsRetryTicks);
    }
    Tick(retry - 1);
    EXPECT_TRUE(SettingsWaiting()) << "tried before its tick";
    Tick();
    EXPECT_FALSE(SettingsWaiting()) << "not tried at its tick";
    EXPECT_EQ(TicksUntilNextChange(), 0);
}

}  // namespace
