// Start-up turns the new main window into the game's screen; shut-down gives
// everything back.
#pragma once
#include "platform/window.h"

// Called once after the main window exists, before the message loop.
void StartUp(WindowHandle mainWindow);
// Called once after the message loop ends.
void ShutDown();
