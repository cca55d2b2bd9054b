// What the board shows: the colours of the card's numbers and the movement of
// the dice, read back from the presented frame.
#include "game/assets.h"
#include "game/game_state.h"
#include "game/turn.h"
#include "gfx/colours.h"
#include "gfx/display.h"
#include "gfx/surface.h"
#include "platform/clock.h"
#include "platform/game_store.h"
#include "screens/result.h"
#include "tests/harness.h"
#include "tests/rules_helpers.h"

namespace {

constexpr int kRowY[kCategories] = {47, 61, 75, 89, 103, 117, 159, 173, 187, 201, 215, 229, 243};

class BoardTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        rules::SeatPlayers({false, false});
    }
    // The number area of one cell of the card.
    static int CountInCell(uint32_t colour, int category, int column) {
        return CountFramePixels(colour, 69 + 35 * column, kRowY[category], 35, 13);
    }
    // Pixels of the rectangle that show the surface's own (non-key) pixels.
    static int Matching(const Surface* surface, int x, int y) {
        int n = 0;
        for (int j = 0; j < surface->height; ++j) {
            for (int i = 0; i < surface->width; ++i) {
                const uint16_t s = surface->pixels[j * surface->width + i];
                if (s != assets.keyColour && x + i >= 0 && x + i < 240) n += FramePixel(x + i, y + j) == s;
            }
        }
        return n;
    }
    static int Opaque(const Surface* surface) {
        int n = 0;
        for (int i = 0; i < surface->width * surface->height; ++i) n += surface->pixels[i] != assets.keyColour;
        return n;
    }
};

TEST_F(BoardTest, PotentialsAreRedWrittenCellsNavyTheGrandTotalDarkGreen) {
    game.players[0].score[Twos][1] = 8;
    rules::SetDice({2, 2, 2, 5, 6});
    game.rollsLeft = 2;
    Tick();
    EXPECT_GT(CountInCell(kRed, Twos, 0), 0);   // potential 6
    EXPECT_EQ(CountInCell(kNavy, Twos, 0), 0);
    EXPECT_GT(CountInCell(kNavy, Twos, 1), 0);  // written 8
    EXPECT_EQ(CountInCell(kRed, Twos, 1), 0);
    EXPECT_GT(CountFramePixels(kDarkGreen, 69, 285, 100, 13), 0);
    EXPECT_EQ(CountFramePixels(kNavy, 69, 285, 100, 13), 0);
    EXPECT_GT(CountFramePixels(kNavy, 69, 131, 35, 13), 0);  // the bonus row
}

TEST_F(BoardTest, WhileTheDiceTumbleEveryEmptyCellShowsZero) {
    rules::SetDice({6, 6, 6, 6, 6});
    game.rollsLeft = 2;
    Tick();
    const int wideSix = CountInCell(kRed, Sixes, 2);  // "30"
    game.rolling = 1;
    game.rollX = -50;
    Tick();
    for (int category = 0; category < kCategories; ++category) EXPECT_EQ(game.potential[category], 0);
    // "0" has less ink than "30"; the held-over six potential is gone.
    EXPECT_LT(CountInCell(kRed, Sixes, 2), wideSix);
    EXPECT_EQ(CountInCell(kRed, Sixes, 2), CountInCell(kRed, Aces, 2));
}

TEST_F(BoardTest, TumblingDiceMoveTenPixelsAFrameAndHeldDiceStay) {
    rules::SetDice({1, 2, 3, 4, 5});
    game.rollsLeft = 2;
    game.turnCount = 1;
    game.held[1] = game.held[3] = 1;
    RollDice();
    ASSERT_TRUE(game.rolling);
    Tick(5);  // from x -50 until the dice are wholly on the screen
    for (int frame = 6; frame <= 12; ++frame) {
        const int tumble = game.tumbleFrame;
        Tick();
        const int x = -50 + 10 * frame;
        EXPECT_EQ(game.rollX, x);
        const Surface* art = assets.tumbleImages[tumble - 1];
        // Unheld dice tumble at the roll's x; held dice rest in the column.
        EXPECT_GT(Matching(art, x, 33), Opaque(art) / 2) << frame;
        EXPECT_GT(Matching(art, x, 211), Opaque(art) / 2) << frame;
        EXPECT_EQ(Matching(assets.dieFaces[1], 192, 87), Opaque(assets.dieFaces[1])) << frame;
        EXPECT_EQ(Matching(assets.dieFaces[3], 192, 177), Opaque(assets.dieFaces[3])) << frame;
        EXPECT_EQ(Matching(assets.holdMarker, 182, 91), Opaque(assets.holdMarker)) << frame;
    }
}

TEST_F(BoardTest, WithoutAnimationNoDiceFlyButGameOverStillShakes) {
    StopProgram();
    ClearGameInProgress();  // the fixture's game would be resumed: start with none
    StartProgram();
    game.screen = Screen::Board;
    game.options[ShowAnimation] = 0;
    const Surface* red = assets.gameOverImages[1];  // drawn last, over the blue one
    int shaken = 0;
    int last = 0;
    for (int frame = 0; frame < 12; ++frame) {
        const int right = game.overDieRightX, left = game.overDieLeftX;
        Tick();
        EXPECT_EQ(game.overDieRightX, right);
        EXPECT_EQ(game.overDieLeftX, left);
        // The red piece is at (50 + 0..5, 4 + 0..5), clear of the card's totals: find where it landed.
        int found = 0;
        for (int dy = 0; dy < 6; ++dy)
            for (int dx = 0; dx < 6; ++dx)
                if (Matching(red, kGameOverX + 5 + dx, kGameOverY + dy) == Opaque(red)) found = 1 + dx + 10 * dy;
        EXPECT_GT(found, 0) << frame;
        shaken += found != last;
        last = found;
        // No flying die anywhere along its path.
        EXPECT_LT(Matching(assets.tumbleImages[0], 0, 33), 50);
    }
    EXPECT_GT(shaken, 6);
    game.options[ShowAnimation] = 1;
    const int right = game.overDieRightX;
    Tick();
    EXPECT_EQ(game.overDieRightX, right + 10);
}

}  // namespace
