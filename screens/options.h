// The Options screen: four check boxes, stored when OK closes the screen.
#pragma once

// The OK look; true when the press hit it.
bool OptionsPress(int x, int y);
// Takes every release while the screen is up.
void OptionsRelease(int x, int y);
void DrawOptions();
