/*
 * Checks how colours are packed into 16-bit pixels and how bitmaps held in memory become surfaces.
 * Each test starts the headless platform with the display layout it wants, then builds a Display,
 * which takes on that layout. Bitmaps are written as bytes from a palette and indices, decoded,
 * and compared pixel by pixel, mostly with what PackColour gives for the same colour. The fixed
 * values in the first test therefore anchor the later comparisons.
 */
#include <cstdlib>

#include "gfx/display.h"
#include "gfx/surface.h"
#include "tests/bmp_writer.h"
#include "tests/harness.h"

namespace {

// Colours carry red in the low byte, then green, then blue, while packed pixels have red in the
// high bits. So 0x0000FF packs to 0xF800.
struct PackCase {
    uint32_t format;
    uint32_t colour;
    uint16_t packed;
};

TEST(PackColour, MatchesTheReferenceValues) {
    // In the 565 layout green keeps five bits and its lowest bit stays clear, so white is 0xFFDF,
    // not 0xFFFF. For 0xC639FF, red 255 gives 31, green 57 gives 7 and blue 198 gives 24: 0xF800 +
    // 0x01C0 + 0x0018 = 0xF9D8.
    const PackCase cases[] = {
        {kfDirect565, 0x000000, 0x0000}, {kfDirect565, 0xFFFFFF, 0xFFDF}, {kfDirect565, 0xFF0000, 0x001F},
        {kfDirect565, 0x0000FF, 0xF800}, {kfDirect565, 0xC639FF, 0xF9D8}, {kfDirect555, 0xC639FF, 0x7CF8},
        {kfDirect555, 0xFFFFFF, 0x7FFF}, {0, 0xC639FF, 0x0000},           {0, 0xFFFFFF, 0x0000},
        // The top byte is ignored.
        {kfDirect565, 0xFF000000, 0x0000},
    };
    for (const PackCase& c : cases) {
        HeadlessOptions options;
        options.display.ffFormat = c.format;
        HeadlessStart(options);
        Display display;
        EXPECT_EQ(PackColour(display, c.colour), c.packed) << std::hex << c.format << " " << c.colour;
    }
}

TEST(PackColour, GivesZeroForADisplayThatIsNot16Bit) {
    HeadlessOptions options;
    // The 565 flag stays set, so the zero has to come from the depth of 8 alone.
    options.display = {240, 320, 1, 240, 8, kfDirect565};
    HeadlessStart(options);
    Display display;
    EXPECT_EQ(PackColour(display, 0xFFFFFF), 0);
}

// Decodes a bitmap held in memory the way start-up decodes resources.
Surface* Decode(const Display& display, const std::vector<uint8_t>& file) {
    // The bitmap is deleted before the surface is returned, so the pixels must outlive it. The
    // caller releases the surface with FreeSurface.
    BitmapHandle bitmap = LoadBitmapFromMemory(file.data(), file.size());
    Surface* surface = LoadSurface(display, bitmap);
    DeleteBitmap(bitmap);
    return surface;
}

// Entries are red, green, blue. Entry 2 is the pink 0xC639FF and entry 3 is pure blue, 0xFF0000.
const std::vector<PaletteColour> kPalette = {{0, 0, 0}, {255, 255, 255}, {255, 57, 198}, {0, 0, 255}};

// In every pixel layout, each decoded pixel is what PackColour makes of its colour.
TEST(LoadSurface, KeepsExactlySevenPixelsPerRowOfASevenWideBitmap) {
    // Each row counts 0..3 across, offset by the row, so every pixel says where it was.
    std::vector<uint8_t> indices;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) indices.push_back(static_cast<uint8_t>((x + y) % 4));
    for (const uint32_t format : {kfDirect565, kfDirect555, 0u}) {
        HeadlessOptions options;
        options.display.ffFormat = format;
        HeadlessStart(options);
        Display display;
        // Seven pixels do not fill a row of the file at either depth, since BMP rows are padded to
        // four bytes: 7 bytes become 8, and 3.5 become 4.
        for (int bits : {4, 8}) {
            Surface* surface = Decode(display, MakePaletteBmp(7, 3, bits, kPalette, indices));
            ASSERT_NE(surface, nullptr);
            ASSERT_NE(surface->pixels, nullptr);
            EXPECT_EQ(surface->width, 7);
            EXPECT_EQ(surface->height, 3);
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < 7; ++x) {
                    const PaletteColour c = kPalette[(x + y) % 4];
                    const uint32_t colour = c.r | c.g << 8 | static_cast<uint32_t>(c.b) << 16;
                    // Rows of the surface follow each other with no padding, so pixel 7 is the
                    // start of row 1. A padding pixel left in would shift every later row.
                    EXPECT_EQ(surface->pixels[y * 7 + x], PackColour(display, colour))
                        << "format " << format << ", " << bits << " bits, " << x << "," << y;
                }
            }
            FreeSurface(surface);
        }
    }
}

TEST(LoadSurface, DecodesAOneBitBitmapToBlackAndWhiteOnly) {
    HeadlessStart();
    Display display;
    std::vector<uint8_t> indices(232 * 9);
    // Gives three black pixels, then three white, and so on. A run of six never lines up with the
    // eight pixels of a byte, and row 1 starts in the middle of a white run, so swapped bits or
    // shifted rows show.
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = (i * 7 / 3) % 2;
    Surface* surface = Decode(display, MakePaletteBmp(232, 9, 1, {{0, 0, 0}, {255, 255, 255}}, indices));
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(surface->pixels, nullptr);
    for (size_t i = 0; i < indices.size(); ++i) ASSERT_EQ(surface->pixels[i], indices[i] ? 0xFFDF : 0x0000) << i;
    FreeSurface(surface);
}

TEST(LoadSurface, ThePinkOfABitmapEqualsThePackedKey) {
    for (uint32_t format : {kfDirect565, kfDirect555}) {
        HeadlessOptions options;
        options.display.ffFormat = format;
        HeadlessStart(options);
        Display display;
        Surface* surface = Decode(display, MakePaletteBmp(2, 1, 8, kPalette, {2, 3}));
        ASSERT_NE(surface, nullptr);
        // Decoding must drop the same low bits as PackColour, or the pink pixels would not compare
        // equal to the key.
        EXPECT_EQ(surface->pixels[0], PackColour(display, 0xC639FF));
        EXPECT_EQ(surface->pixels[1], PackColour(display, 0xFF0000));
        FreeSurface(surface);
    }
}

TEST(LoadSurface, FailsSoftly) {
    HeadlessStart();
    Display display;
    EXPECT_EQ(LoadSurface(display, nullptr), nullptr);
    // Starts with the BMP signature but ends before the 14-byte file header does.
    const std::vector<uint8_t> junk = {'B', 'M', 1, 2, 3};
    EXPECT_EQ(LoadBitmapFromMemory(junk.data(), junk.size()), nullptr);
    // A display that is not 16-bit still gets a record, with no pixels.
    HeadlessOptions options;
    options.display = {240, 320, 1, 240, 8, 0};
    HeadlessStart(options);
    Display eightBit;
    Surface* surface = Decode(eightBit, MakePaletteBmp(2, 1, 8, kPalette, {0, 1}));
    ASSERT_NE(surface, nullptr);
    // A surface that is not null may still lack pixels, so callers have to check both.
    EXPECT_EQ(surface->pixels, nullptr);
    EXPECT_EQ(surface->width, 2);
    FreeSurface(surface);
    FreeSurface(nullptr);
}

}  // namespace
