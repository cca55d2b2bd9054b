// Builds small palette BMP files in memory, the form every bitmap of the game has.
#pragma once
#include <cstdint>
#include <vector>

struct PaletteColour {
    uint8_t r, g, b;
};

// `indices` holds width x height palette indices, top row first; bits is 1, 4 or 8.
std::vector<uint8_t> MakePaletteBmp(int width, int height, int bits, const std::vector<PaletteColour>& palette,
                                    const std::vector<uint8_t>& indices);
