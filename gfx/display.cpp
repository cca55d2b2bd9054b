/*
 * Works out where each pixel lies relative to pixel (0, 0), and allocates, binds and copies
 * buffers in that layout. InitDisplay, run by the constructor, sets the offset range that sizes
 * both AllocateBuffer's block and CopyBuffer's copy. The destructor frees only an allocated block,
 * not an address bound with SetPixels.
 */
#include "gfx/display.h"

#include <cstdlib>
#include <cstring>

// Definition order is construction order.
Display boardBuffer;
Display backBuffer;
Display screen;

void InitDisplay(Display& display) {
    display.pixels = nullptr;
    display.block = nullptr;
    display.cursor = nullptr;
    display.minOffset = 0;
    display.maxOffset = 0;
    display.props = GXGetDisplayProperties();
    display.xPitch = display.props.cbxPitch >> 1;
    display.yPitch = display.props.cbyPitch >> 1;
    const int32_t lastX = static_cast<int32_t>(display.props.cxWidth) - 1;
    const int32_t lastY = static_cast<int32_t>(display.props.cyHeight) - 1;
    // A negative pitch extends the range below pixel (0, 0): 240 x 320 with pitches 1 and -240
    // gives -76560 to 239, still 76800 pixels.
    if (display.xPitch < 0)
        display.minOffset = display.xPitch * lastX;
    else
        display.maxOffset = display.xPitch * lastX;
    if (display.yPitch < 0)
        display.minOffset += display.yPitch * lastY;
    else
        display.maxOffset += display.yPitch * lastY;
}

Display::~Display() { std::free(block); }

bool AllocateBuffer(Display& display) {
    if (display.pixels || display.props.cBPP != 16) return false;
    const size_t count = static_cast<size_t>(display.maxOffset - display.minOffset) + 1;
    display.block = static_cast<uint16_t*>(std::malloc(count * sizeof(uint16_t)));
    if (!display.block) return false;
    // Puts the pixel with the lowest offset at block[0], whichever way the rows run.
    display.pixels = display.block - display.minOffset;
    return true;
}

bool CopyBuffer(Display& destination, const Display& source) {
    if (destination.props.cBPP != 16 || source.props.cBPP != 16 || !source.block || !destination.pixels)
        return false;
    const size_t count = static_cast<size_t>(destination.maxOffset - destination.minOffset) + 1;
    // Sized by the destination, so both displays must share one layout.
    std::memcpy(destination.pixels + destination.minOffset, source.block, count * sizeof(uint16_t));
    return true;
}

void SetPixels(Display& display, uint16_t* address) { display.pixels = address; }
