// Bitmaps decoded once into Surfaces of 16-bit pixels in the display's format,
// through the same colour packing as every colour constant, so a constant and a
// bitmap pixel of the same colour compare equal.
#pragma once
#include <cstdint>

#include "platform/resources.h"

struct Display;

struct Surface {
    uint16_t* pixels;  // width x height, top row first, rows back to back; null when not made
    int32_t width;
    int32_t height;
};

// A 0x00BBGGRR colour in the display's 16-bit format; 0 when the display is not 16-bit.
// No colour packs to 0xFFFF.
uint16_t PackColour(const Display& display, uint32_t colour);
// Decodes a bitmap into a new Surface in the display's format; null for a null bitmap.
// The caller still owns and deletes the bitmap.
Surface* LoadSurface(const Display& display, BitmapHandle bitmap);
// Frees the pixels and the record; nothing for null.
void FreeSurface(Surface* surface);

// The decoding steps inside LoadSurface.
struct DecodedBitmap {
    const uint8_t* address;  // 24-bit bottom-up rows of rowWidth pixels, or null
    int width;
    int height;
    SectionHandle section;
};
DecodedBitmap DecodeBitmap(BitmapHandle bitmap);
uint16_t* ConvertPixels(const Display& display, int width, int height, const uint8_t* address);
