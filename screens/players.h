// The Players screen: names typed on an on-screen keyboard, computer players
// ticked, whole lists saved to and loaded from ten slots.
#pragma once

// Pressed looks only: a keyboard cell or OK. True when something was hit.
bool PlayersPress(int x, int y);
// Every action of the screen; takes every release while it is up.
void PlayersRelease(int x, int y);
// Applies a character (or backspace, 0) at the cursor of the edited name.
void EditName(char16_t key);
// OK: names the computer players, trims and packs the list, starts play.
void ConfirmPlayers();
void DrawPlayers();
