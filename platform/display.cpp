// The frame buffer and its presentation: a buffer in the layout the properties
// describe, shown in the window scaled by a whole factor with hard pixel edges.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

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

// Puts rows [first, end) of shownFrame into the texture. A texture in the
// window's own 32-bit format is filled in place, widening each 5-6-5 pixel
// as SDL's own conversion does (level * 255 / top level, rounded down, so the
// window shows exactly the colours it showed from a 5-6-5 texture): the
// renderer then only scales it, the cheapest copy it has.
void UploadRows(int first, int end) {
    PlatformState& p = Platform();
    if (!p.texture || first >= end) return;
    const int width = static_cast<int>(GXGetDisplayProperties().cxWidth);
    const SDL_Rect rows{0, first, width, end - first};
    const uint16_t* from = p.shownFrame.data() + static_cast<size_t>(first) * width;
    if (!p.wideTexture) {
        SDL_UpdateTexture(p.texture, &rows, from, width * 2);
        return;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(p.texture, &rows, &pixels, &pitch) != 0) return;
    for (int y = first; y < end; ++y, from += width) {
        uint8_t* const row = static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y - first) * pitch;
        uint32_t* const to = reinterpret_cast<uint32_t*>(row);
        for (int x = 0; x < width; ++x) {
            const uint32_t v = from[x];
            const uint32_t r = (v >> 11) * 255 / 31, g = ((v >> 5) & 0x3F) * 255 / 63, b = (v & 0x1F) * 255 / 31;
            to[x] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    SDL_UnlockTexture(p.texture);
}

void ShowFrame() {
    PlatformState& p = Platform();
    if (!p.renderer || !p.texture) return;
    // The software renderer keeps its picture between presents, so the margins
    // around the frame need painting only after the window changed; other
    // renderers may hand back any old buffer and are cleared every time.
    if (p.needsRepaint || !p.keepsPicture) {
        SDL_SetRenderDrawColor(p.renderer, 24, 24, 28, 255);
        SDL_RenderClear(p.renderer);
    }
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

// Start-up measuring (tools/measure_startup.sh): with BOLVANE_FIRST_PICTURE in
// the environment, the moment the first picture was shown, on the monotonic
// clock, and the peak memory so far go to stderr.
void ReportFirstPicture() {
    if (!std::getenv("BOLVANE_FIRST_PICTURE")) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    long peakKb = -1;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %ld", &peakKb) == 1) break;
        std::fclose(status);
    }
    std::fprintf(stderr, "first picture %lld.%09ld s, peak %ld kB\n", static_cast<long long>(now.tv_sec),
                 now.tv_nsec, peakKb);
}

// Brings shownFrame up to the frame buffer and the texture up to shownFrame;
// true when the frame changed. A frame buffer that is already a plain 5-6-5
// picture is compared where it lies, row by row from the top and from the
// bottom, and only the rows between the first and last change are copied and
// uploaded: a still frame costs one pass over the frame, a changed one two.
bool TakeFrame() {
    PlatformState& p = Platform();
    const GXDisplayProperties props = GXGetDisplayProperties();
    const size_t width = props.cxWidth;
    const int height = static_cast<int>(props.cyHeight);
    const bool plain = props.cBPP == 16 && props.cbxPitch == 2 &&
                       props.cbyPitch == static_cast<int32_t>(width) * 2 && (props.ffFormat & kfDirect565) &&
                       p.shownFrame.size() == width * height;
    if (!plain) {
        ReadFrame(p.composed);
        if (p.composed == p.shownFrame) return false;
        p.shownFrame.swap(p.composed);
        UploadRows(0, height);
        return true;
    }
    const uint16_t* frame = p.frameMemory.data() + p.frameOrigin;
    uint16_t* shown = p.shownFrame.data();
    const size_t rowBytes = width * 2;
    if (std::memcmp(frame, shown, height * rowBytes) == 0) return false;  // a still frame: one pass
    auto same = [&](int y) { return std::memcmp(frame + y * width, shown + y * width, rowBytes) == 0; };
    int first = 0;
    while (same(first)) ++first;
    int end = height;
    while (end - 1 > first && same(end - 1)) --end;
    std::memcpy(shown + first * width, frame + first * width, (end - first) * rowBytes);
    UploadRows(first, end);
    return true;
}

// Nobody can see a hidden or minimised window: presenting to it is wasted work.
bool WindowUnseen() {
    const PlatformState& p = Platform();
    if (!p.mainWindow.sdlWindow) return false;
    return SDL_GetWindowFlags(p.mainWindow.sdlWindow) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED);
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
        // Which renderer: see StartVideo.
        p.renderer = SDL_CreateRenderer(window->sdlWindow, -1, 0);
        if (!p.renderer) p.renderer = SDL_CreateRenderer(window->sdlWindow, -1, SDL_RENDERER_SOFTWARE);
        if (!p.renderer) {
            ReportFailure("cannot draw into the window");
            return 0;
        }
        SDL_RendererInfo info{};
        p.keepsPicture = SDL_GetRendererInfo(p.renderer, &info) == 0 && SDL_strcmp(info.name, "software") == 0;
        const int width = static_cast<int>(props.cxWidth);
        const int height = static_cast<int>(props.cyHeight);
        SDL_RenderSetLogicalSize(p.renderer, width, height);
        SDL_RenderSetIntegerScale(p.renderer, SDL_TRUE);
        const Uint32 windowFormat = SDL_GetWindowPixelFormat(window->sdlWindow);
        p.wideTexture = windowFormat == SDL_PIXELFORMAT_RGB888 || windowFormat == SDL_PIXELFORMAT_ARGB8888;
        p.texture = SDL_CreateTexture(p.renderer, p.wideTexture ? windowFormat : static_cast<Uint32>(SDL_PIXELFORMAT_RGB565),
                                      SDL_TEXTUREACCESS_STREAMING, width, height);
        if (p.texture) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_NONE);  // the frame covers, never blends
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
    UploadRows(0, static_cast<int>(props.cyHeight));  // the texture starts as shownFrame does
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
    if (!p.displayOpen) {
        ShowWindowWhenAsked();  // a window with nothing to show still answers its close box
        return 0;
    }
    ++p.framesPresented;
    if (WindowUnseen() && p.windowShown) {
        // Hidden or minimised: nothing is compared or presented. Showing the
        // window again exposes it, and the repaint takes the current frame.
        p.needsRepaint = true;
        return 1;
    }
    // A still picture costs nothing: only a changed frame goes to the window.
    const bool changed = TakeFrame();
    if (changed) ++p.framesChanged;
    // The window first appears with its first frame, never empty.
    const bool appears = ShowWindowWhenAsked();
    if (appears) p.needsRepaint = true;
    if (changed || p.needsRepaint) ShowFrame();
    if (appears) {
        ReportFirstPicture();
        OpenSound();
    }
    return 1;
}

void RepaintWindow() {
    PlatformState& p = Platform();
    p.needsRepaint = true;
    if (!p.displayOpen || !p.windowShown) return;
    if (TakeFrame()) ++p.framesChanged;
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
