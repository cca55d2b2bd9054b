// Headless mode: the same platform with no window and no sound device, a clock
// the caller drives and every presented frame kept for reading back. Tests and
// tools switch it on before anything else touches the platform.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gx.h"

struct HeadlessOptions {
    GXDisplayProperties display{240, 320, 2, 480, 16, kfDirect565};
    bool failOpenDisplay = false;
    bool failOpenInput = false;
    bool singleCopy = false;  // take part in the one-copy-per-user check
    int lockError = 0;        // the lock fails with this errno, as on a file system without locks
    bool realAudio = false;   // play effects through SDL's audio driver of the environment
    int storeBusyTimeoutMs = 0;  // how long the settings store waits for another copy's lock; 0: as usual
    uint64_t entropySeed = 1;    // what EntropySeed gives, so a run replays
    bool systemEntropy = false;  // EntropySeed asks the operating system, as on the desktop
    bool realSpeech = false;     // phrases go to Speech Dispatcher instead of HeadlessSpoken
    bool screenReader = false;   // what DesktopScreenReaderOn answers
    // GetMessage lets the clock jump over the ticks SetTimerWait says change
    // nothing, as the desktop sleeps through them; otherwise every period ticks.
    bool followTimerWaits = false;
    // Told what the game store is about to keep, before each transaction that
    // writes it (null and 0 when it is about to forget the game): a crash test
    // knows the kept game is this one or the one before.
    std::function<void(const uint8_t* bytes, uint32_t size)> beforeGameStoreWrite;
};

// Switches headless mode on (or resets it) with these options.
void HeadlessStart(const HeadlessOptions& options = HeadlessOptions());
bool HeadlessActive();

// Called by GetMessage whenever no message is waiting, before the clock jumps to
// the next timer tick; it may post messages (WM_CLOSE ends a run).
void HeadlessSetIdleHook(std::function<void()> hook);
// Moves the clock forward.
void HeadlessAdvanceClock(uint32_t milliseconds);

// The last presented frame as 240 x 320 (cxWidth x cyHeight) pixels, row by row,
// 5-6-5, each pixel read from its place in the frame buffer's layout.
const std::vector<uint16_t>& HeadlessFrame();
// Frames presented so far.
uint64_t HeadlessFramesPresented();
// Frames handed to the window: those that differed from the one shown before.
uint64_t HeadlessFramesChanged();
// Writes the last presented frame as a PNG; false on failure.
bool HeadlessSaveFrame(const char* path);
// Writes any 5-6-5 picture as a PNG; false on failure.
bool SavePng565(const char* path, const uint16_t* pixels, int width, int height);

// Every wave effect started, in order.
const std::vector<int>& HeadlessSoundsPlayed();
void HeadlessClearSoundsPlayed();
// True while the audio device runs: from an effect's start until its queue has
// run dry and the next tick paused it.
bool SoundDeviceRunning();
// True while the audio device is open: from the first picture (or the next
// effect) until five seconds of ticks after the last effect ended.
bool SoundDeviceOpen();
// Every phrase spoken (queued for the speech service) since the start, in order.
const std::vector<std::string>& HeadlessSpoken();
void HeadlessClearSpoken();
// Requests to come to the front that this copy has received.
int HeadlessRaiseRequests();
