#include "screens/options.h"

#include "game/game_state.h"
#include "gfx/blit.h"
#include "screens/hit.h"
#include "store/settings.h"

namespace {
constexpr HitRect kOk{189, 240, 294, 320};
// Each option's row, label included: bands of 18 pixels that touch.
constexpr int kBandTop[4] = {65, 83, 101, 119};
constexpr int kCheckY[4] = {66, 84, 102, 120};
}  // namespace

bool OptionsPress(int x, int y) {
    if (!Hit(kOk, x, y)) return false;
    game.okPressed = 1;
    return true;
}

void OptionsRelease(int x, int y) {
    for (int i = 0; i < 4; ++i)
        if (Hit({48, 200, kBandTop[i], kBandTop[i] + 17}, x, y)) game.options[i] = !game.options[i];
    if (Hit(kOk, x, y)) {
        SaveOptions();
        game.screen = Screen::Board;
    }
}

void DrawOptions() {
    BlitKeyed(backBuffer, 0, 0, 240, 320, game.optionsImage, game.keyColour, 0, 0);
    BlitKeyed(backBuffer, 189, 294, 51, 26, game.okButton[game.okPressed], game.keyColour, 0, 0);
    for (int i = 0; i < 4; ++i)
        if (game.options[i] == 1) BlitKeyed(backBuffer, 50, kCheckY[i], 16, 16, game.checkMark, game.keyColour, 0, 0);
}
