// The Rules screen: the rules text scrolled while the stylus is held near its
// top or bottom.
#pragma once

// Both take every event while the screen is up.
void RulesPress(int x, int y);
void RulesRelease(int x, int y);
void DrawRules();
