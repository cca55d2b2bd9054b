#include "gfx/surface.h"

#include <cstdlib>
#include <new>

#include "gfx/display.h"

namespace {

// One colour in one layout: 5-6-5 is Pack<8, 3>, 5-5-5 Pack<7, 2>. Green keeps
// five bits in both: bit 5 of 5-6-5 stays 0, which also keeps every colour
// away from 0xFFFF, the "no key" value.
template <int kRedShift, int kGreenShift>
uint16_t Pack(uint32_t r, uint32_t g, uint32_t b) {
    return static_cast<uint16_t>((r & 0xF8) << kRedShift | (g & 0xF8) << kGreenShift | b >> 3);
}

}  // namespace

uint16_t PackColour(const Display& display, uint32_t colour) {
    if (display.props.cBPP != 16) return 0;
    const uint32_t r = colour & 0xFF;
    const uint32_t g = (colour >> 8) & 0xFF;
    const uint32_t b = (colour >> 16) & 0xFF;
    if (display.props.ffFormat & kfDirect565) return Pack<8, 3>(r, g, b);
    if (display.props.ffFormat & kfDirect555) return Pack<7, 2>(r, g, b);
    return 0;
}

DecodedBitmap DecodeBitmap(BitmapHandle bitmap) {
    DecodedBitmap decoded{nullptr, 0, 0, nullptr};
    if (!GetBitmapSize(bitmap, &decoded.width, &decoded.height)) return decoded;
    const int rowWidth = (decoded.width + 3) / 4 * 4;
    uint8_t* bits = nullptr;
    decoded.section = CreateSection(rowWidth, decoded.height, &bits);
    if (decoded.section && CopyBitmapToSection(bitmap, decoded.section, decoded.width, decoded.height))
        decoded.address = bits;
    return decoded;
}

namespace {

// One section row of blue-green-red triples to packed pixels, the layout
// chosen once per bitmap rather than once per pixel: start-up converts every
// bitmap of the game before its first picture.
template <int kRedShift, int kGreenShift>
void PackRow(const uint8_t* in, int width, uint16_t* out) {
    for (int x = 0; x < width; ++x, in += 3) out[x] = Pack<kRedShift, kGreenShift>(in[2], in[1], in[0]);
}

}  // namespace

uint16_t* ConvertPixels(const Display& display, int width, int height, const uint8_t* address) {
    if (!address || width < 1 || height < 1 || display.props.cBPP != 16) return nullptr;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    const bool is565 = (display.props.ffFormat & kfDirect565) != 0;
    // No layout to pack into: every pixel is 0, as PackColour gives.
    if (!is565 && !(display.props.ffFormat & kfDirect555))
        return static_cast<uint16_t*>(std::calloc(count, sizeof(uint16_t)));
    auto* pixels = static_cast<uint16_t*>(std::malloc(count * sizeof(uint16_t)));
    if (!pixels) return nullptr;
    // Rows of rowWidth pixels, a multiple of four, so rows follow without padding;
    // the section is bottom-up, so the top row is the last in memory.
    const size_t rowBytes = static_cast<size_t>((width + 3) / 4 * 4) * 3;
    uint16_t* out = pixels;
    for (int y = height - 1; y >= 0; --y, out += width) {
        const uint8_t* in = address + static_cast<size_t>(y) * rowBytes;
        if (is565)
            PackRow<8, 3>(in, width, out);
        else
            PackRow<7, 2>(in, width, out);
    }
    return pixels;
}

Surface* LoadSurface(const Display& display, BitmapHandle bitmap) {
    if (!bitmap) return nullptr;
    auto* surface = new (std::nothrow) Surface{nullptr, 0, 0};
    if (!surface) return nullptr;
    const DecodedBitmap decoded = DecodeBitmap(bitmap);
    surface->width = decoded.width;
    surface->height = decoded.height;
    surface->pixels = ConvertPixels(display, decoded.width, decoded.height, decoded.address);
    DeleteSection(decoded.section);
    return surface;
}

void FreeSurface(Surface* surface) {
    if (!surface) return;
    std::free(surface->pixels);
    delete surface;
}
