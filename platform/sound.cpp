// Sound effects through SDL's audio queue. The device is opened and every wave
// converted to its format once; playing an effect only swaps the queue. The
// device runs only while an effect plays, and after a quiet spell it is closed:
// SDL's audio thread keeps waking to write silence even while the device is
// paused. The next effect opens it again (well under a millisecond here) and
// is queued before it runs, so it is heard from its first sample.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/internal.h"
#include "platform/resources.h"
#include "platform/sound.h"

namespace {

struct Effect {
    int id;
    std::vector<uint8_t> samples;
};

SDL_AudioDeviceID device = 0;
bool triedToOpen = false;
bool running = false;  // the device is unpaused
int quietTicks = 0;    // ticks since the device was paused
SDL_AudioSpec effectsSpec{};  // the format the effects were converted to
std::vector<Effect> effects;

// Five seconds of ticks: effects in play come closer together than that, so
// the device stays open while someone plays.
constexpr int kQuietTicksBeforeClosing = 125;

constexpr int kFirstWave = 201;
constexpr int kLastWave = 204;

// Decodes one wave resource into the device's format; false when it cannot.
bool Prepare(int id, const SDL_AudioSpec& deviceSpec, Effect* effect) {
    size_t size = 0;
    const unsigned char* data = FindResource(id, &size);
    if (!data) return false;
    SDL_AudioSpec wave;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1, &wave, &buffer, &length)) return false;
    SDL_AudioCVT cvt;
    bool ok = SDL_BuildAudioCVT(&cvt, wave.format, wave.channels, wave.freq, deviceSpec.format,
                                deviceSpec.channels, deviceSpec.freq) >= 0;
    if (ok) {
        std::vector<uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
        std::copy(buffer, buffer + length, work.begin());
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        ok = cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0;
        if (ok) {
            work.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : static_cast<int>(length)));
            effect->id = id;
            effect->samples = std::move(work);
        }
    }
    SDL_FreeWAV(buffer);
    return ok;
}

// Opens the device, paused; the effects are converted again only if it
// came back in another format.
bool OpenDevice() {
    SDL_AudioSpec want{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    SDL_AudioSpec have{};
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) return false;
    quietTicks = 0;
    if (!effects.empty() && have.freq == effectsSpec.freq && have.format == effectsSpec.format &&
        have.channels == effectsSpec.channels)
        return true;
    effectsSpec = have;
    effects.clear();
    for (int id = kFirstWave; id <= kLastWave; ++id) {
        Effect effect;
        if (Prepare(id, have, &effect)) effects.push_back(std::move(effect));
    }
    return true;
}

}  // namespace

void OpenSound() {
    if (triedToOpen) return;
    triedToOpen = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    // No sound card: the game plays silently. A device opens paused and stays
    // so until the first effect.
    OpenDevice();
}

void CloseSound() {
    if (device != 0) SDL_CloseAudioDevice(device);
    if (triedToOpen) SDL_QuitSubSystem(SDL_INIT_AUDIO);  // the next open reads the driver anew
    device = 0;
    running = false;
    quietTicks = 0;
    effects.clear();
    triedToOpen = false;
}

void PlayWave(int id) {
    PlatformState& p = Platform();
    if (p.headless) {
        p.soundsPlayed.push_back(id);
        if (!p.options.realAudio) return;
    }
    OpenSound();
    // Closed after a quiet spell (an open that failed at first stays failed).
    if (device == 0 && (effects.empty() || !OpenDevice())) return;
    for (const Effect& effect : effects) {
        if (effect.id != id) continue;
        SDL_ClearQueuedAudio(device);
        SDL_QueueAudio(device, effect.samples.data(), static_cast<Uint32>(effect.samples.size()));
        // Queued before the device runs: its first callback starts at the effect's first sample.
        if (!running) SDL_PauseAudioDevice(device, 0);
        running = true;
        return;
    }
}

void CountSoundTicks(uint32_t ticks) {
    // An empty queue means the last samples have been handed to the driver,
    // which plays them out even after the pause.
    if (device == 0 || ticks == 0) return;
    if (running) {
        if (SDL_GetQueuedAudioSize(device) != 0) return;
        SDL_PauseAudioDevice(device, 1);
        running = false;
        quietTicks = 0;
        --ticks;  // the tick that paused it is not yet quiet
    }
    const int64_t left = kQuietTicksBeforeClosing - quietTicks;
    if (static_cast<int64_t>(ticks) < left) {
        quietTicks += static_cast<int>(ticks);
        return;
    }
    SDL_CloseAudioDevice(device);
    device = 0;
}

uint32_t SoundTicksUntilChange() {
    if (device == 0) return 0;
    // A running device is looked at every tick: its queue runs dry unseen.
    if (running || quietTicks >= kQuietTicksBeforeClosing) return 1;
    return static_cast<uint32_t>(kQuietTicksBeforeClosing - quietTicks);
}

bool SoundDeviceRunning() { return running; }

bool SoundDeviceOpen() { return device != 0; }
