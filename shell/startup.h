// Start-up turns the new main window into the game's screen; shut-down gives
// everything back.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/window.h"

// Called once after the main window exists, before the message loop.
void StartUp(WindowHandle mainWindow);
// Called once after the message loop ends.
void ShutDown();
// --speech: speaking on from the start of the run, whatever the stored option.
void ChooseSpeech(bool on);
// The seed of the run's dice (--seed), or none: StartUp then seeds them from the
// system's entropy. The dice are seeded once a run, never again.
void ChooseSeed(std::optional<uint64_t> seed);
