// The game board: the current player's card, the dice column and the
// animations, composed every frame while the board is under the screen that is
// up, with the board's own stylus handling and the places of its controls.
#pragma once
#include "game/game_state.h"
#include "screens/hit.h"

// Where each control takes the stylus. Every rectangle is inclusive.
constexpr HitRect kRollButton{179, 237, 270, 301};
constexpr HitRect kScoreBoardButton{219, 237, 305, 318};
// The player's name plate above the card, the name drawn at (10, 30), and the
// rest of its row over the columns, where a long name runs: a tap on it asks for
// a hint on a person's turn (game/hint.h).
constexpr HitRect kNamePlate{0, 175, 28, 45};
// Die 0 (top) to 4.
HitRect DieBox(int die);
// A score cell of the card: category Aces .. Chance, column 0 .. 2. The bonus
// and total rows take no taps.
HitRect CardCell(int category, int column);

// Composes the board in backBuffer, advancing its animations and the computer's turn.
void DrawBoard();
// The five-of-a-kind banner, over whatever screen is up, while it runs.
void DrawQuintaroBanner();

// The board's stylus: a press only shows the Roll and SB looks; the release
// opens the Score Board, rolls, toggles holds, scores cells and shows a hint.
void BoardPress(int x, int y);
void BoardRelease(int x, int y);
