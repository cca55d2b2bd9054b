// The copying primitives: rectangles copied from a Surface into a Display, one
// source colour treated as transparent, and a one-pixel outline. Shapes drawn
// without art (filled rectangles, lines) are in gfx/plot.h.
// The copies return 1 when carried out (also when nothing lay on the display)
// and 0 when refused; no caller needs to look.
#pragma once
#include <cstdint>

#include "gfx/display.h"
#include "gfx/surface.h"

// Passed as the key when nothing is transparent; no packed colour equals it.
constexpr uint16_t NoKey = 0xFFFF;

// The w x h rectangle at (sx, sy) of the source to (x, y), leaving out pixels equal to key.
int Blit(Display& destination, int x, int y, int w, int h, const Surface* source, uint16_t key, int sx, int sy);
int BlitOpaque(Display& destination, int x, int y, int w, int h, const Surface* source, int sx, int sy);
int BlitKeyed(Display& destination, int x, int y, int w, int h, const Surface* source, uint16_t key, int sx, int sy);
// Every non-key pixel in colour: the silhouette. With NoKey the whole rectangle.
int BlitSolid(Display& destination, int x, int y, int w, int h, const Surface* source, uint16_t key, int sx, int sy,
              uint16_t colour);
// Every non-key pixel in matchColour when it equals match, otherwise in colour.
int BlitTwoTone(Display& destination, int x, int y, int w, int h, const Surface* source, uint16_t key, int sx,
                int sy, uint16_t colour, uint16_t match, uint16_t matchColour);
// A one-pixel outline into backBuffer from (x, y) to (x + w, y + h), corners included. Not clipped.
void DrawOutline(int x, int y, int w, int h, uint16_t colour);
