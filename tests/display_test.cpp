/*
 * Checks that a Display turns the screen's byte pitches into pixel steps and a block big enough
 * for 240 by 320 pixels, and that drawn pixels come out at the right place and colour. The layout
 * tests start the headless platform first, since a Display's pitches are expected to be set as
 * soon as it is constructed, while its memory comes only from AllocateBuffer. The presentation
 * tests run the whole program instead, write into backBuffer and read the shown frame back through
 * FramePixel. Both suites take their layouts from tables, so a new layout is one more row.
 */
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/assets.h"
#include "game/game_state.h"
#include "gfx/display.h"
#include "shell/screens.h"
#include "tests/harness.h"

namespace {

struct Layout {
    const char* name;
    GXDisplayProperties props;
    int32_t xPitch, yPitch, minOffset, maxOffset;
    bool drawable;
};

// Pitches are the byte pitches halved, as a pixel takes two bytes, and the offsets are the lowest
// and highest a corner reaches. Rotated: -640 / 2 = -320 per x and 2 / 2 = 1 per y, so x = 239
// gives -76480 and y = 319 gives 319. The 8-bit row still derives numbers (1 / 2 = 0, 319 * 120 =
// 38280) but must get no block.
const Layout kLayouts[] = {
    {"portrait", {240, 320, 2, 480, 16, kfDirect565}, 1, 240, 0, 76799, true},
    {"rotated", {240, 320, -640, 2, 16, kfDirect565}, -320, 1, -76480, 319, true},
    {"portrait555", {240, 320, 2, 480, 16, kfDirect555}, 1, 240, 0, 76799, true},
    {"eightBit", {240, 320, 1, 240, 8, 0}, 0, 120, 0, 38280, false},
};

// GoogleTest finds this overload by argument type and prints the name in place of the raw bytes.
void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

class DisplayLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(DisplayLayout, DerivesPitchesOffsetsAndBlock) {
    const Layout& layout = GetParam();
    HeadlessOptions options;
    options.display = layout.props;
    HeadlessStart(options);
    Display display;
    EXPECT_EQ(display.xPitch, layout.xPitch);
    EXPECT_EQ(display.yPitch, layout.yPitch);
    EXPECT_EQ(display.minOffset, layout.minOffset);
    EXPECT_EQ(display.maxOffset, layout.maxOffset);
    EXPECT_EQ(display.pixels, nullptr);
    EXPECT_EQ(display.block, nullptr);

    ASSERT_EQ(AllocateBuffer(display), layout.drawable);
    if (!layout.drawable) {
        EXPECT_EQ(display.pixels, nullptr);
        EXPECT_EQ(display.block, nullptr);
        return;
    }
    EXPECT_EQ(display.maxOffset - display.minOffset + 1, 76800);
    // The origin pixel is not always the block's start: rotated, pixels is block + 76480, so (239,
    // 0) falls on block[0] and (0, 319) on block[76799].
    EXPECT_EQ(display.pixels, display.block - display.minOffset);
    // Every corner lies inside the block.
    const int corners[4][2] = {{0, 0}, {239, 0}, {0, 319}, {239, 319}};
    for (const auto& corner : corners) {
        const uint16_t* p = display.pixels + corner[0] * display.xPitch + corner[1] * display.yPitch;
        EXPECT_GE(p, display.block);
        EXPECT_LE(p, display.block + 76799);
    }
    // A display that has pixels takes no second block.
    uint16_t* block = display.block;
    EXPECT_FALSE(AllocateBuffer(display));
    EXPECT_EQ(display.block, block);
}

INSTANTIATE_TEST_SUITE_P(Layouts, DisplayLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& layout) { return std::string(layout.param.name); });

TEST(Display, CopyBufferRefusesASourceWithoutBlock) {
    HeadlessStart();
    Display source;
    Display destination;
    ASSERT_TRUE(AllocateBuffer(destination));
    // A known pattern, 0x5A5A in each pixel, shows whether the refused copy wrote anything.
    std::memset(destination.block, 0x5A, 76800 * 2);
    EXPECT_FALSE(CopyBuffer(destination, source));
    for (int i = 0; i < 76800; ++i) ASSERT_EQ(destination.block[i], 0x5A5A);
}

TEST(Display, CopyBufferMovesAWholePicture) {
    HeadlessStart();
    Display source;
    Display destination;
    ASSERT_TRUE(AllocateBuffer(source));
    ASSERT_TRUE(AllocateBuffer(destination));
    // The values wrap after 65535, but neighbouring pixels always differ, so a copy shifted by a
    // pixel or a row would show.
    for (int i = 0; i < 76800; ++i) source.block[i] = static_cast<uint16_t>(i);
    EXPECT_TRUE(CopyBuffer(destination, source));
    EXPECT_EQ(std::memcmp(destination.block, source.block, 76800 * 2), 0);
}

// Presentation must put every pixel where it belongs whatever the memory layout.
struct Presented {
    const char* name;
    GXDisplayProperties props;
    uint16_t drawn;     // value written into backBuffer
    uint16_t expected;  // value the window shows, 5-6-5
};

// In the 5-5-5 row 0x7CF8 is red 31, green 7, blue 24; 5-6-5 has one more green bit, so green
// becomes 14 and the window shows 0xF9D8.
const Presented kPresented[] = {
    {"portrait", {240, 320, 2, 480, 16, kfDirect565}, 0xF9D8, 0xF9D8},
    {"rotated", {240, 320, -640, 2, 16, kfDirect565}, 0xF9D8, 0xF9D8},
    {"portrait555", {240, 320, 2, 480, 16, kfDirect555}, 0x7CF8, 0xF9D8},
};

void PrintTo(const Presented& presented, std::ostream* out) { *out << presented.name; }

class Presentation : public ::testing::TestWithParam<Presented> {
protected:
    void TearDown() override { StopProgram(); }
};

TEST_P(Presentation, PutsEachPixelInItsPlace) {
    HeadlessOptions options;
    options.display = GetParam().props;
    StartProgram(options);
    // Compose nothing: the title picture is up but has no bitmap.
    Surface* title = assets.titleImage;
    LoadedAssets().titleImage = nullptr;
    ASSERT_NE(backBuffer.pixels, nullptr);
    std::memset(backBuffer.block, 0, 76800 * 2);
    const int points[3][2] = {{0, 0}, {17, 3}, {239, 319}};
    for (const auto& p : points) backBuffer.pixels[p[0] * backBuffer.xPitch + p[1] * backBuffer.yPitch] = GetParam().drawn;
    RunFrame();
    for (const auto& p : points) EXPECT_EQ(FramePixel(p[0], p[1]), GetParam().expected) << p[0] << "," << p[1];
    // Neighbours of the drawn points must stay black, which catches swapped pitches or a pixel
    // spread over two places.
    EXPECT_EQ(FramePixel(1, 0), 0);
    EXPECT_EQ(FramePixel(0, 1), 0);
    EXPECT_EQ(FramePixel(238, 319), 0);
    LoadedAssets().titleImage = title;
}

INSTANTIATE_TEST_SUITE_P(Layouts, Presentation, ::testing::ValuesIn(kPresented),
                         [](const auto& layout) { return std::string(layout.param.name); });

}  // namespace
