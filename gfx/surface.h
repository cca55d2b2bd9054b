// A decoded bitmap: width x height pixels in the display's 16-bit format,
// top row first, rows back to back.
#pragma once
#include <cstdint>

struct Surface {
    uint16_t* pixels;  // null when the pixels were not made
    int32_t width;
    int32_t height;
};
