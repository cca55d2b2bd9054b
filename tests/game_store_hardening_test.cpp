// The game in progress against another program at the settings file, a second
// copy and edited saves: no move is lost to a lock, a save never holds up the
// frames, and a saved game is taken back only when play could have reached it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/turn.h"
#include "platform/game_store.h"
#include "platform/headless.h"
#include "store/game_in_progress.h"
#include "store/saved_game.h"
#include "tests/harness.h"
#include "tests/other_program.h"
#include "tests/rules_helpers.h"
#include "tests/settings_folder.h"

namespace {

using namespace rules;


class GameStoreHardening : public SettingsFolderTest {
protected:
    void TearDown() override {
        StopProgram();
        HeadlessStart();
        SettingsFolderTest::TearDown();
    }

    // One person, "PLAYER 1", on the board with the animation and sound off.
    void StartOnePersonGame(int busyMs = 0) {
        HeadlessOptions options;
        options.display = harness::kOnePixel;
        options.storeBusyTimeoutMs = busyMs;
        StartProgram(options);
        SeatPlayers({false});
        game.options[ShowAnimation] = 0;
        game.options[PlaySound] = 0;
        Tick();
    }
};

void RollAndSettle() {
    Tap(kRollX, kRollY);
    for (int i = 0; i < 100 && game.rolling; ++i) Tick();
    Tick();
}

// The game the store keeps, unpacked; false when none can be read.
bool StoredGame(GameState* stored) {
    SavedGame saved;
    uint32_t size = sizeof saved.bytes;
    if (!ReadGameInProgress(saved.bytes, &size)) return false;
    *stored = GameState{};
    return UnpackGame(saved.bytes, size, stored);
}

int StoredRollsLeft() {
    GameState stored;
    return StoredGame(&stored) ? stored.rollsLeft : -1;
}

TEST_F(GameStoreHardening, ARollSavedWhileAnotherProgramHeldTheLockIsSavedAtALaterTick) {
    StartOnePersonGame();
    RollAndSettle();
    ASSERT_EQ(StoredRollsLeft(), 2);
    {
        OtherProgram other(Database(), kExclusive);
        ASSERT_TRUE(other.Holding());
        RollAndSettle();
        ASSERT_EQ(game.rollsLeft, 1);
        Tick(3);
    }
    EXPECT_EQ(StoredRollsLeft(), 2) << "the lock kept the save out";
    Tick(20);
    EXPECT_EQ(StoredRollsLeft(), 1) << "the failed save was tried again once the lock went";
}

TEST_F(GameStoreHardening, ASaveThatFailedIsMadeAtExit) {
    StartOnePersonGame();
    RollAndSettle();
    {
        OtherProgram other(Database(), kExclusive);
        ASSERT_TRUE(other.Holding());
        RollAndSettle();
    }
    StopProgram();  // a quit right after the lock went, before any retry
    EXPECT_EQ(StoredRollsLeft(), 1);
}

TEST_F(GameStoreHardening, ASaveStillBlockedAtExitIsReported) {
    StartOnePersonGame(100);
    RollAndSettle();
    OtherProgram other(Database(), kExclusive);
    ASSERT_TRUE(other.Holding());
    RollAndSettle();
    ::testing::internal::CaptureStderr();
    StopProgram();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("bolvane: the game in progress could not be saved: "), std::string::npos) << said;
}

// Frames keep coming while another program holds the lock: the per-tick save
// fails at once instead of waiting out the store's busy timeout on the frame's thread.
TEST_F(GameStoreHardening, FramesKeepComingWhileAnotherProgramHoldsTheLock) {
    constexpr int kBusyMs = 4000;
    StartOnePersonGame(kBusyMs);
    RollAndSettle();
    OtherProgram other(Database(), kExclusive);
    ASSERT_TRUE(other.Holding());
    const auto before = std::chrono::steady_clock::now();
    RollAndSettle();  // a roll's end calls for a save
    RollAndSettle();
    const auto took = std::chrono::steady_clock::now() - before;
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), kBusyMs)
        << "a save waited for the lock on the frame's thread";
    EXPECT_EQ(game.rollsLeft, 0);
}

}  // namespace
