/*
 * Serialises palette indices into an uncompressed BMP byte vector: file header, 40-byte info
 * header, palette, then pixel rows. Put writes every multi-byte header field low byte first.
 */
#include "tests/bmp_writer.h"

#include <cstddef>

namespace {
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
}  // namespace

std::vector<uint8_t> MakePaletteBmp(int width, int height, int bits, const std::vector<PaletteColour>& palette,
                                    const std::vector<uint8_t>& indices) {
    // Rows are padded to whole 32-bit words: width 9 at 4 bits is 36 bits, so (36 + 31) / 32 * 4
    // gives 8 bytes.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * bits + 31) / 32 * 4;
    const uint32_t paletteBytes = static_cast<uint32_t>(palette.size()) * 4;
    const uint32_t offset = 14 + 40 + paletteBytes;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put(out, offset + rowBytes * height, 4);
    Put(out, 0, 4);
    Put(out, offset, 4);
    Put(out, 40, 4);
    Put(out, static_cast<uint32_t>(width), 4);
    Put(out, static_cast<uint32_t>(height), 4);
    Put(out, 1, 2);
    Put(out, static_cast<uint32_t>(bits), 2);
    Put(out, 0, 4);
    Put(out, rowBytes * height, 4);
    Put(out, 2835, 4);
    Put(out, 2835, 4);
    Put(out, static_cast<uint32_t>(palette.size()), 4);
    Put(out, 0, 4);
    for (const PaletteColour& c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    // A positive height in the header means bottom row first, so the top-first input is walked
    // backwards.
    for (int y = height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(rowBytes, 0);
        for (int x = 0; x < width; ++x) {
            const uint8_t index = indices[static_cast<size_t>(y) * width + x];
            const int bit = x * bits;
            // The leftmost pixel takes the highest bits: at 4 bits, x = 1 shifts by 0. An index
            // too big for its bits would spill into its neighbour.
            row[bit / 8] |= static_cast<uint8_t>(index << (8 - bits - bit % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}
