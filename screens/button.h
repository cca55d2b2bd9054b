// The 51 x 26 buttons (OK, Yes, No, Clear) and the controls several screens share.
#pragma once
#include "game/game_state.h"
#include "screens/hit.h"

constexpr int kButtonWidth = 51;
constexpr int kButtonHeight = 26;

// The OK at the bottom right of the Options, Rules and Score Board screens.
constexpr HitRect kCornerOk{189, 240, 294, 320};

// A button in its plain or pressed look (looks[0], looks[1]), from its top-left corner.
void DrawButton(Surface* const looks[2], bool pressed, int x, int y);
