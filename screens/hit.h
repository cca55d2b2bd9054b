// Stylus hit tests. Every rectangle is inclusive on all four sides.
#pragma once

struct HitRect {
    int left, right, top, bottom;
};

// A point of a control, where a tap lands on it.
struct HitPoint {
    int x, y;
};
constexpr HitPoint Centre(const HitRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

constexpr bool Hit(const HitRect& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }
