// The title picture: up for about six seconds at start-up, or from About until OK.
#pragma once
#include "game/game_state.h"
#include "screens/hit.h"

// The About picture's OK, drawn from its top-left corner.
constexpr HitRect kAboutOk{185, 235, 255, 280};

// Every timer tick: counts the start-up picture down.
void TitleTick();
// The tick, from now, at which the count takes the start-up picture away; 0
// when it is not up.
int TicksUntilTitleGoes();
// The About picture's OK look; true when the press hit it.
bool TitlePress(int x, int y);
// Start-up picture: any release closes it. About picture: only OK does.
void TitleRelease(int x, int y);
void DrawTitle(const GameState& g);
