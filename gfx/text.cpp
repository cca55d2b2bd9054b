#include "gfx/text.h"

#include "game/assets.h"
#include "game/game_state.h"
#include "gfx/blit.h"
#include "gfx/display.h"
#include "gfx/plot.h"
#include "platform/text.h"

namespace {

constexpr int kGlyphPitch = 18;
constexpr int kGlyphWidth = 17;
constexpr int kGlyphHeight = 13;
// Inside its cell a glyph's ink starts at column 5 and ends by column 11; it
// sits on row 9.
constexpr int kInkLeft = 5, kInkRight = 11, kBaseline = 9;
constexpr int kNarrowAdvance = 8;
constexpr int kFigureAdvance = 7;
// The ellipsis mark: three 2 x 2 dots on the baseline, 3 pixels apart.
constexpr int kDotSize = 2, kDotStep = 3, kEllipsisWidth = 2 * kDotStep + kDotSize;

// A line wholly above or below the buffer draws nothing: it is not walked at
// all (long runs of games on a one-pixel screen clip nearly every line).
bool RowHidden(int y) { return y >= static_cast<int>(backBuffer.props.cyHeight) || y + kGlyphHeight <= 0; }

void DrawWithAdvance(const char16_t* text, int x, int y, uint16_t colour, int advance) {
    if (RowHidden(y)) return;
    const int width = static_cast<int>(backBuffer.props.cxWidth);
    for (int i = 0; text[i] && x + i * advance < width; ++i) {
        const int c = text[i];
        // "[" passes this test but its cell lies beyond the strip: the blit refuses it.
        if (c >= 48 && c <= 91)
            BlitSolid(backBuffer, x + i * advance, y, kGlyphWidth, kGlyphHeight, assets.glyphStrip, assets.keyColour,
                      kGlyphPitch * (c - 48) + 1, 1, colour);
    }
}

}  // namespace

void DrawText(const char16_t* text, int x, int y, uint16_t colour) { DrawWithAdvance(text, x, y, colour, 9); }
void DrawTextWide(const char16_t* text, int x, int y, uint16_t colour) { DrawWithAdvance(text, x, y, colour, 12); }
void DrawTextNarrow(const char16_t* text, int x, int y, uint16_t colour) { DrawWithAdvance(text, x, y, colour, 8); }

void DrawInteger(int32_t value, int x, int y, uint16_t colour) {
    if (RowHidden(y)) return;
    char16_t digits[kIntegerLength];
    WideInteger(digits, value);
    DrawWithAdvance(digits, x, y, colour, 9);
}

bool NameDrawable(const char16_t* name, int length) {
    for (int i = 0; i < length && name[i]; ++i)
        if (name[i] != u' ' && (name[i] < u'0' || name[i] > u'Z')) return false;
    return true;
}

void DrawFigure(int32_t value, int x, int y, uint16_t colour) {
    if (RowHidden(y)) return;
    char16_t digits[kIntegerLength];
    WideInteger(digits, value);
    DrawWithAdvance(digits, x, y, colour, kFigureAdvance);
}

int FigureRight(int32_t value, int x) {
    char16_t digits[kIntegerLength];
    const int n = static_cast<int>(WideInteger(digits, value));
    return x + kFigureAdvance * (n - 1) + kInkRight;
}

bool TextFits(const char16_t* text, int x, int right, int advance) {
    const int n = static_cast<int>(WideLength(text));
    return n == 0 || x + advance * (n - 1) + kInkRight <= right;
}

void DrawTextNarrowClipped(const char16_t* text, int x, int y, int right, uint16_t colour) {
    if (TextFits(text, x, right, kNarrowAdvance)) return DrawTextNarrow(text, x, y, colour);
    // k characters, then the dots where the next character's ink would start.
    int k = 0;
    while (x + kNarrowAdvance * (k + 1) + kInkLeft + kEllipsisWidth - 1 <= right && text[k]) ++k;
    char16_t cut[kNameLength * 4];
    if (k > static_cast<int>(sizeof cut / sizeof cut[0]) - 1) k = static_cast<int>(sizeof cut / sizeof cut[0]) - 1;
    CopyPrefix(text, k, cut);
    DrawTextNarrow(cut, x, y, colour);
    const int dots = x + kNarrowAdvance * k + kInkLeft;
    for (int i = 0; i < 3; ++i)
        FillRectangle(dots + kDotStep * i, y + kBaseline - kDotSize + 1, kDotSize, kDotSize, colour);
}

void TrimSpaces(char16_t* text) {
    int start = 0;
    while (text[start] == u' ') ++start;
    char16_t rest[1000];
    int n = 0;
    for (; n < 999 && text[start + n]; ++n) rest[n] = text[start + n];
    rest[n] = 0;
    for (int i = 0; i <= n; ++i) text[i] = rest[i];
    while (n > 0 && text[n - 1] == u' ') text[--n] = 0;
}

void CopyPrefix(const char16_t* source, int n, char16_t* destination) {
    for (int i = 0; i < n; ++i) destination[i] = source[i];
    destination[n] = 0;
}
