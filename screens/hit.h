// Stylus hit tests. Every rectangle is inclusive on all four sides.
#pragma once

struct HitRect {
    int left, right, top, bottom;
};

constexpr bool Hit(const HitRect& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }
