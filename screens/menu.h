// The pop-up menu that opens from the board's MENU label.
#pragma once

// Highlights the row under the point, or none. On a press and every drag while open.
void MenuHover(int x, int y);
// Closes the menu and runs the row under the point.
void MenuRelease(int x, int y);
// Opens the menu: a release on the board's MENU label.
void OpenMenu();
bool OnMenuLabel(int x, int y);
void DrawMenu();
