// A new game's Players screen opened over a game in progress: Back (or Esc)
// returns to that game exactly as it was, and until OK the store keeps it, so
// a kill or a close there loses nothing. And the way into a game when the
// start-up title ends with none to go on with.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/turn.h"
#include "platform/game_store.h"
#include "screens/box.h"
#include "screens/menu.h"
#include "screens/players.h"
#include "store/saved_game.h"
#include "store/settings.h"
#include "tests/harness.h"
#include "tests/screen_helpers.h"

namespace {

using namespace screens;
using namespace rules;
using harness::Key;
using harness::Type;

// The game as the store would keep it, byte for byte, and the screen it is on.
std::vector<uint8_t> Packed(const GameState& state) {
    SavedGame saved;
    PackGame(state, &saved);
    return {saved.bytes, saved.bytes + saved.size};
}

void Settle() {
    for (int i = 0; i < 10 && game.rolling; ++i) Tick();
    Tick();
}

// Two people played as the stylus would: each scored once, and the first
// has rolled again and held dice 2 and 4.
void GameInProgress() {
    OnBoard({false, false});
    SetName(0, u"ANNA");
    game.undoRecord = game.players[0];
    game.options[ShowAnimation] = 0;
    game.options[PlaySound] = 0;
    Tap(kRollX, kRollY);
    Settle();
    ScoreCell(Chance, 0);
    Tick();
    Tap(kRollX, kRollY);
    Settle();
    ScoreCell(Chance, 1);
    Tick();
    Tap(kRollX, kRollY);
    Settle();
    ASSERT_EQ(game.currentPlayer, 0);
    Tap(DieX(), DieY(1));
    Tap(DieX(), DieY(3));
    Tick();
}

// Menu, New, then No on the play-again box: a fresh Players screen.
void NewWithOtherPlayers() {
    Key(VK_ESCAPE);
    Key('N');
    ASSERT_EQ(game.boxKind, BoxPlayAgain);
    Key('N');
    ASSERT_EQ(game.screen, Screen::Players);
}

// The game read back from the store; false when none is kept.
bool StoredGame(GameState* stored) {
    SavedGame saved;
    uint32_t size = sizeof saved.bytes;
    if (!ReadGameInProgress(saved.bytes, &size)) return false;
    *stored = GameState{};
    return UnpackGame(saved.bytes, size, stored);
}

struct WayBack {
    const char* what;
    std::function<void()> goBack;
};

class SafeNew : public ProgramTest {};

TEST_F(SafeNew, BackReturnsTheGameExactlyAsItWas) {
    const WayBack ways[] = {
        {"Esc", [] { Key(VK_ESCAPE); }},
        {"a tap on Back", [] { Tap(Centre(kPlayersBack).x, Centre(kPlayersBack).y); }},
    };
    for (const WayBack& way : ways) {
        SCOPED_TRACE(way.what);
        StartProgram();
        GameInProgress();
        const std::vector<uint8_t> before = Packed(game);
        const int slot = game.slotNumber;
        NewWithOtherPlayers();
        EXPECT_EQ(game.playerCount, 0);
        Type("ZED");
        Key(VK_INSERT);
        Tap(kSlotUpX, kSlotY);
        Tick(3);
        way.goBack();
        EXPECT_EQ(game.screen, Screen::Board);
        EXPECT_EQ(Packed(game), before) << "players, cards, dice, holds and turn";
        EXPECT_EQ(std::u16string(game.players[0].name), u"ANNA");
        EXPECT_EQ(game.held[1], 1);
        EXPECT_EQ(game.held[3], 1);
        EXPECT_EQ(game.slotNumber, slot + 1) << "the slot picked stays picked";
        EXPECT_FALSE(GameUnderPlayers());
        // And it plays on: the person rolls again.
        Tap(kRollX, kRollY);
        Tick(3);
        EXPECT_EQ(game.rollsLeft, 1);
    }
}

TEST_F(SafeNew, ThereIsNoWayBackWithoutAGameInProgress) {
    OnPlayersScreen();  // the first start: no game under the screen
    Key(VK_ESCAPE);
    Tap(Centre(kPlayersBack).x, Centre(kPlayersBack).y);
    EXPECT_EQ(game.screen, Screen::Players);
    // Nor after a finished game: it is over, nothing to go back to.
    FinishAGameOfThree();
    Tick(3);
    NewWithOtherPlayers();
    Key(VK_ESCAPE);
    EXPECT_EQ(game.screen, Screen::Players);
}

TEST_F(SafeNew, BackIsDrawnOnlyOverAGame) {
    OnPlayersScreen();
    Tick();
    const HitRect back = kPlayersBackLook;
    const std::vector<uint16_t> bare = HeadlessFrame();
    GameInProgress();
    NewWithOtherPlayers();
    Tick();
    int differ = 0;
    for (int y = back.top; y <= back.bottom; ++y)
        for (int x = back.left; x <= back.right; ++x) differ += HeadlessFrame()[y * 240 + x] != bare[y * 240 + x];
    EXPECT_GT(differ, 500) << "the Back button stands over the game";
}

// Until OK the store keeps the game in progress, not the empty new one: a
// program killed with the Players screen open comes back to it.
TEST_F(SafeNew, AKillWithPlayersOpenResumesTheGameInProgress) {
    StopProgram();
    ASSERT_TRUE(InAChildProcess([&] {
        StartProgram();
        GameInProgress();
        NewWithOtherPlayers();
        Type("ZED");
        Tick(30);  // many ticks, each of which could have saved
        // killed here: no shut-down
    }));
    StartProgram();
    EXPECT_EQ(game.screen, Screen::Title);
    EXPECT_FALSE(game.gameOver);
    EXPECT_EQ(game.playerCount, 2);
    EXPECT_EQ(std::u16string(game.players[0].name), u"ANNA");
    EXPECT_NE(game.players[0].score[Chance][0], kEmptyCell);
    EXPECT_NE(game.players[1].score[Chance][1], kEmptyCell);
    EXPECT_EQ(game.rollsLeft, 2);
    EXPECT_EQ(game.held[1], 1);
    EXPECT_EQ(game.held[3], 1);
}

TEST_F(SafeNew, AClosedProgramWithPlayersOpenResumesTheGameInProgress) {
    GameInProgress();
    const std::vector<uint8_t> before = Packed(game);
    NewWithOtherPlayers();
    Type("ZED");
    Tick(3);
    StopProgram();  // a close: the exit save
    StartProgram();
    Tick();
    EXPECT_EQ(game.playerCount, 2);
    EXPECT_EQ(std::u16string(game.players[0].name), u"ANNA");
    EXPECT_EQ(Packed(game), before);
}

TEST_F(SafeNew, OkReplacesTheKeptGame) {
    GameInProgress();
    NewWithOtherPlayers();
    Type("ZED");
    Key(VK_F2);
    Tick(3);
    EXPECT_FALSE(GameUnderPlayers());
    EXPECT_EQ(game.playerCount, 1);
    Tap(kRollX, kRollY);
    Tick(3);
    GameState stored;
    ASSERT_TRUE(StoredGame(&stored));
    EXPECT_EQ(std::u16string(stored.players[0].name), u"ZED");
    EXPECT_EQ(stored.playerCount, 1);
    Key(VK_ESCAPE);  // the menu now, not a way back
    EXPECT_TRUE(game.menuOpen);
}

// What the title gives way to: the game in progress, the question of the same
// players when the last ones are known, or else the Players screen.
struct WayInCase {
    const char* what;
    void (*before)();  // the last run
    void (*endTitle)();
    void (*expect)();
};

TEST_F(SafeNew, TheTitleEndsOnTheWayIntoAGame) {
    const WayInCase cases[] = {
        {"the first start", [] {}, [] { Tick(151); },
         [] {
             EXPECT_EQ(game.screen, Screen::Players);
             EXPECT_FALSE(GameUnderPlayers());
             EXPECT_FALSE(game.boxShown);
         }},
        {"the first start, a key", [] {}, [] { Key(VK_SPACE); },
         [] { EXPECT_EQ(game.screen, Screen::Players); }},
        {"the last players known", [] {
             SetName(0, u"ANNA");
             SetName(1, u"CPU 1");
             game.players[1].isComputer = 1;
             SavePlayerList(LastPlayersSlot);
         },
         [] { Tap(120, 160); },
         [] {
             EXPECT_EQ(game.screen, Screen::Board);
             ASSERT_TRUE(game.boxShown);
             EXPECT_EQ(game.boxKind, BoxPlayAgain);
             Tap(kYesX, kYesY);  // the same players: a new game at once
             EXPECT_FALSE(game.gameOver);
             EXPECT_EQ(game.playerCount, 2);
             EXPECT_EQ(Name(0), u"ANNA");
         }},
        {"the last players known, No", [] {
             SetName(0, u"ANNA");
             SavePlayerList(LastPlayersSlot);
         },
         [] { Tick(151); },
         [] {
             Tap(kNoX, kNoY);
             EXPECT_EQ(game.screen, Screen::Players);
             EXPECT_EQ(Name(0), u"");
         }},
        {"a game in progress", [] { GameInProgress(); }, [] { Tap(120, 160); },
         [] {
             EXPECT_EQ(game.screen, Screen::Board);
             EXPECT_FALSE(game.boxShown);
             EXPECT_EQ(Name(0), u"ANNA");
             EXPECT_EQ(game.rollsLeft, 2);
         }},
    };
    for (const WayInCase& c : cases) {
        SCOPED_TRACE(c.what);
        StopProgram();
        harness::ForgetSettings();
        StartProgram();
        c.before();
        StopProgram();
        StartProgram();
        ASSERT_EQ(game.screen, Screen::Title);
        c.endTitle();
        c.expect();
    }
}

}  // namespace
