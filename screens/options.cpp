#include "screens/options.h"

#include "game/game_state.h"
#include "gfx/blit.h"
#include "store/settings.h"
#include "screens/button.h"

namespace {
constexpr int kBandTop[kOptions] = {65, 83, 101, 119, 137, 155};
constexpr int kCheckY[kOptions] = {66, 84, 102, 120, 138, 156};  // each line's tick
// The fifth label is the longest; its band reaches to its last letter.
constexpr int kBandRight[kOptions] = {200, 200, 200, 200, 216, 200};
}  // namespace

HitRect OptionLine(int option) { return {48, kBandRight[option], kBandTop[option], kBandTop[option] + 17}; }

bool OptionsPress(int x, int y) {
    if (!Hit(kOptionsOk, x, y)) return false;
    game.okPressed = true;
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

void DrawOptions(const GameState& g) {
    BlitKeyed(backBuffer, 0, 0, 240, 320, g.optionsImage, g.keyColour, 0, 0);
    DrawButton(g, g.okButton, g.okPressed, kOptionsOk.left, kOptionsOk.top);
    for (int i = 0; i < kOptions; ++i)
        if (g.options[i] == 1) BlitKeyed(backBuffer, 50, kCheckY[i], 16, 16, g.checkMark, g.keyColour, 0, 0);
}
