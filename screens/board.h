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

// What the board's picture takes from moments its update pass has moved past:
// the labels and the name as they stood before the computer's step, the
// computer's mark before the dice column dropped it, the tumbling dice before
// the roll's end, and the game-over animation's step.
struct BoardView {
    int32_t turnCount, rollsLeft;
    int32_t seat;  // whose name is shown
    int32_t highlightCategory, highlightColumn;  // the lit mark (Aces = 0), category -1 when none shows
    bool tumbling;  // the tumbling dice are drawn, at rollX with that picture, over the dice not held
    int32_t rollX, tumbleFrame;
    uint8_t held[kDice];
    int32_t flyingFrame, overDieRightX, overDieLeftX;
    int32_t shake[4];  // Game Over's two pictures, each shaken by two draws
};
// One frame of the board running: the card evaluated, the computer's mark
// blinking, the roll animated and ended, the computer's turn stepped and armed.
void UpdateBoard(BoardView& view);
// Composes the board in backBuffer; it changes nothing.
void DrawBoard(const GameState& g, const BoardView& view);

// The five-of-a-kind banner, over whatever screen is up, while it runs: its
// countdown and shake, then its picture.
struct BannerView {
    bool shown;
    int32_t shake[2];
};
void UpdateQuintaroBanner(BannerView& view);
void DrawQuintaroBanner(const BannerView& view);

// The board's stylus: a press only shows the Roll and SB looks; the release
// opens the Score Board, rolls, toggles holds, scores cells and shows a hint.
void BoardPress(int x, int y);
void BoardRelease(int x, int y);
