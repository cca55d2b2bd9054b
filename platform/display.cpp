// The frame buffer and its presentation: a buffer in the layout the properties
// describe, shown in the window scaled by a whole factor with hard pixel edges.
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/gx.h"
#include "platform/internal.h"

namespace {

constexpr GXDisplayProperties kDesktopDisplay{240, 320, 2, 480, 16, kfDirect565};

// Lowest and highest byte offsets of any pixel from pixel (0, 0).
void ByteSpan(const GXDisplayProperties& props, int64_t* low, int64_t* high) {
    const int64_t lastX = static_cast<int64_t>(props.cbxPitch) * (static_cast<int64_t>(props.cxWidth) - 1);
    const int64_t lastY = static_cast<int64_t>(props.cbyPitch) * (static_cast<int64_t>(props.cyHeight) - 1);
    *low = std::min<int64_t>(lastX, 0) + std::min<int64_t>(lastY, 0);
    *high = std::max<int64_t>(lastX, 0) + std::max<int64_t>(lastY, 0);
}

void ShowFrame() {
    PlatformState& p = Platform();
    if (!p.renderer || !p.texture) return;
    const GXDisplayProperties props = GXGetDisplayProperties();
    SDL_UpdateTexture(p.texture, nullptr, p.shownFrame.data(), static_cast<int>(props.cxWidth) * 2);
    SDL_SetRenderDrawColor(p.renderer, 24, 24, 28, 255);
    SDL_RenderClear(p.renderer);
    SDL_RenderCopy(p.renderer, p.texture, nullptr, nullptr);
    SDL_RenderPresent(p.renderer);
    p.needsRepaint = false;
}

// Reads every pixel from its place in the frame buffer into a plain 5-6-5 picture.
void ReadFrame(std::vector<uint16_t>& out) {
    PlatformState& p = Platform();
    const GXDisplayProperties props = GXGetDisplayProperties();
    const size_t count = static_cast<size_t>(props.cxWidth) * props.cyHeight;
    out.resize(count);
    if (props.cBPP != 16 || props.cbxPitch % 2 != 0 || props.cbyPitch % 2 != 0) {
        std::fill(out.begin(), out.end(), 0);  // nothing the program draws can be shown
        return;
    }
    const uint16_t* origin = p.frameMemory.data() + p.frameOrigin;
    const int32_t xStep = props.cbxPitch / 2;
    const int32_t yStep = props.cbyPitch / 2;
    const bool is555 = !(props.ffFormat & kfDirect565) && (props.ffFormat & kfDirect555);
    if (!is555 && xStep == 1 && yStep == static_cast<int32_t>(props.cxWidth)) {
        std::memcpy(out.data(), origin, count * 2);
        return;
    }
    size_t i = 0;
    for (uint32_t y = 0; y < props.cyHeight; ++y) {
        int64_t offset = static_cast<int64_t>(y) * yStep;
        for (uint32_t x = 0; x < props.cxWidth; ++x, offset += xStep) {
            uint16_t v = origin[offset];
            if (is555) v = static_cast<uint16_t>(((v & 0x7FE0) << 1) | (v & 0x1F));
            out[i++] = v;
        }
    }
}

}  // namespace

GXDisplayProperties GXGetDisplayProperties() {
    const PlatformState& p = Platform();
    return p.headless ? p.options.display : kDesktopDisplay;
}

int GXOpenDisplay(WindowHandle window, uint32_t) {
    PlatformState& p = Platform();
    if (!window || window->isOtherCopy) return 0;
    const GXDisplayProperties props = GXGetDisplayProperties();
    if (props.cxWidth == 0 || props.cyHeight == 0 || props.cBPP <= 0) return 0;
    if (p.headless) {
        if (p.options.failOpenDisplay) return 0;
    } else {
        if (!window->sdlWindow) return 0;
        p.renderer = SDL_CreateRenderer(window->sdlWindow, -1, 0);
        if (!p.renderer) p.renderer = SDL_CreateRenderer(window->sdlWindow, -1, SDL_RENDERER_SOFTWARE);
        if (!p.renderer) {
            ReportFailure("cannot draw into the window");
            return 0;
        }
        const int width = static_cast<int>(props.cxWidth);
        const int height = static_cast<int>(props.cyHeight);
        SDL_RenderSetLogicalSize(p.renderer, width, height);
        SDL_RenderSetIntegerScale(p.renderer, SDL_TRUE);
        p.texture = SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!p.texture) {
            ReportFailure("cannot draw into the window");
            SDL_DestroyRenderer(p.renderer);
            p.renderer = nullptr;
            return 0;
        }
    }
    int64_t low = 0, high = 0;
    ByteSpan(props, &low, &high);
    const int64_t bytesPerPixel = (props.cBPP + 7) / 8;
    const int64_t units = (high - low + bytesPerPixel + 1) / 2;
    p.frameMemory.assign(static_cast<size_t>(units), 0);
    p.frameOrigin = static_cast<int32_t>(-low / 2);
    p.shownFrame.assign(static_cast<size_t>(props.cxWidth) * props.cyHeight, 0);
    p.needsRepaint = true;
    p.displayOpen = true;
    return 1;
}

int GXOpenInput() {
    PlatformState& p = Platform();
    if (p.headless && p.options.failOpenInput) return 0;
    p.inputOpen = true;
    return 1;
}

void* GXBeginDraw() {
    PlatformState& p = Platform();
    if (!p.displayOpen) return nullptr;
    return reinterpret_cast<uint8_t*>(p.frameMemory.data()) + static_cast<int64_t>(p.frameOrigin) * 2;
}

int GXEndDraw() {
    PlatformState& p = Platform();
    if (!p.displayOpen) return 0;
    ++p.framesPresented;
    ReadFrame(p.composed);
    // A still picture costs nothing: only a changed frame goes to the window.
    const bool changed = p.composed != p.shownFrame;
    if (changed) {
        p.shownFrame.swap(p.composed);
        ++p.framesChanged;
    }
    if (changed || p.needsRepaint) ShowFrame();
    return 1;
}

void RepaintWindow() {
    Platform().needsRepaint = true;
    ShowFrame();
}

int GXCloseInput() {
    Platform().inputOpen = false;
    return 1;
}

int GXCloseDisplay() {
    PlatformState& p = Platform();
    if (p.texture) SDL_DestroyTexture(p.texture);
    if (p.renderer) SDL_DestroyRenderer(p.renderer);
    p.texture = nullptr;
    p.renderer = nullptr;
    p.displayOpen = false;
    return 1;
}
