#include "gfx/blit.h"

#include <algorithm>

namespace {

enum ClipResult { Refused, NothingToDraw, Draw };

constexpr int kGlyphWidth = 17;  // the width of every character of the glyph strip

// Validation and clipping shared by every copy, once before the loop. The source
// rectangle is never clipped: a request reaching beyond the source draws nothing.
ClipResult ClipToDisplay(const Display& destination, int& x, int& y, int& w, int& h, const Surface* source, int& sx,
                         int& sy) {
    if (!destination.pixels || !source || !source->pixels || w <= 0 || h <= 0 || sx < 0 || sy < 0 ||
        w > source->width - sx || h > source->height - sy)
        return Refused;
    const int width = static_cast<int>(destination.props.cxWidth);
    const int height = static_cast<int>(destination.props.cyHeight);
    if (x > width || y > height) return NothingToDraw;
    if (x < 0) {
        w += x;
        sx -= x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        sy -= y;
        y = 0;
    }
    w = std::min(w, width - x);
    h = std::min(h, height - y);
    if (destination.props.cBPP != 16) return Refused;
    return Draw;
}

// The one loop: destination stepped by the pitches, source by one pixel and a row.
// The copies differ only in what `write` puts down for each source pixel.
template <typename Write>
int CopyRectangle(Display& destination, int x, int y, int w, int h, const Surface* source, int sx, int sy,
                  Write write) {
    const ClipResult clip = ClipToDisplay(destination, x, y, w, h, source, sx, sy);
    if (clip != Draw) return clip == Refused ? 0 : 1;
    uint16_t* const pixels = destination.pixels;
    const uint16_t* const from = source->pixels;
    int32_t rowOffset = x * destination.xPitch + y * destination.yPitch;
    int32_t sourceRow = sy * source->width + sx;
    const int32_t xPitch = destination.xPitch;
    if (xPitch == 1 && w == kGlyphWidth) {
        // A glyph's rows: a width fixed at compile time is unrolled whole,
        // with no loop set-up per row (text is most of a busy frame).
        for (int j = 0; j < h; ++j) {
            uint16_t* __restrict const out = pixels + rowOffset;
            const uint16_t* __restrict const in = from + sourceRow;
            for (int i = 0; i < kGlyphWidth; ++i) write(out[i], in[i]);
            rowOffset += destination.yPitch;
            sourceRow += source->width;
        }
        return 1;
    }
    for (int j = 0; j < h; ++j) {
        if (xPitch == 1) {
            // Rows that run forward in memory: a plain indexed loop the compiler can widen.
            // Source and destination never overlap: saying so spares the widened
            // loop its run-time overlap check on every row of every glyph.
            uint16_t* __restrict const out = pixels + rowOffset;
            const uint16_t* __restrict const in = from + sourceRow;
            for (int i = 0; i < w; ++i) write(out[i], in[i]);
        } else {
            int32_t offset = rowOffset;
            for (int i = 0; i < w; ++i) {
                write(pixels[offset], from[sourceRow + i]);
                offset += xPitch;
            }
        }
        rowOffset += destination.yPitch;
        sourceRow += source->width;
    }
    return 1;
}

}  // namespace

int Blit(Display& destination, int x, int y, int w, int h, const Surface* source, uint16_t key, int sx, int sy) {
    return CopyRectangle(destination, x, y, w, h, source, sx, sy,
                         [key](uint16_t& out, uint16_t s) { out = s != key ? s : out; });
}

int BlitOpaque(Display& destination, int x, int y, int w, int h, const Surface* source, int sx, int sy) {
    return Blit(destination, x, y, w, h, source, NoKey, sx, sy);
}

int BlitKeyed(Display& destination, int x, int y, int w, int h, const Surface* source, uint16_t key, int sx, int sy) {
    return Blit(destination, x, y, w, h, source, key, sx, sy);
}

int BlitSolid(Display& destination, int x, int y, int w, int h, const Surface* source, uint16_t key, int sx, int sy,
              uint16_t colour) {
    return CopyRectangle(destination, x, y, w, h, source, sx, sy, [key, colour](uint16_t& out, uint16_t s) {
        out = key == NoKey || s != key ? colour : out;
    });
}

int BlitTwoTone(Display& destination, int x, int y, int w, int h, const Surface* source, uint16_t key, int sx,
                int sy, uint16_t colour, uint16_t match, uint16_t matchColour) {
    return CopyRectangle(destination, x, y, w, h, source, sx, sy,
                         [key, colour, match, matchColour](uint16_t& out, uint16_t s) {
                             out = s != key ? (s == match ? matchColour : colour) : out;
                         });
}

void DrawOutline(int x, int y, int w, int h, uint16_t colour) {
    Display& d = backBuffer;
    if (!d.pixels) return;
    const int width = static_cast<int>(d.props.cxWidth);
    const int height = static_cast<int>(d.props.cyHeight);
    // Every caller passes a rectangle on the display; a stray one must still
    // never write outside the buffer.
    auto put = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= width || py >= height) return;
        d.cursor = d.pixels + (px * d.xPitch + py * d.yPitch);
        *d.cursor = colour;
    };
    for (int i = x; i <= x + w; ++i) {
        put(i, y);
        put(i, y + h);
    }
    for (int j = y; j <= y + h; ++j) {
        put(x, j);
        put(x + w, j);
    }
}
