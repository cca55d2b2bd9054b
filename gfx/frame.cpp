#include "gfx/frame.h"

#include "game/board.h"
#include "game/game_state.h"
#include "gfx/display.h"
#include "screens/box.h"
#include "screens/options.h"
#include "screens/players.h"
#include "screens/rules.h"
#include "screens/score_board.h"
#include "screens/title.h"

namespace {

// Items later in the order cover earlier ones. The full-screen pictures cover
// every pixel, so backBuffer is never cleared first. The board, its animations
// and the computer player advance only while it is composed.
void Compose() {
    if (!game.titleShown && !game.playersShown && !game.scoreBoardShown && !game.optionsShown) DrawBoard();
    DrawQuintaroBanner();
    if (game.titleShown) DrawTitle();
    if (game.rulesShown) DrawRules();
    if (game.playersShown) DrawPlayers();
    if (game.boxShown) DrawBox();
    if (game.optionsShown) DrawOptions();
    if (game.scoreBoardShown) DrawScoreBoard();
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
