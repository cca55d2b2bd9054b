// Headless mode: the platform with no window and no sound device.
#include <zlib.h>

#include <cstdio>
#include <vector>

#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/speech.h"

// Sound and the single-copy lock are let go first, while the previous run's options still stand,
// and only then is the state replaced. The idle hook is dropped too, so HeadlessSetIdleHook must
// be called after this. The clock is not set back here.
void HeadlessStart(const HeadlessOptions& options) {
    PlatformState& p = Platform();
    CloseSound();
    ReleaseSingleCopy();
    p.headless = true;
    p.options = options;
    p.windowExists = false;
    p.showAsked = false;
    p.windowShown = false;
    p.mainWindow = PlatformWindow{};
    p.posted.clear();
    p.quitPosted = false;
    p.timerPeriod = 0;
    p.stylusDown = false;
    p.idleHook = nullptr;
    p.displayOpen = false;
    p.inputOpen = false;
    p.frameMemory.clear();
    p.shownFrame.clear();
    p.framesPresented = 0;
    p.framesChanged = 0;
    p.soundsPlayed.clear();
    p.raiseRequests = 0;
    SpeechStop();
    p.spoken.clear();
}

bool HeadlessActive() { return Platform().headless; }

void HeadlessSetIdleHook(std::function<void()> hook) { Platform().idleHook = std::move(hook); }

void HeadlessAdvanceClock(uint32_t milliseconds) { Platform().headlessClock += milliseconds; }

// A reference to live state, not a copy: HeadlessStart empties it, so copy the frame to keep it.
const std::vector<uint16_t>& HeadlessFrame() { return Platform().shownFrame; }

uint64_t HeadlessFramesPresented() { return Platform().framesPresented; }

uint64_t HeadlessFramesChanged() { return Platform().framesChanged; }

bool HeadlessSaveFrame(const char* path) {
    const GXDisplayProperties props = GXGetDisplayProperties();
    const std::vector<uint16_t>& frame = HeadlessFrame();
    // Before the first presented frame the vector is empty, so at 240 x 320 the test is 0 against
    // 76800 and nothing is written.
    if (frame.size() != static_cast<size_t>(props.cxWidth) * props.cyHeight) return false;
    return SavePng565(path, frame.data(), static_cast<int>(props.cxWidth), static_cast<int>(props.cyHeight));
}

const std::vector<int>& HeadlessSoundsPlayed() { return Platform().soundsPlayed; }

void HeadlessClearSoundsPlayed() { Platform().soundsPlayed.clear(); }

const std::vector<std::string>& HeadlessSpoken() { return Platform().spoken; }

void HeadlessClearSpoken() { Platform().spoken.clear(); }

int HeadlessRaiseRequests() { return Platform().raiseRequests; }

namespace {

// Highest byte first, the cast keeping the low eight bits of each shift: 320 (0x140) goes out as
// 00 00 01 40.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The length counts the data alone, while the checksum covers type and data; hence `start` is
// taken after the length is appended. `type` must have four characters.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

bool SavePng565(const char* path, const uint16_t* pixels, int width, int height) {
    if (!pixels || width < 1 || height < 1) return false;
    // Rows of filter byte 0 and 8-bit red, green, blue, each channel widened
    // so that full-intensity 5- or 6-bit values become 255.
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (static_cast<size_t>(width) * 3 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const uint16_t v = pixels[static_cast<size_t>(y) * width + x];
            const unsigned r = v >> 11, g = (v >> 5) & 0x3F, b = v & 0x1F;
            // The top bits refill the low ones: red 31 gives 248 | 7 = 255 and red 16 gives 128 |
            // 4 = 132.
            raw.push_back(static_cast<uint8_t>(r << 3 | r >> 2));
            raw.push_back(static_cast<uint8_t>(g << 2 | g >> 4));
            raw.push_back(static_cast<uint8_t>(b << 3 | b >> 2));
        }
    }
    // Goes in as the room available and comes back as the bytes used; without the resize below,
    // unused zeros would end up in IDAT.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
    packed.resize(packedSize);

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});

    // Opened only once the whole picture is built, so a failed compression leaves an existing file
    // untouched.
    FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    const bool ok = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose stands first so the file is closed even after a short write; it can also report
    // buffered data that failed to reach the disk.
    return std::fclose(out) == 0 && ok;
}
