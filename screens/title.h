// The title picture: up for about six seconds at start-up, or from About until OK.
#pragma once

// Every timer tick: counts the start-up picture down.
void TitleTick();
// The About picture's OK look; true when the press hit it.
bool TitlePress(int x, int y);
// Start-up picture: any release closes it. About picture: only OK does.
void TitleRelease(int x, int y);
void DrawTitle();
