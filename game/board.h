// The game board: the current player's card, the dice column and the
// animations, composed every frame while no full screen is up, together with
// the game steps that run in the frame (roll animation, computer turn).
#pragma once

void DrawBoard();
// The five-of-a-kind banner, over whatever screen is up, while it runs.
void DrawQuintaroBanner();
