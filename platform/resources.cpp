// Resources compiled into the program, and palette bitmaps decoded into 24-bit
// sections, with SDL's BMP reader doing the decoding.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "assets/embedded.h"
#include "platform/internal.h"
#include "platform/resources.h"

// Finds resources and strings by a linear search of the embedded tables, decodes BMP bytes into
// SDL surfaces and copies their pixels into sections. A bitmap handle is an SDL surface under an
// opaque type, while a section owns a plain byte vector laid out bottom-up in blue, green, red
// order with no padding between rows. Data runs from FindResource through LoadBitmap to
// CopyBitmapToSection, or to the window icon. Bitmaps and sections are freed separately, and a
// copied section no longer needs its bitmap.
struct PlatformSection {
    int rowWidth;
    int height;
    std::vector<uint8_t> bits;
};

namespace {
SDL_Surface* AsSurface(BitmapHandle bitmap) { return reinterpret_cast<SDL_Surface*>(bitmap); }
}  // namespace

const unsigned char* FindResource(int id, size_t* size) {
    for (size_t i = 0; i < embeddedResourceCount; ++i) {
        // An entry with the right id but null data is passed over and the search goes on, so it
        // counts as absent unless a later entry has the id.
        if (embeddedResources[i].id == id && embeddedResources[i].data) {
            if (size) *size = embeddedResources[i].size;
            return embeddedResources[i].data;
        }
    }
    if (size) *size = 0;
    return nullptr;
}

int LoadString(int id, char16_t* buffer, int capacity) {
    if (!buffer || capacity < 1) return 0;
    buffer[0] = 0;
    for (size_t i = 0; i < embeddedStringCount; ++i) {
        if (embeddedStrings[i].id != id) continue;
        int n = 0;
        // Stops one unit short of capacity to leave room for the terminator: "Hello" with a
        // capacity of 4 gives "Hel" and returns 3.
        for (; n + 1 < capacity && embeddedStrings[i].text[n]; ++n) buffer[n] = embeddedStrings[i].text[n];
        buffer[n] = 0;
        return n;
    }
    return 0;
}

BitmapHandle LoadBitmap(int id) {
    size_t size = 0;
    const unsigned char* data = FindResource(id, &size);
    return data ? LoadBitmapFromMemory(data, size) : nullptr;
}

BitmapHandle LoadBitmapFromMemory(const void* data, size_t size) {
    if (!data || size == 0) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!stream) return nullptr;
    // The 1 makes SDL close the stream, even when decoding fails. The surface holds its own
    // pixels, so `data` need not outlive this call.
    return reinterpret_cast<BitmapHandle>(SDL_LoadBMP_RW(stream, 1));
}

bool GetBitmapSize(BitmapHandle bitmap, int* width, int* height) {
    if (!bitmap) return false;
    *width = AsSurface(bitmap)->w;
    *height = AsSurface(bitmap)->h;
    return true;
}

void DeleteBitmap(BitmapHandle bitmap) {
    if (bitmap) SDL_FreeSurface(AsSurface(bitmap));
}

SectionHandle CreateSection(int rowWidth, int height, uint8_t** bits) {
    *bits = nullptr;
    if (rowWidth < 1 || height < 1) return nullptr;
    auto* section = new (std::nothrow) PlatformSection{rowWidth, height, {}};
    if (!section) return nullptr;
    // The vector is sized once here and not resized later, which keeps the address given in *bits
    // valid until DeleteSection.
    section->bits.assign(static_cast<size_t>(rowWidth) * 3 * static_cast<size_t>(height), 0);
    *bits = section->bits.data();
    return section;
}

namespace {

// A palette bitmap (every one the game has; SDL reads 1- and 4-bit files as
// 8-bit) goes straight into the section through its palette, with no
// converted copy of the whole picture in between. An index past the palette
// gives black.
void CopyIndexedToSection(const SDL_Surface* from, PlatformSection* section, int columns, int rows) {
    const SDL_Palette* palette = from->format->palette;
    // With 256 entries zeroed first, any 8-bit index is in range, and those beyond a short palette
    // stay black.
    uint8_t triples[256][3] = {};
    const int colours = std::min(palette->ncolors, 256);
    for (int i = 0; i < colours; ++i) {
        triples[i][0] = palette->colors[i].b;
        triples[i][1] = palette->colors[i].g;
        triples[i][2] = palette->colors[i].r;
    }
    for (int y = 0; y < rows; ++y) {
        const uint8_t* in = static_cast<const uint8_t*>(from->pixels) + static_cast<ptrdiff_t>(y) * from->pitch;
        // Flips the picture: in a section 10 high and 4 wide, row 0 goes to row 9, at byte 9 * 4 *
        // 3 = 108. The source steps by its pitch instead, since SDL may pad its rows.
        uint8_t* out = section->bits.data() + static_cast<size_t>(section->height - 1 - y) * section->rowWidth * 3;
        for (int x = 0; x < columns; ++x, out += 3) std::memcpy(out, triples[in[x]], 3);
    }
}

}  // namespace

bool CopyBitmapToSection(BitmapHandle bitmap, SectionHandle section, int width, int height) {
    if (!bitmap || !section) return false;
    const SDL_Surface* picture = AsSurface(bitmap);
    if (picture->format->format == SDL_PIXELFORMAT_INDEX8 && picture->format->palette) {
        // Clamped to the request, the picture and the section; section pixels outside that
        // rectangle keep what they held.
        CopyIndexedToSection(picture, section, std::min({width, picture->w, section->rowWidth}),
                             std::min({height, picture->h, section->height}));
        return true;
    }
    // BGR24 has the section's own byte order, so whole rows can be copied below.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(AsSurface(bitmap), SDL_PIXELFORMAT_BGR24, 0);
    if (!rgb) return false;
    const int columns = std::min({width, rgb->w, section->rowWidth});
    const int rows = std::min({height, rgb->h, section->height});
    // The section is bottom-up: the picture's top row is its last row.
    for (int y = 0; y < rows; ++y) {
        const uint8_t* from = static_cast<const uint8_t*>(rgb->pixels) + static_cast<ptrdiff_t>(y) * rgb->pitch;
        uint8_t* to = section->bits.data() + static_cast<size_t>(section->height - 1 - y) * section->rowWidth * 3;
        std::memcpy(to, from, static_cast<size_t>(columns) * 3);
    }
    SDL_FreeSurface(rgb);
    return true;
}

void DeleteSection(SectionHandle section) { delete section; }

void SetWindowIconFromResource(SDL_Window* window, int iconId) {
    SDL_Surface* icon = AsSurface(LoadBitmap(iconId));
    if (!icon) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(icon, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba) {
        // The pink of the art is the transparent part of the icon.
        auto* pixels = static_cast<uint8_t*>(rgba->pixels);
        for (int y = 0; y < rgba->h; ++y) {
            for (int x = 0; x < rgba->w; ++x) {
                uint8_t* px = pixels + y * rgba->pitch + x * 4;
                // Only the exact colour is cleared; a pixel of 255, 57, 199 stays opaque.
                if (px[0] == 255 && px[1] == 57 && px[2] == 198) px[3] = 0;
            }
        }
        SDL_SetWindowIcon(window, rgba);
        // SDL keeps its own copy of the icon, so both surfaces can go now.
        SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(icon);
}
