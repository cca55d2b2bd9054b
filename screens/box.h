// The confirmation box: a Yes/No question or a note with OK, over whatever is up.
#pragma once
#include "game/game_state.h"
#include "screens/hit.h"

// The buttons, drawn from their hit boxes' top-left corners: Yes and No on a
// question, OK on a note.
constexpr HitRect kBoxYes{55, 106, 165, 191};
constexpr HitRect kBoxNo{140, 191, 165, 191};
constexpr HitRect kBoxOk{95, 146, 170, 196};

void OpenBox(int kind);
// The reason the game-cannot-be-saved note gives, in the box's capitals.
void SetBoxReason(const char* reason);
// The player name a clearing question asks about.
void SetBoxName(const char16_t* name);
// Both take every event while the box is up.
void BoxPress(int x, int y);
void BoxRelease(int x, int y);
// Every frame the box is up: Undo on a computer's turn becomes the note; true
// in the frame it does, which shows the bare box.
bool UpdateBox();
void DrawBox(const GameState& g, bool bare);
// The box's frame at another height (at least its own corners' 12 rows), from
// the top of the screen's width: its middle rows repeated or left out.
void DrawBoxFrame(int top, int height);
