// The game display: a 16-bit frame buffer lent to the program once per frame.
// Keeps the names of the hand-held's game display library so the drawing code
// reads the same on every platform.
#pragma once
#include <cstdint>

#include "platform/window.h"

struct GXDisplayProperties {
    uint32_t cxWidth;   // width in pixels
    uint32_t cyHeight;  // height in pixels
    int32_t cbxPitch;   // signed byte distance between horizontally adjacent pixels
    int32_t cbyPitch;   // signed byte distance between vertically adjacent pixels
    int32_t cBPP;       // bits per pixel
    uint32_t ffFormat;  // format flags below
};

constexpr uint32_t kfDirect555 = 0x40;
constexpr uint32_t kfDirect565 = 0x80;

// Size, pitches and format of the frame buffer; answers before the display is opened.
GXDisplayProperties GXGetDisplayProperties();
// Opens the display for the main window (flags 1 = full screen); 0 on failure.
int GXOpenDisplay(WindowHandle window, uint32_t flags);
// Routes the hardware buttons to the program; 0 on failure.
int GXOpenInput();
// Address of pixel (0, 0) of the frame buffer, valid until GXEndDraw; null when closed.
void* GXBeginDraw();
// Shows what was written since GXBeginDraw.
int GXEndDraw();
int GXCloseInput();
int GXCloseDisplay();
