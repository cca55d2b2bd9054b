// Stylus routing: every press, drag and release goes to exactly one screen, by
// the precedence of the screen flags. Points are picture pixels.
#pragma once
#include "platform/window.h"

void StylusPress(int x, int y);
void StylusRelease(int x, int y);
void StylusDrag(WPARAM keys, int x, int y);
