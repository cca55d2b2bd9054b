/*
 * Compares the last presented frame, pixel by pixel, with a reference PNG reduced to the frame's
 * 16-bit format. MatchesGolden either rewrites the reference from the frame, when
 * BOLVANE_UPDATE_GOLDEN is set, or decodes it through ReadPng and To565. A mismatch leaves two
 * pictures in the test output folder, and the failure message names them. A frame must have been
 * presented before the call.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/headless.h"
#include "tests/golden.h"
#include "tests/harness.h"

namespace {

uint32_t BigEndian(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }

// Reads the PNGs this project writes: 8-bit RGB, no interlace, filter 0 rows.
bool ReadPng(const std::string& path, int* width, int* height, std::vector<uint8_t>* rgb) {
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return false;
    std::vector<uint8_t> file;
    for (int c; (c = std::fgetc(in)) != EOF;) file.push_back(static_cast<uint8_t>(c));
    std::fclose(in);
    if (file.size() < 8) return false;
    std::vector<uint8_t> packed;
    // The first chunk follows the 8-byte signature. A 4-byte length, a 4-byte type and a 4-byte
    // checksum surround the data, hence the 12.
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = BigEndian(&file[at]);
        const std::string type(file.begin() + static_cast<long>(at) + 4, file.begin() + static_cast<long>(at) + 8);
        if (at + 12 + length > file.size()) return false;
        const uint8_t* data = &file[at + 8];
        if (type == "IHDR") {
            *width = static_cast<int>(BigEndian(data));
            *height = static_cast<int>(BigEndian(data + 4));
            if (data[8] != 8 || data[9] != 2 || data[12] != 0) return false;
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so they are joined before
            // inflating.
            packed.insert(packed.end(), data, data + length);
        }
        at += 12 + length;
    }
    const size_t stride = static_cast<size_t>(*width) * 3 + 1;
    std::vector<uint8_t> raw(stride * static_cast<size_t>(*height));
    uLongf size = static_cast<uLongf>(raw.size());
    // size goes in as the capacity and comes back as the inflated length, which must equal height
    // rows of one filter byte plus the pixels: 721 * 320 for a 240 by 320 picture.
    if (uncompress(raw.data(), &size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK || size != raw.size())
        return false;
    rgb->clear();
    for (int y = 0; y < *height; ++y) {
        if (raw[y * stride] != 0) return false;
        rgb->insert(rgb->end(), raw.begin() + static_cast<long>(y * stride + 1),
                    raw.begin() + static_cast<long>((y + 1) * stride));
    }
    return true;
}

// Keeps the top 5, 6 and 5 bits: {0xFF, 0x80, 0x08} gives 31, 32 and 1, packed as 0xFC01.
uint16_t To565(const uint8_t* p) { return static_cast<uint16_t>((p[0] >> 3) << 11 | (p[1] >> 2) << 5 | p[2] >> 3); }

}  // namespace

::testing::AssertionResult MatchesGolden(const std::string& name) {
    const std::vector<uint16_t>& frame = HeadlessFrame();
    if (frame.size() != 240u * 320u) return ::testing::AssertionFailure() << "no frame was presented";
    const std::string reference = std::string(BOLVANE_SOURCE_DIR) + "/tests/golden/" + name + ".png";
    // Any value counts, even 0, and nothing is compared then.
    if (std::getenv("BOLVANE_UPDATE_GOLDEN")) {
        if (!HeadlessSaveFrame(reference.c_str())) return ::testing::AssertionFailure() << "cannot write " << reference;
        return ::testing::AssertionSuccess();
    }
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    if (!ReadPng(reference, &width, &height, &rgb) || width != 240 || height != 320)
        return ::testing::AssertionFailure() << "cannot read reference " << reference;
    std::vector<uint16_t> difference(frame.size(), 0);
    int wrong = 0;
    for (size_t i = 0; i < frame.size(); ++i) {
        if (To565(&rgb[i * 3]) != frame[i]) {
            ++wrong;
            difference[i] = 0xF800;
        } else {
            // The shift quarters each channel and the mask drops bits that slid into the
            // neighbouring one: 0xFFFF becomes 0x39E7.
            difference[i] = static_cast<uint16_t>((frame[i] >> 2) & 0x39E7);  // the picture, dimmed
        }
    }
    if (wrong == 0) return ::testing::AssertionSuccess();
    const std::string actual = TestOutputPath(name + "-actual.png");
    const std::string diff = TestOutputPath(name + "-difference.png");
    HeadlessSaveFrame(actual.c_str());
    SavePng565(diff.c_str(), difference.data(), 240, 320);
    return ::testing::AssertionFailure() << wrong << " pixels differ from " << reference << "; see " << actual
                                         << " and " << diff;
}
