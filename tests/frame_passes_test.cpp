// The frame's two passes: the drawing changes nothing of the game, and a tick
// without its picture plays exactly as a drawn one.
#include <cstring>
#include <functional>
#include <vector>

#include "game/game_state.h"
#include "gfx/display.h"
#include "platform/clock.h"
#include "screens/box.h"
#include "screens/board.h"
#include "screens/rules.h"
#include "shell/screens.h"
#include "tests/harness.h"
#include "tests/rules_helpers.h"

namespace {

std::vector<unsigned char> Bytes(const GameState& g) {
    std::vector<unsigned char> bytes(sizeof g);
    std::memcpy(bytes.data(), &g, sizeof g);
    return bytes;
}

std::vector<uint16_t> Picture() {
    const uint16_t* pixels = static_cast<const uint16_t*>(backBuffer.pixels);
    return std::vector<uint16_t>(pixels, pixels + 240 * 320);
}

struct Moment {
    const char* name;
    std::function<void()> setUp;
};

// States in which the frame once changed the game while drawing it: the dice
// tumbling, a computer's mark blinking, its turn stepping, the game over, the
// banner, the box turning Undo into its note, the Rules scrolling, the cursor
// of the Players screen blinking.
const Moment kMoments[] = {
    {"dice tumbling", [] {
         rules::SeatPlayers({false, false});
         game.options[ShowAnimation] = 1;
         Tap(Centre(kRollButton).x, Centre(kRollButton).y);
         Tick(3);
         ASSERT_TRUE(game.rolling);
     }},
    {"a computer's turn with its mark", [] {
         rules::SeatPlayers({true, false});
         game.options[ShowAnimation] = 1;
         while (game.cpuTurn || game.turnCount == 0) Tick();
         ASSERT_NE(game.highlightCategory, -1);
         game.highlightBlink = 30;
     }},
    {"game over", [] {
         rules::SeatPlayers({false, false});
         for (int seat = 0; seat < 2; ++seat) rules::FillCard(game.players[seat], seat + 3);
         game.options[ShowAnimation] = 1;
         Tick(2);
         ASSERT_TRUE(game.gameOver);
     }},
    {"the banner", [] {
         rules::SeatPlayers({false, false});
         game.bannerFrames = 20;
     }},
    {"Undo on a computer's turn", [] {
         rules::SeatPlayers({true, false});
         Tick(30);
         ASSERT_TRUE(game.players[game.currentPlayer].isComputer);
         OpenBox(BoxUndo);
     }},
    {"the Rules scrolling", [] {
         game.screen = Screen::Rules;
         Press(Centre(kRulesScrollOn).x, Centre(kRulesScrollOn).y);
     }},
    {"the Players screen", [] {
         NewGame(false);
         game.cursorBlink = 20;
     }},
};

TEST(FramePasses, DrawingChangesNothingAndDrawsTheSamePictureTwice) {
    for (const Moment& moment : kMoments) {
        SCOPED_TRACE(moment.name);
        StartProgram();
        Tick(151);  // past the title
        moment.setUp();
        const FrameView view = UpdateFrame();
        const std::vector<unsigned char> before = Bytes(game);
        DrawFrame(game, view);
        EXPECT_TRUE(Bytes(game) == before) << "the drawing changed the game";
        const std::vector<uint16_t> first = Picture();
        DrawFrame(game, view);
        EXPECT_TRUE(Picture() == first) << "the same state and view drew another picture";
        StopProgram();
    }
}

// Two computer players from the same seed and clock, one game drawn and one not.
TEST(FramePasses, AGameWithoutPicturesPlaysAsADrawnOne) {
    std::vector<std::vector<int32_t>> totals;
    std::vector<int64_t> ticks;
    for (bool drawn : {true, false}) {
        StartProgram();
        harness::SetClock(5000);
        SeedRandom(77);
        harness::StartComputerGame(2);
        game.options[ShowAnimation] = 1;
        ticks.push_back(harness::PlayToTheEnd(1000000, drawn));
        totals.push_back(harness::GrandTotals());
        StopProgram();
    }
    EXPECT_GT(ticks[0], 0);
    EXPECT_EQ(ticks[0], ticks[1]);
    EXPECT_EQ(totals[0], totals[1]);
}

}  // namespace
