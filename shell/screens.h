// The screen stack: which screen takes a press, a release or a drag, and the
// order the frame composes them in. Points are picture pixels.
#pragma once
#include "platform/window.h"
#include "screens/board.h"

void StylusPress(int x, int y);
void StylusRelease(int x, int y);
void StylusDrag(WPARAM keys, int x, int y);

// What a frame's picture takes from moments its update pass has moved past.
struct FrameView {
    BoardView board;
    BannerView banner;
    bool cursorLit;  // the Players screen's name cursor
    bool bareBox;    // the box in the frame its question became a note
};

// The frame, in two passes: the update makes every change of the frame (the
// game's rules and every animation), then the drawing composes the picture
// from the state and the view and changes nothing. A tick without a picture
// runs the update alone.
FrameView UpdateFrame();
void DrawFrame(const GameState& g, const FrameView& view);
// Both, then the picture presented: every tick composes the whole picture in backBuffer.
void RunFrame();
