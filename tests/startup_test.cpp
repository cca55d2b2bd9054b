/*
 * Runs the program headlessly and checks what starting it leaves in the shared globals assets,
 * backBuffer, boardBuffer and game. One case makes the display fail to open, one looks at the key
 * colour and both buffers, and the last starts the program twice so that the second start must
 * read back what the first run saved. The order there matters: the saves come before StopProgram,
 * and the checks after the next StartProgram.
 */
#include "game/assets.h"
#include "game/game_state.h"
#include "gfx/display.h"
#include "shell/screens.h"
#include "platform/text.h"
#include "shell/startup.h"
#include "store/settings.h"
#include "tests/harness.h"

namespace {

TEST(StartUp, StopsEarlyWithoutADisplayAndLaterFramesDrawNothing) {
    HeadlessOptions options;
    options.failOpenDisplay = true;
    StartProgram(options);
    EXPECT_EQ(assets.glyphStrip, nullptr);
    EXPECT_EQ(assets.boxImage, nullptr);
    EXPECT_EQ(assets.keyColour, 0);
    EXPECT_EQ(backBuffer.pixels, nullptr);
    EXPECT_EQ(boardBuffer.pixels, nullptr);
    game.screen = Screen::Board;
    Tick(3);
    game.screen = Screen::Title;
    Tick(3);
    EXPECT_EQ(HeadlessFramesPresented(), 0u);
    StopProgram();
}

TEST(StartUp, PacksTheKeyAndAllocatesBothBuffers) {
    StartProgram();
    EXPECT_EQ(assets.keyColour, 0xF9D8);
    EXPECT_NE(backBuffer.block, nullptr);
    EXPECT_NE(boardBuffer.block, nullptr);
    StopProgram();
}

TEST(StartUp, ReadsTheTableTheOptionsAndTheLastPlayers) {
    StartProgram();
    // Nothing saved yet: defaults and no players.
    EXPECT_EQ(game.options[PlaySound], 1);
    EXPECT_EQ(game.options[HoldOn], 0);
    EXPECT_EQ(WideCompare(game.highScores[9].name, u"PLAYER"), 0);
    EXPECT_EQ(game.playerCount, 0);

    game.options[ShowTurns] = 0;
    game.options[HoldOn] = 1;
    SaveOptions();
    game.highScores[0].score = 777;
    WideCopy(game.highScores[0].name, kNameLength, u"ZOE");
    SaveHighScores();
    WideCopy(game.players[0].name, kNameLength, u"ZOE");
    // Seat 1 gets the computer flag but no name. The second run must bring the flag back and still
    // count one player, the named one.
    game.players[1].isComputer = 1;
    SavePlayerList(LastPlayersSlot);
    StopProgram();

    StartProgram();
    EXPECT_EQ(game.options[ShowTurns], 0);
    EXPECT_EQ(game.options[HoldOn], 1);
    EXPECT_EQ(game.highScores[0].score, 777);
    EXPECT_EQ(WideCompare(game.highScores[0].name, u"ZOE"), 0);
    EXPECT_EQ(WideCompare(game.players[0].name, u"ZOE"), 0);
    EXPECT_EQ(game.players[1].isComputer, 1);
    EXPECT_EQ(game.playerCount, 1);
    StopProgram();
}

}  // namespace
