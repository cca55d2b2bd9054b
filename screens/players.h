// The Players screen: names typed on an on-screen keyboard, computer players
// ticked, whole lists saved to and loaded from ten slots.
#pragma once
#include "game/game_state.h"
#include "screens/hit.h"

// OK: the press shows it pressed over a box one pixel larger than the one its
// release takes; it is drawn from the larger box's top-left corner.
constexpr HitRect kPlayersOk{186, 234, 281, 304};
constexpr HitRect kPlayersOkLook{185, 235, 280, 305};
// Back to the game in progress, while one waits under the screen: the same
// one-pixel-larger look as OK's.
constexpr HitRect kPlayersBack{131, 179, 281, 304};
constexpr HitRect kPlayersBackLook{130, 180, 280, 305};
// The slot number's arrows and the list's LOAD and SAVE.
constexpr HitRect kSlotDown{124, 138, 173, 183};
constexpr HitRect kSlotUp{152, 165, 173, 183};
constexpr HitRect kLoad{168, 194, 173, 183};
constexpr HitRect kSave{198, 224, 173, 183};
// A key of the on-screen keyboard, column 0 .. 10 and row 0 .. 4; neighbours share their edges.
constexpr int kKeyColumns = 11;
constexpr int kKeyRows = 5;
HitRect KeyboardKey(int column, int row);
// The keys that are not characters.
constexpr char16_t kBackspace = 1;
constexpr char16_t kEnter = 2;
constexpr char16_t kDown = 3;
constexpr char16_t kUp = 4;
constexpr char16_t kLeft = 5;
constexpr char16_t kRight = 6;
// The first cell, in reading order, of the key printed with this character (or
// of the key above); {-1, -1} when the keyboard has none.
HitPoint KeyboardCell(char16_t key);
// A seat's computer tick box, and its name line (left of the tick boxes), seat 0 .. 7.
HitRect ComputerBox(int seat);
HitRect NameLine(int seat);

// Pressed looks only: a keyboard cell or OK. True when something was hit.
bool PlayersPress(int x, int y);
// Every action of the screen; takes every release while it is up.
void PlayersRelease(int x, int y);
// Applies a character (or backspace, 0) at the cursor of the edited name.
void EditName(char16_t key);
// OK: names the computer players, trims and packs the list, starts play.
void ConfirmPlayers();
// Every frame the screen is up: the name cursor's blink; true while it shows.
bool UpdatePlayers();
void DrawPlayers(const GameState& g, bool cursorLit);
