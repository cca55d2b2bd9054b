#include "screens/options.h"

#include "game/game_state.h"
#include "gfx/blit.h"
#include "store/settings.h"

namespace {
constexpr int kBandTop[kOptions] = {65, 83, 101, 119, 137, 155};
constexpr int kCheckY[kOptions] = {66, 84, 102, 120, 138, 156};  // each line's tick
// The fifth label is the longest; its band reaches to its last letter.
constexpr int kBandRight[kOptions] = {200, 200, 200, 200, 216, 200};
}  // namespace

HitRect OptionLine(int option) { return {48, kBandRight[option], kBandTop[option], kBandTop[option] + 17}; }

bool OptionsPress(int x, int y) {
    if (!Hit(kOptionsOk, x, y)) return false;
    game.okPressed = 1;
    return true;
}

void OptionsRelease(int x, int y) {
    for (int i = 0; i < kOptions; ++i)
        if (Hit(OptionLine(i), x, y)) game.options[i] = !game.options[i];
    if (Hit(kOptionsOk, x, y)) {
        SaveOptions();
        game.screen = Screen::Board;
    }
}

void DrawOptions() {
    BlitKeyed(backBuffer, 0, 0, 240, 320, game.optionsImage, game.keyColour, 0, 0);
    BlitKeyed(backBuffer, kOptionsOk.left, kOptionsOk.top, 51, 26, game.okButton[game.okPressed], game.keyColour, 0, 0);
    for (int i = 0; i < kOptions; ++i)
        if (game.options[i] == 1) BlitKeyed(backBuffer, 50, kCheckY[i], 16, 16, game.checkMark, game.keyColour, 0, 0);
}
