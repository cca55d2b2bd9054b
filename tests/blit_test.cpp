/*
 * Draws small sources and shapes into memory buffers, then reads the pixels back to check the copy
 * routines, the outline, the filled rectangle and the line. The BlitTest cases use a display of
 * their own, filled with a background value, so a changed pixel shows where something was drawn
 * and its value shows which source pixel it came from. The outline and plot tests need
 * StartProgram first, because those routines draw into the shared back buffer. The last test sets
 * up a display with other pitches to show that copying follows them.
 */
#include <cstring>
#include <vector>

#include "game/game_state.h"
#include "gfx/blit.h"
#include "gfx/plot.h"
#include "tests/harness.h"

namespace {

constexpr uint16_t kKey = 0xF9D8;
// Changed() misses a pixel drawn in this very value, 4660. In the numbered 775-wide strip that is
// pixel (659, 4), which none of the requests copies.
constexpr uint16_t kBackground = 0x1234;

// A destination display and sources whose every pixel names its place.
class BlitTest : public ::testing::Test {
protected:
    // HeadlessStart comes before the Display is made, as in the other tests here. If the buffer
    // cannot be had, the fatal assertion keeps the test body from running.
    void SetUp() override {
        HeadlessStart();
        display = new Display;
        ASSERT_TRUE(AllocateBuffer(*display));
        Clear();
    }
    void TearDown() override { delete display; }

    void Clear() {
        // 76800 is 240 x 320, the whole buffer in memory order, so no pitch is needed.
        for (int i = 0; i < 76800; ++i) display->block[i] = kBackground;
    }
    // Goes through the pitches from the display's origin, so it finds (x, y) however the rows lie
    // in memory.
    uint16_t At(int x, int y) const { return display->pixels[x * display->xPitch + y * display->yPitch]; }
    int Changed() const {
        int n = 0;
        for (int i = 0; i < 76800; ++i) n += display->block[i] != kBackground;
        return n;
    }
    // Source pixel (x, y) holds 1 + x + 1000 * y.
    static Surface Numbered(int width, int height, std::vector<uint16_t>& store) {
        // The surface only borrows the memory of `store`, which must outlive it and not be resized
        // meanwhile. Values stay distinct for widths up to 1000 and fit 16 bits at the sizes used:
        // the strip's last pixel is 1 + 774 + 14000 = 14775.
        store.resize(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) store[y * width + x] = static_cast<uint16_t>(1 + x + 1000 * y);
        return Surface{store.data(), width, height};
    }

    Display* display = nullptr;
};

// `result` is 1 for an accepted request even when clipping leaves nothing to draw, and 0 for a
// refused one; `drawn` tells the two kinds of empty outcome from a real copy.
struct Request {
    const char* what;
    int x, y, w, h, sx, sy;
    int result;
    int drawn;  // pixels changed
};

TEST_F(BlitTest, ValidatesAndClipsInOrder) {
    std::vector<uint16_t> store;
    // With 775 columns, a 17-wide cell at source x 757 ends at 774 and fits, while one at 775
    // would end at 792 and is refused before any clipping.
    const Surface strip = Numbered(775, 15, store);
    const Request requests[] = {
        {"source rectangle past the right of the strip", 0, 0, 17, 13, 775, 1, 0, 0},
        {"last glyph cell fits the strip", 0, 0, 17, 13, 757, 1, 1, 17 * 13},
        {"negative source x", 0, 0, 5, 5, -1, 0, 0, 0},
        {"source rectangle past the bottom", 0, 0, 5, 5, 0, 11, 0, 0},
        {"zero width", 0, 0, 0, 5, 0, 0, 0, 0},
        {"negative height", 0, 0, 5, -2, 0, 0, 0, 0},
        {"at x 240: done, nothing drawn", 240, 0, 5, 5, 0, 0, 1, 0},
        {"at x 241: done, nothing drawn", 241, 0, 5, 5, 0, 0, 1, 0},
        {"at y 321: done, nothing drawn", 0, 321, 5, 5, 0, 0, 1, 0},
        {"cut at the right edge", 200, 0, 60, 2, 0, 0, 1, 40 * 2},
        {"cut at the left edge", -10, 0, 50, 2, 0, 0, 1, 40 * 2},
        {"cut at the top edge", 0, -3, 4, 5, 0, 0, 1, 4 * 2},
        {"cut at the bottom edge", 0, 318, 4, 5, 0, 0, 1, 4 * 2},
        {"wholly left of the display", -60, 0, 50, 2, 0, 0, 1, 0},
    };
    for (const Request& r : requests) {
        // A fresh background for each request keeps the count from including earlier drawing.
        Clear();
        EXPECT_EQ(BlitOpaque(*display, r.x, r.y, r.w, r.h, &strip, r.sx, r.sy), r.result) << r.what;
        EXPECT_EQ(Changed(), r.drawn) << r.what;
    }
}

// A cut at the left or top must also move the source start by the amount lost, while a cut at the
// right or bottom only shortens the copy. The numbered pixels catch a mix-up that a count of drawn
// pixels would not.
TEST_F(BlitTest, ClippedPixelsComeFromTheRightSourcePlaces) {
    std::vector<uint16_t> store;
    const Surface source = Numbered(50, 20, store);
    BlitOpaque(*display, -10, 0, 50, 1, &source, 0, 0);  // columns 10..49 at x 0..39
    EXPECT_EQ(At(0, 0), 1 + 10);
    EXPECT_EQ(At(39, 0), 1 + 49);
    EXPECT_EQ(At(40, 0), kBackground);
    Clear();
    BlitOpaque(*display, 200, 5, 45, 1, &source, 3, 7);  // columns 3..42 only
    EXPECT_EQ(At(200, 5), 1 + 3 + 7000);
    EXPECT_EQ(At(239, 5), 1 + 42 + 7000);
    Clear();
    BlitOpaque(*display, 4, -2, 1, 4, &source, 6, 1);  // rows 3 and 4 at y 0 and 1
    EXPECT_EQ(At(4, 0), 1 + 6 + 3000);
    EXPECT_EQ(At(4, 1), 1 + 6 + 4000);
}

TEST_F(BlitTest, RefusesWhereThereIsNothingToDrawWith) {
    std::vector<uint16_t> store;
    const Surface source = Numbered(4, 4, store);
    const Surface noPixels{nullptr, 4, 4};
    EXPECT_EQ(BlitOpaque(*display, 0, 0, 2, 2, nullptr, 0, 0), 0);
    EXPECT_EQ(BlitOpaque(*display, 0, 0, 2, 2, &noPixels, 0, 0), 0);
    // BlitSolid paints a fixed colour, yet it still needs a source.
    EXPECT_EQ(BlitSolid(*display, 0, 0, 1, 1, nullptr, NoKey, 0, 0, 7), 0);
    Display unallocated;
    EXPECT_EQ(BlitOpaque(unallocated, 0, 0, 2, 2, &source, 0, 0), 0);
    EXPECT_EQ(Changed(), 0);
}

TEST_F(BlitTest, EachCopyWritesWhatItShould) {
    // Row 0: key, black, white, key. Row 1: all key.
    std::vector<uint16_t> pixels = {kKey, 0x0000, 0xFFDF, kKey, kKey, kKey, kKey, kKey};
    const Surface source{pixels.data(), 4, 2};

    BlitKeyed(*display, 0, 0, 4, 2, &source, kKey, 0, 0);
    EXPECT_EQ(At(0, 0), kBackground);
    EXPECT_EQ(At(1, 0), 0x0000);
    EXPECT_EQ(At(2, 0), 0xFFDF);
    // Six of the eight source pixels are the key, so just the black and the white one may land.
    EXPECT_EQ(Changed(), 2);

    Clear();
    BlitKeyed(*display, 0, 0, 4, 1, &source, kKey, 0, 1);  // a source all key draws nothing
    EXPECT_EQ(Changed(), 0);
    BlitOpaque(*display, 0, 0, 4, 1, &source, 0, 1);  // ...unless nothing is transparent
    EXPECT_EQ(At(3, 0), kKey);

    Clear();
    BlitSolid(*display, 0, 0, 4, 1, &source, kKey, 0, 0, 0x0042);  // the silhouette
    EXPECT_EQ(At(0, 0), kBackground);
    EXPECT_EQ(At(1, 0), 0x0042);
    EXPECT_EQ(At(2, 0), 0x0042);
    EXPECT_EQ(At(3, 0), kBackground);

    Clear();
    // Source pixel (0, 0) is the key colour, but with NoKey it is painted like the others.
    BlitSolid(*display, 0, 0, 1, 1, &source, NoKey, 0, 0, 0x0042);  // the whole rectangle
    EXPECT_EQ(At(0, 0), 0x0042);

    Clear();
    // White becomes black, everything else but the key white: an inverted highlight.
    BlitTwoTone(*display, 0, 0, 4, 1, &source, kKey, 0, 0, 0xFFDF, 0xFFDF, 0x0000);
    EXPECT_EQ(At(0, 0), kBackground);
    EXPECT_EQ(At(1, 0), 0xFFDF);
    EXPECT_EQ(At(2, 0), 0x0000);
    EXPECT_EQ(At(3, 0), kBackground);
}

TEST(DrawOutline, SetsExactlyTheBorderPixels) {
    StartProgram();
    std::fill(backBuffer.block, backBuffer.block + 76800, kBackground);
    // The last two sizes are distances to the far edges, not pixel counts: 10 + 35 puts the right
    // side at x 45 and 20 + 14 the bottom at y 34, both included.
    DrawOutline(10, 20, 35, 14, 0x0101);
    int drawn = 0;
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 240; ++x) {
            const bool border = (x >= 10 && x <= 45 && (y == 20 || y == 34)) || (y >= 20 && y <= 34 && (x == 10 || x == 45));
            const uint16_t v = backBuffer.pixels[x + y * 240];
            ASSERT_EQ(v, border ? 0x0101 : kBackground) << x << "," << y;
            drawn += border;
        }
    }
    // 36 columns twice and 15 rows twice, less the four corners counted in both: 98.
    EXPECT_EQ(drawn, 36 * 2 + 15 * 2 - 4);
    EXPECT_GE(backBuffer.cursor, backBuffer.block);
    // The cursor must be left on a pixel the outline painted.
    EXPECT_EQ(*backBuffer.cursor, 0x0101);
    // A stray rectangle reaching off the display never writes outside the buffer.
    DrawOutline(230, 310, 40, 40, 0x0202);
    EXPECT_EQ(backBuffer.pixels[239 + 310 * 240], 0x0202);
    StopProgram();
}

// The chart's shapes: exactly their pixels, and those reaching off the display
// clipped at its edges.
TEST(Plot, RectanglesAndLinesSetExactlyTheirPixelsOnTheDisplay) {
    StartProgram();
    std::fill(backBuffer.block, backBuffer.block + 76800, kBackground);
    // Columns -3 to 2 and rows 316 to 325 are asked for; columns 0 to 2 and rows 316 to 319 are on
    // the display, 12 pixels.
    FillRectangle(-3, 316, 6, 10, 0x0101);  // off the left and the bottom: 3 x 4 left
    // Each point has x - y = 238, and of the six only (238, 0) and (239, 1) are on the display.
    DrawLine(236, -2, 241, 3, 0x0202);      // a diagonal across the top right corner: 2 pixels left
    DrawLine(20, 40, 26, 43, 0x0303);       // shallow: one pixel per column
    int rectangle = 0, diagonal = 0, shallow = 0;
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 240; ++x) {
            const uint16_t v = backBuffer.pixels[x + y * 240];
            rectangle += v == 0x0101;
            diagonal += v == 0x0202;
            shallow += v == 0x0303;
            if (v == 0x0101) {
                EXPECT_TRUE(x < 3 && y >= 316) << x << "," << y;
            }
            if (v == 0x0202) {
                EXPECT_EQ(x - y, 238) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(rectangle, 12);
    EXPECT_EQ(diagonal, 2);
    // Both ends belong to the line: columns 20 to 26 make 7 pixels.
    EXPECT_EQ(shallow, 7);
    EXPECT_EQ(backBuffer.pixels[20 + 40 * 240], 0x0303);
    EXPECT_EQ(backBuffer.pixels[26 + 43 * 240], 0x0303);
    StopProgram();
}

TEST(BlitRotated, StepsByThePitchesOfTheLayout) {
    HeadlessOptions options;
    // The pitches are in bytes: a step right goes back 640, which is 320 pixels of 16 bits, and a
    // step down goes on by one pixel. Rows and columns thus trade places in memory.
    options.display = {240, 320, -640, 2, 16, kfDirect565};
    HeadlessStart(options);
    Display display;
    ASSERT_TRUE(AllocateBuffer(display));
    std::fill(display.block, display.block + 76800, kBackground);
    std::vector<uint16_t> pixels = {1, 2, 3, 4, 5, 6};
    const Surface source{pixels.data(), 3, 2};
    BlitOpaque(display, 237, 318, 3, 2, &source, 0, 0);
    // The first and last source pixels must land at opposite corners of the copy, in the display's
    // bottom right corner; code that assumed a pitch of 1 across and 240 down would put them
    // elsewhere.
    EXPECT_EQ(display.pixels[237 * display.xPitch + 318 * display.yPitch], 1);
    EXPECT_EQ(display.pixels[239 * display.xPitch + 319 * display.yPitch], 6);
}

}  // namespace
