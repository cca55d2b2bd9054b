#include "gfx/surface.h"

#include <cstdlib>
#include <new>

#include "gfx/display.h"

uint16_t PackColour(const Display& display, uint32_t colour) {
    if (display.props.cBPP != 16) return 0;
    const uint32_t r = colour & 0xFF;
    const uint32_t g = (colour >> 8) & 0xFF;
    const uint32_t b = (colour >> 16) & 0xFF;
    // Green keeps five bits in both layouts: bit 5 of 5-6-5 stays 0, which also
    // keeps every colour away from 0xFFFF, the "no key" value.
    if (display.props.ffFormat & kfDirect565) return static_cast<uint16_t>((r & 0xF8) << 8 | (g & 0xF8) << 3 | b >> 3);
    if (display.props.ffFormat & kfDirect555) return static_cast<uint16_t>((r & 0xF8) << 7 | (g & 0xF8) << 2 | b >> 3);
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
    for (int x = 0; x < width; ++x, in += 3)
        out[x] = static_cast<uint16_t>((in[2] & 0xF8) << kRedShift | (in[1] & 0xF8) << kGreenShift | in[0] >> 3);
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
