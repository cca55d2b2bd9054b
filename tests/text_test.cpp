#include <algorithm>
#include <cstring>
#include <vector>

#include "game/assets.h"
#include "game/game_state.h"
#include "gfx/blit.h"
#include "gfx/text.h"
#include "platform/text.h"
#include "tests/harness.h"

namespace {

constexpr uint16_t kInk = 0x0042;
constexpr uint16_t kPaper = 0x1234;

// A glyph strip whose every cell is inked in its top-left pixel only, so each
// drawn character marks exactly where its cell landed.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartProgram();
        strip.assign(775 * 15, assets.keyColour);
        for (int k = 0; k < 43; ++k) strip[1 * 775 + 18 * k + 1] = 0;
        surface = Surface{strip.data(), 775, 15};
        saved = assets.glyphStrip;
        LoadedAssets().glyphStrip = &surface;
        std::fill(backBuffer.block, backBuffer.block + 76800, kPaper);
    }
    void TearDown() override {
        LoadedAssets().glyphStrip = saved;
        StopProgram();
    }
    std::vector<int> InkedColumnsOnRow(int y) const {
        std::vector<int> xs;
        for (int x = 0; x < 240; ++x)
            if (backBuffer.pixels[x + y * 240] == kInk) xs.push_back(x);
        return xs;
    }

    std::vector<uint16_t> strip;
    Surface surface{};
    Surface* saved = nullptr;
};

TEST_F(TextTest, NarrowAdvanceLeavesAGapForTheSpace) {
    DrawTextNarrow(u"ROLL 2", 180, 280, kInk);
    EXPECT_EQ(InkedColumnsOnRow(280), (std::vector<int>{180, 188, 196, 204, 220}));
}

TEST_F(TextTest, AdvancesOfTheThreeStyles) {
    DrawText(u"12", 0, 10, kInk);
    DrawTextWide(u"12", 0, 20, kInk);
    EXPECT_EQ(InkedColumnsOnRow(10), (std::vector<int>{0, 9}));
    EXPECT_EQ(InkedColumnsOnRow(20), (std::vector<int>{0, 12}));
}

// With the real glyphs: a name too long for its place ends in three dots on
// the baseline and never inks past its bound; one that fits is drawn whole.
TEST_F(TextTest, AClippedNameEndsInAnEllipsisMarkWithinItsBound) {
    LoadedAssets().glyphStrip = saved;
    DrawTextNarrowClipped(u"BARTHOLOMEW12", 0, 50, 68, kInk);
    int rightmost = -1;
    for (int y = 50; y < 63; ++y)
        for (int x : InkedColumnsOnRow(y)) rightmost = std::max(rightmost, x);
    EXPECT_EQ(rightmost, 68);
    // Seven letters (8 pixels each from x 0), then the dots from x 61.
    for (int dot : {61, 64, 67})
        for (int y : {58, 59}) {
            EXPECT_EQ(backBuffer.pixels[dot + y * 240], kInk) << dot;
            EXPECT_EQ(backBuffer.pixels[dot + 1 + y * 240], kInk) << dot;
        }
    for (int y : {56, 57, 60}) {  // the dots sit on the two baseline rows only
        for (int x : InkedColumnsOnRow(y)) EXPECT_LT(x, 61) << y;
    }

    DrawTextNarrowClipped(u"BARTHOLO", 0, 100, 68, kInk);
    DrawTextNarrow(u"BARTHOLO", 0, 120, kInk);
    for (int row = 0; row < 13; ++row) EXPECT_EQ(InkedColumnsOnRow(100 + row), InkedColumnsOnRow(120 + row)) << row;
}

TEST_F(TextTest, OnlyZeroToZHaveGlyphs) {
    DrawText(u"Aa [!Z", 0, 30, kInk);  // small letters, space, "[" and "!" are gaps
    EXPECT_EQ(InkedColumnsOnRow(30), (std::vector<int>{0, 45}));
    DrawText(u"", 0, 40, kInk);
    EXPECT_TRUE(InkedColumnsOnRow(40).empty());
}

TEST_F(TextTest, GlyphsUseTheRightCell) {
    // Ink the glyph of "7" (cell 7) at its second pixel too, and only there.
    strip[1 * 775 + 18 * 7 + 2] = 0;
    DrawText(u"07", 0, 50, kInk);
    EXPECT_EQ(InkedColumnsOnRow(50), (std::vector<int>{0, 9, 10}));
}

TEST_F(TextTest, ClipsAtTheEdges) {
    // A full cell of ink, drawn starting left of the screen and at its right edge.
    for (int y = 1; y <= 13; ++y)
        for (int x = 0; x < 17; ++x) strip[y * 775 + 18 * 17 + 1 + x] = 0;  // "A"
    DrawText(u"A", -10, 60, kInk);
    EXPECT_EQ(InkedColumnsOnRow(60).size(), 7u);
    std::fill(backBuffer.block, backBuffer.block + 76800, kPaper);
    DrawText(u"AA", 232, 60, kInk);  // the second starts at 241: not drawn
    EXPECT_EQ(InkedColumnsOnRow(60), (std::vector<int>{232, 233, 234, 235, 236, 237, 238, 239}));
}

TEST_F(TextTest, LinesReachingPastTheTopOrBottomKeepTheirVisibleRows) {
    for (int y = 1; y <= 13; ++y)
        for (int x = 0; x < 17; ++x) strip[y * 775 + 18 * 17 + 1 + x] = 0;  // "A"
    DrawText(u"A", 0, -12, kInk);  // only its last row shows, on row 0
    EXPECT_EQ(InkedColumnsOnRow(0).size(), 17u);
    DrawText(u"A", 0, 319, kInk);  // only its first row shows, on row 319
    EXPECT_EQ(InkedColumnsOnRow(319).size(), 17u);
    DrawText(u"A", 0, -13, kInk);
    DrawText(u"A", 0, 320, kInk);
    EXPECT_EQ(std::count(backBuffer.block, backBuffer.block + 76800, kInk), 34);
}

TEST_F(TextTest, NumbersDrawAsTheirDigits) {
    for (const int value : {0, 7, -305, 1940}) {
        std::fill(backBuffer.block, backBuffer.block + 76800, kPaper);
        char16_t digits[kIntegerLength];
        WideFormat(digits, kIntegerLength, u"%d", value);
        DrawText(digits, 3, 10, kInk);
        DrawInteger(value, 3, 30, kInk);
        EXPECT_EQ(InkedColumnsOnRow(30), InkedColumnsOnRow(10)) << value;
    }
}

TEST(WideFormat, WholeNumbersAndCutting) {
    const struct {
        const char16_t* format;
        int value;
        size_t capacity;
        const char16_t* out;
    } cases[] = {
        {u"%d", 0, 16, u"0"},
        {u"ROLL %d", 2, 16, u"ROLL 2"},
        {u" TURNS:%d", 13, 16, u" TURNS:13"},
        {u"%d", -1940, 16, u"-1940"},
        {u"%d", 2147483647, 16, u"2147483647"},
        {u"%d", -2147483647 - 1, 16, u"-2147483648"},
        {u"%d%%", 50, 16, u"50%"},
        {u"%d", 12345, 3, u"12"},  // cut to fit, still terminated
    };
    for (const auto& c : cases) {
        char16_t text[16];
        WideFormat(text, c.capacity, c.format, c.value);
        EXPECT_EQ(WideCompare(text, c.out), 0) << c.value;
    }
}

// UTF-8 for the world outside: every length of character, a pair of
// surrogates as one, a lone one replaced, and a cut at a whole character.
TEST(WideToUtf8, EncodesEachLengthAndCutsAtAWholeCharacter) {
    struct Case {
        const char16_t* text;
        size_t capacity;
        const char* expected;
    };
    const Case cases[] = {
        {u"ANNA", 16, "ANNA"},
        {u"Zo\u00eb", 16, "Zo\xc3\xab"},
        {u"\u20ac1", 16, "\xe2\x82\xac" "1"},
        {u"\xd83d\xde00!", 16, "\xf0\x9f\x98\x80!"},
        {u"a\xdc00" u"b", 16, "a\xef\xbf\xbd" "b"},
        {u"ab\u20ac", 5, "ab"},  // the euro needs three bytes and the terminator one more
    };
    for (const Case& c : cases) {
        char out[16];
        const size_t written = WideToUtf8(out, c.capacity, c.text, 16);
        EXPECT_STREQ(out, c.expected);
        EXPECT_EQ(written, std::strlen(c.expected));
    }
    char out[8];
    EXPECT_EQ(WideToUtf8(out, sizeof out, u"ANNABERT", 4), 4u) << "no more than the units asked for";
    EXPECT_STREQ(out, "ANNA");
}

TEST(TrimSpaces, RemovesOnlyOuterSpaces) {
    const struct {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"  AB D  ", u"AB D"}, {u"    ", u""}, {u"", u""}, {u"X", u"X"}, {u"\tA ", u"\tA"},
    };
    for (const auto& c : cases) {
        char16_t text[32];
        WideCopy(text, 32, c.in);
        TrimSpaces(text);
        EXPECT_EQ(WideCompare(text, c.out), 0);
    }
}

TEST(CopyPrefix, CopiesExactlyNAndTerminates) {
    char16_t name[kNameLength] = u"ABCD";
    char16_t out[16];
    for (char16_t& c : out) c = u'#';
    CopyPrefix(name, 8, out);
    EXPECT_EQ(WideCompare(out, u"ABCD"), 0);
    EXPECT_EQ(out[8], 0);
    CopyPrefix(u"ABCDEFGHIJKL", 8, out);
    EXPECT_EQ(WideCompare(out, u"ABCDEFGH"), 0);
}

}  // namespace
