#include "gfx/frame.h"

#include "game/board.h"
#include "game/game_state.h"
#include "game/turn.h"
#include "gfx/display.h"
#include "platform/clock.h"

namespace {

// Items later in the order cover earlier ones. The full-screen pictures cover
// every pixel, so backBuffer is never cleared first.
void Compose() {
    if (!game.titleShown && !game.playersShown && !game.scoreBoardShown && !game.optionsShown) {
        DrawBoard();
    }
    // The Quintaro banner shakes over whatever is up for 75 frames.
    if (game.bannerFrames > 0) {
        --game.bannerFrames;
        [[maybe_unused]] const int32_t shakeY = Random() % 6;
        [[maybe_unused]] const int32_t shakeX = Random() % 6;
        AdvanceTumbleFrame();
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
