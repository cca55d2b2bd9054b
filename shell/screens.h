// The screen stack: which screen takes a press, a release or a drag, and the
// order the frame composes them in. Points are picture pixels.
#pragma once
#include <span>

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

// In how many ticks the update pass can next change anything by itself, if no
// input comes and the last pass changed nothing but its counters (the blinks,
// the computer's countdown): the tick at which the first of them shows or acts.
// 0: never, until input. After a pass that changed anything else, ask again
// after the next (shell/program.h's TicksUntilNextChange does).
int TicksUntilFrameChanges();
// The sooner of two such ticks, 0 being never.
int Sooner(int a, int b);

// Everything that makes a full screen, one row per Screen (shell/screens.cpp).
// Adding a screen: its Screen name (game/game_state.h), a file pair in
// screens/ with its press, release, draw (and update, when it animates), its
// keys in shell/keyboard.cpp, and one row here.
struct ScreenRow {
    Screen screen;
    const char* name;  // for the preview tool's pictures
    bool boardUnder;   // the board runs, and is drawn, under it (the banner over both)
    // Pressed looks; true when the press was the screen's, else the board's
    // Roll and SB looks take it. None: always the board's.
    bool (*press)(int x, int y);
    void (*release)(int x, int y);  // every release while it is up
    void (*key)(WPARAM key, LPARAM flags);  // a desktop key, as the tap on its control
    // Its changes in the frame's update pass; none when still. A screen with one
    // wakes the program every tick unless TicksUntilFrameChanges knows its counters.
    void (*update)(FrameView& view);
    void (*draw)(const GameState& g, const FrameView& view);  // none: the board alone
};
const ScreenRow& ScreenRowOf(Screen screen);
// Every row, in the order of the Screen names.
std::span<const ScreenRow> ScreenRows();
