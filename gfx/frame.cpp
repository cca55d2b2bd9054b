#include "gfx/frame.h"

#include "game/board.h"
#include "game/game_state.h"
#include "gfx/display.h"

namespace {

// Items later in the order cover earlier ones. The full-screen pictures cover
// every pixel, so backBuffer is never cleared first.
void Compose() {
    if (!game.titleShown && !game.playersShown && !game.scoreBoardShown && !game.optionsShown) {
        DrawBoard();
    }
}

void Present() {
    SetPixels(screen, static_cast<uint16_t*>(GXBeginDraw()));
    if (screen.pixels) CopyBuffer(screen, backBuffer);  // no buffer lent: nothing to copy
    GXEndDraw();
}

}  // namespace

void RunFrame() {
    Compose();
    Present();
}
