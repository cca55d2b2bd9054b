// Shapes the program draws itself rather than copies from art: filled
// rectangles and straight lines, for charts, bars and small dice. Both clip to
// backBuffer, so a stray shape never writes outside it.
#pragma once
#include <cstdint>

// The w x h rectangle with its top-left corner at (x, y), in one packed colour.
void FillRectangle(int x, int y, int w, int h, uint16_t colour);
// A one-pixel line from (x0, y0) to (x1, y1), both ends included.
void DrawLine(int x0, int y0, int x1, int y1, uint16_t colour);
