// The pop-up menu that opens from the board's MENU label.
#pragma once
#include "game/game_state.h"
#include "screens/hit.h"

// The menu's rows, top to bottom, as menuHover holds them.
enum MenuRow { RowNone, RowNew, RowUndo, RowOptions, RowScores, RowRules, RowAbout, RowQuit };

// The board's MENU label, which opens the menu on a release.
constexpr HitRect kMenuLabel{0, 50, 300, 320};
// Where a row takes the stylus, RowNew .. RowQuit.
HitRect MenuRowBand(int row);

// Highlights the row under the point, or none. On a press and every drag while open.
void MenuHover(int x, int y);
// Closes the menu and runs the row under the point.
void MenuRelease(int x, int y);
// Opens the menu: a release on the board's MENU label.
void OpenMenu();
bool OnMenuLabel(int x, int y);
void DrawMenu(const GameState& g);
