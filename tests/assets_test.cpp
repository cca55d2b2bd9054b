// Every bitmap of the game is present, decodes at its size, and its transparent
// pink is exactly the key colour.
#include <algorithm>
#include <vector>

#include "game/assets.h"
#include "game/game_state.h"
#include "gfx/colours.h"
#include "gfx/display.h"
#include "gfx/surface.h"
#include "platform/resources.h"
#include "tests/harness.h"

namespace {

// One row of the table: the id handed to LoadBitmap, the size in pixels the decoded surface must
// have, and whether the key colour must occur in it at all.
struct Asset {
    int id;
    int width, height;
    bool pink;  // has transparent areas
};

// A false in the last column is a check too: such a bitmap must hold no pixel of the key colour,
// since a keyed copy would leave a hole there. A bitmap that changes its size or gains transparent
// parts needs its row changed with it.
const Asset kAssets[] = {
    {101, 32, 32, true},   {104, 240, 320, false}, {111, 50, 60, true},   {112, 50, 60, true},
    {113, 50, 60, true},   {114, 50, 60, true},    {115, 50, 60, true},   {116, 50, 60, true},
    {117, 50, 60, true},   {118, 36, 41, true},    {119, 36, 41, true},   {120, 36, 41, true},
    {121, 36, 41, true},   {122, 36, 41, true},    {123, 36, 41, true},   {126, 7, 35, true},
    {127, 76, 115, true},  {128, 141, 33, true},   {129, 141, 33, true},  {130, 775, 15, true},
    {131, 197, 70, true},  {132, 51, 26, false},   {133, 51, 26, false},  {134, 228, 250, true},
    {135, 240, 320, false}, {136, 240, 320, false}, {139, 59, 32, false}, {140, 232, 900, false},
    {141, 8, 294, false},  {142, 189, 26, false},  {144, 9, 15, false},   {145, 52, 199, false},
    {147, 240, 320, false}, {148, 19, 14, false},  {152, 240, 320, false}, {153, 16, 16, true},
    {155, 51, 26, false},  {156, 51, 26, false},   {157, 51, 26, false},  {158, 51, 26, false},
    {159, 240, 102, true}, {162, 132, 23, true},   {166, 51, 26, false},  {168, 51, 26, false},
    {169, 160, 11, false}, {170, 240, 320, false}, {171, 240, 320, false}, {172, 51, 26, false},
    {173, 51, 26, false},  {174, 51, 26, false},   {175, 51, 26, false},  {176, 51, 26, false},
    {177, 51, 26, false},  {178, 51, 26, false},   {179, 51, 26, false},
};

TEST(Assets, EveryBitmapLoadsAtItsSizeWithTheKeyPinkExact) {
    HeadlessStart();
    Display display;
    // The key is packed for this display, so it can be compared directly with the pixels
    // LoadSurface makes for the same display.
    const uint16_t key = PackColour(display, kKeyPink);
    for (const Asset& asset : kAssets) {
        BitmapHandle bitmap = LoadBitmap(asset.id);
        ASSERT_NE(bitmap, nullptr) << asset.id;
        Surface* surface = LoadSurface(display, bitmap);
        // The surface is read after this, so it must not depend on the bitmap once LoadSurface has
        // returned.
        DeleteBitmap(bitmap);
        ASSERT_NE(surface, nullptr) << asset.id;
        ASSERT_NE(surface->pixels, nullptr) << asset.id;
        EXPECT_EQ(surface->width, asset.width) << asset.id;
        EXPECT_EQ(surface->height, asset.height) << asset.id;
        int pink = 0;
        // Each match adds 1. The count runs over the surface's own size, so a wrong size reported
        // above does not send the loop past the pixels.
        for (int i = 0; i < surface->width * surface->height; ++i) pink += surface->pixels[i] == key;
        if (asset.pink)
            EXPECT_GT(pink, 0) << asset.id;
        else
            EXPECT_EQ(pink, 0) << asset.id << " has no transparent areas";
        FreeSurface(surface);
    }
}

// Counts the two allowed values over the whole page; a single pixel of a third colour makes the
// sum fall short of 232 x 900 = 208800.
TEST(Assets, TheRulesTextDecodesToBlackAndWhiteOnly) {
    HeadlessStart();
    Display display;
    BitmapHandle bitmap = LoadBitmap(140);
    Surface* rules = LoadSurface(display, bitmap);
    DeleteBitmap(bitmap);
    ASSERT_NE(rules, nullptr);
    int black = 0, white = 0;
    for (int i = 0; i < 232 * 900; ++i) {
        black += rules->pixels[i] == 0x0000;
        // White here is 0xFFDF and not 0xFFFF: in a 5-6-5 pixel the lowest green bit is clear.
        white += rules->pixels[i] == 0xFFDF;
    }
    EXPECT_EQ(black + white, 232 * 900);
    // The sum alone would also accept a blank white page, so a fair amount of black is required as
    // well.
    EXPECT_GT(black, 1000);
    FreeSurface(rules);
}

// Runs the real start-up, then looks at the shared `assets` table it filled; StopProgram comes
// last because the checks need those surfaces.
TEST(Assets, StartUpFillsTheWholeTableWithTheClearButtonInOrder) {
    StartProgram();
    Surface* const fields[] = {assets.holdMarker, assets.menuImage, assets.glyphStrip, assets.keyboardImage,
                               assets.highScoresImage, assets.titleImage, assets.rollPressedImage, assets.computerLabel,
                               assets.playersImage, assets.rulesImage, assets.bannerImage, assets.scrollBarImage,
                               assets.quintaroBanner, assets.turnButtonImage, assets.arrowImage, assets.scoreBoardImage,
                               assets.sbPressedImage, assets.optionsImage, assets.checkMark, assets.boxImage};
    for (Surface* field : fields) EXPECT_NE(field, nullptr);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(assets.okButton[i], nullptr);
        EXPECT_NE(assets.yesButton[i], nullptr);
        EXPECT_NE(assets.noButton[i], nullptr);
        EXPECT_NE(assets.gameOverImages[i], nullptr);
    }
    // 168 is the normal look of Clear, 166 the pressed one.
    BitmapHandle bitmap = LoadBitmap(168);
    // Loaded for the back buffer so that its pixels can be compared one by one with the button's.
    Surface* normal = LoadSurface(backBuffer, bitmap);
    DeleteBitmap(bitmap);
    ASSERT_NE(assets.clearButton[0], nullptr);
    // Index 0 must be the normal look and index 1 a different one, so swapping the two bitmaps
    // fails both checks, which a test for null would miss.
    EXPECT_TRUE(std::equal(normal->pixels, normal->pixels + 51 * 26, assets.clearButton[0]->pixels));
    EXPECT_FALSE(std::equal(normal->pixels, normal->pixels + 51 * 26, assets.clearButton[1]->pixels));
    FreeSurface(normal);
    StopProgram();
}

}  // namespace
