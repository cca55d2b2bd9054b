// The screen stack: which screen takes a press, a release or a drag, and the
// order the frame composes them in. Points are picture pixels.
#pragma once
#include "platform/window.h"

void StylusPress(int x, int y);
void StylusRelease(int x, int y);
void StylusDrag(WPARAM keys, int x, int y);

// The frame: every tick composes the whole picture in backBuffer and presents it.
void RunFrame();
