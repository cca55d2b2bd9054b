#include "gfx/frame.h"

#include "gfx/display.h"
#include "platform/gx.h"

void PresentFrame() {
    SetPixels(screen, static_cast<uint16_t*>(GXBeginDraw()));
    if (screen.pixels) CopyBuffer(screen, backBuffer);  // no buffer lent: nothing to copy
    GXEndDraw();
}
