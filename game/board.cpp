#include "game/board.h"

#include "game/game_state.h"
#include "gfx/display.h"

void DrawBoard() {
    CopyBuffer(backBuffer, boardBuffer);  // the bare board
}
