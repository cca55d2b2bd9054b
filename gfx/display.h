// A 16-bit pixel buffer laid out exactly like the device's frame buffer, pitches
// and direction included, so that presenting a frame is one block copy.
#pragma once
#include <cstdint>

#include "platform/gx.h"

struct Display;

// Reads the display properties and derives pitches and offsets; owns no block yet.
void InitDisplay(Display& display);

struct Display {
    uint16_t* pixels;  // pixel (0, 0); null until bound or allocated
    uint16_t* block;   // the pixel block this object owns, or null
    GXDisplayProperties props;
    uint16_t* cursor;  // last pixel written by DrawOutline
    int32_t xPitch;    // pixels between horizontally adjacent pixels
    int32_t yPitch;    // pixels between vertically adjacent pixels
    int32_t minOffset;  // lowest x * xPitch + y * yPitch over the display
    int32_t maxOffset;  // highest

    Display() { InitDisplay(*this); }
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
};

// Gives the display its own block; false if it has pixels already, is not
// 16-bit, or the allocation fails.
bool AllocateBuffer(Display& display);
// Copies the source's whole block into the destination's pixel memory.
bool CopyBuffer(Display& destination, const Display& source);
void SetPixels(Display& display, uint16_t* address);

// Constructed in this order before main: the bare board, the buffer every frame
// is composed in, and the device's frame buffer (bound only while presenting).
extern Display boardBuffer;
extern Display backBuffer;
extern Display screen;
