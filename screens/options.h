// The Options screen: six check boxes, stored when OK closes the screen.
#pragma once
#include "game/game_state.h"
#include "screens/button.h"

// OK, drawn from its top-left corner.
constexpr HitRect kOptionsOk = kCornerOk;
// Each option's line, label included (PlaySound .. SpeakGame): bands of 18 pixels that touch.
HitRect OptionLine(int option);

// The OK look; true when the press hit it.
bool OptionsPress(int x, int y);
// Takes every release while the screen is up.
void OptionsRelease(int x, int y);
void DrawOptions(const GameState& g);
