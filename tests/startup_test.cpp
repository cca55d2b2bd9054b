#include "game/game_state.h"
#include "gfx/display.h"
#include "gfx/frame.h"
#include "shell/startup.h"
#include "tests/harness.h"

namespace {

TEST(StartUp, StopsEarlyWithoutADisplayAndLaterFramesDrawNothing) {
    HeadlessOptions options;
    options.failOpenDisplay = true;
    StartProgram(options);
    EXPECT_EQ(game.glyphStrip, nullptr);
    EXPECT_EQ(game.boxImage, nullptr);
    EXPECT_EQ(game.keyColour, 0);
    EXPECT_EQ(backBuffer.pixels, nullptr);
    EXPECT_EQ(boardBuffer.pixels, nullptr);
    game.titleShown = 0;
    Tick(3);
    game.titleShown = 1;
    Tick(3);
    EXPECT_EQ(HeadlessFramesPresented(), 0u);
    StopProgram();
}

TEST(StartUp, PacksTheKeyAndAllocatesBothBuffers) {
    StartProgram();
    EXPECT_EQ(game.keyColour, 0xF9D8);
    EXPECT_NE(backBuffer.block, nullptr);
    EXPECT_NE(boardBuffer.block, nullptr);
    StopProgram();
}

}  // namespace
