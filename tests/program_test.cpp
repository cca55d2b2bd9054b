/*
 * Drives the started program through the headless platform and checks the state it leaves:
 * start-up values, one composed and presented frame per tick, ignored keys, and how the Title and
 * About pictures close. The Shell tests run on the harness fixture and act by Tick, Tap and direct
 * WindowProc calls on the global game state. The ProgramRun tests use no fixture. They start and
 * stop the program around themselves, and the two that call ProgramMain set an idle hook first,
 * since the hook posts the message that ends the loop.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "game/game_state.h"
#include "gfx/display.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "tests/harness.h"

namespace {

using Shell = ProgramTest;

TEST_F(Shell, StartUpShowsDiceOneToFiveAndTheTitle) {
    EXPECT_EQ(game.screenWidth, 240);
    EXPECT_EQ(game.screenHeight, 320);
    for (int i = 0; i < kDice; ++i) {
        // Dice count from 0, so the stored values 0 to 4 are the faces one to five.
        EXPECT_EQ(game.dice[i], i);
        EXPECT_EQ(game.held[i], 0);
    }
    EXPECT_EQ(game.screen, Screen::Title);
    EXPECT_NE(backBuffer.pixels, nullptr);
    EXPECT_NE(boardBuffer.pixels, nullptr);
}

TEST_F(Shell, ATimerTickComposesAndPresentsAFrame) {
    game.screen = Screen::Board;
    // One value for each of the 240 * 320 pixels, cut to 16 bits. Neighbours always differ by 7,
    // and pixel (2, 2), index 482, gets 3374.
    for (int i = 0; i < 76800; ++i) boardBuffer.block[i] = static_cast<uint16_t>(i * 7);
    const uint64_t before = HeadlessFramesPresented();
    Tick();
    EXPECT_EQ(HeadlessFramesPresented(), before + 1);
    // The board item started from the bare board (its corner is never drawn over)...
    EXPECT_EQ(backBuffer.pixels[2 + 2 * 240], static_cast<uint16_t>((2 * 240 + 2) * 7));
    // ...and presentation showed exactly what was composed.
    ASSERT_EQ(HeadlessFrame().size(), 76800u);
    EXPECT_TRUE(std::equal(HeadlessFrame().begin(), HeadlessFrame().end(), backBuffer.block));
}

// The desktop keys stand for taps (keyboard_test.cpp); a key that names no
// control, such as the device's own application keys, changes nothing.
TEST_F(Shell, KeysThatNameNoControlChangeNothing) {
    Tick(3);
    Tap(3, 300);  // the start-up picture goes
    Tick(3);
    // No tick runs between this copy and the comparison, so only the key messages could make a
    // difference.
    std::vector<unsigned char> before(sizeof(GameState));
    std::memcpy(before.data(), &game, sizeof(GameState));
    for (WPARAM key : {WPARAM{0xC1}, WPARAM{0xC6}, WPARAM{'H'}, WPARAM{'X'}, VK_OTHER, WPARAM{0x40000044}}) {
        EXPECT_EQ(WindowProc(game.mainWindow, WM_KEYDOWN, key, 0), 0);
        EXPECT_EQ(WindowProc(game.mainWindow, WM_KEYUP, key, 0), 0);
    }
    EXPECT_EQ(std::memcmp(before.data(), &game, sizeof(GameState)), 0);
}

TEST_F(Shell, TitleGoesOnThe151stTick) {
    Tick(150);
    EXPECT_EQ(game.screen, Screen::Title);
    Tick();
    EXPECT_NE(game.screen, Screen::Title);
    EXPECT_EQ(game.titleTicks, 0);
}

TEST_F(Shell, AnyReleaseClosesTheStartUpTitle) {
    Tick(10);
    Tap(3, 300);
    EXPECT_NE(game.screen, Screen::Title);
}

TEST_F(Shell, TheAboutTitleClosesOnlyOnOk) {
    game.screen = Screen::About;
    Tick(200);
    EXPECT_EQ(game.screen, Screen::About);  // never times out
    Tap(100, 100);
    EXPECT_EQ(game.screen, Screen::About);
    Press(200, 260);
    EXPECT_TRUE(game.okPressed);
    Release(200, 260);
    EXPECT_FALSE(game.okPressed);
    EXPECT_NE(game.screen, Screen::About);
}

// The whole program, loop included: WM_CLOSE ends it with 0.
TEST(ProgramRun, CloseEndsTheLoopWithZero) {
    StopProgram();
    HeadlessStart();
    game = GameState{};
    int idle = 0;
    HeadlessSetIdleHook([&] {
        // Posted once, on the fifth idle call. Four idle calls come before it, and the check below
        // asks for at least four new frames.
        if (++idle == 5) PostMessage(game.mainWindow, WM_CLOSE, 0, 0);
    });
    const uint64_t before = HeadlessFramesPresented();
    EXPECT_EQ(ProgramMain(GetModuleInstance(), SW_SHOW), 0);
    EXPECT_GE(HeadlessFramesPresented(), before + 4);
    // The hook holds a reference to idle, so it must go before that variable does.
    HeadlessSetIdleHook(nullptr);
}

TEST(ProgramRun, CommandOkEndsTheProgramToo) {
    HeadlessStart();
    game = GameState{};
    HeadlessSetIdleHook([] { PostMessage(game.mainWindow, WM_COMMAND, IDOK, 0); });
    EXPECT_EQ(ProgramMain(GetModuleInstance(), SW_SHOW), 0);
    HeadlessSetIdleHook(nullptr);
}

TEST(ProgramRun, WithoutADisplayItRunsShowsNothingAndEndsNormally) {
    // Each pass fails one of the two: the display first, then the input.
    for (bool failDisplay : {true, false}) {
        HeadlessOptions options;
        options.failOpenDisplay = failDisplay;
        options.failOpenInput = !failDisplay;
        StartProgram(options);
        EXPECT_EQ(backBuffer.pixels, nullptr);
        EXPECT_EQ(boardBuffer.pixels, nullptr);
        EXPECT_EQ(game.dice[4], 0);  // start-up stopped before the dice were set
        game.screen = Screen::Board;
        Tick(5);
        EXPECT_TRUE(HeadlessFrame().empty() || HeadlessFramesChanged() == 0);
        StopProgram();
    }
}

}  // namespace
