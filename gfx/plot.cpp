/*
 * Draws filled rectangles and lines straight into backBuffer, doing nothing until it has 16-bit
 * pixels. The rectangle is clipped once before its loops, the line pixel by pixel in Plot, which
 * relies on DrawLine's check for null pixels.
 */
#include "gfx/plot.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/display.h"

namespace {

void Plot(Display& d, int x, int y, uint16_t colour) {
    if (x < 0 || y < 0 || x >= static_cast<int>(d.props.cxWidth) || y >= static_cast<int>(d.props.cyHeight)) return;
    d.pixels[x * d.xPitch + y * d.yPitch] = colour;
}

}  // namespace

void FillRectangle(int x, int y, int w, int h, uint16_t colour) {
    Display& d = backBuffer;
    if (!d.pixels || d.props.cBPP != 16) return;
    // Right and bottom are exclusive: x = -3 with w = 10 fills columns 0 to 6. A rectangle wholly
    // outside leaves an empty range.
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + w, static_cast<int>(d.props.cxWidth));
    const int bottom = std::min(y + h, static_cast<int>(d.props.cyHeight));
    for (int j = top; j < bottom; ++j) {
        uint16_t* p = d.pixels + left * d.xPitch + j * d.yPitch;
        for (int i = left; i < right; ++i, p += d.xPitch) *p = colour;
    }
}

void DrawLine(int x0, int y0, int x1, int y1, uint16_t colour) {
    Display& d = backBuffer;
    if (!d.pixels || d.props.cBPP != 16) return;
    // Bresenham's walk, every step one pixel along the longer axis.
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        Plot(d, x0, y0, colour);
        if (x0 == x1 && y0 == y1) return;
        // Both tests use the error from before this step, so one step may move both ways: (0, 0)
        // to (3, 1) plots (0, 0), (1, 0), (2, 1), (3, 1).
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}
