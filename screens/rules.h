// The Rules screen: the rules text scrolled while the stylus is held near its
// top or bottom.
#pragma once
#include "game/game_state.h"
#include "screens/button.h"

// OK, drawn from its top-left corner.
constexpr HitRect kRulesOk = kCornerOk;
// Held down in these bands the text scrolls back or on. Points left of the
// picture count too: only the right and the far edges are tested.
constexpr HitRect kRulesScrollBack{0, 240, 0, 50};
constexpr HitRect kRulesScrollOn{0, 240, 243, 293};

// Both take every event while the screen is up.
void RulesPress(int x, int y);
void RulesRelease(int x, int y);
// Every frame the Rules are up, before they are drawn: moves the text by the held speed.
void ScrollRules();
void DrawRules(const GameState& g);
