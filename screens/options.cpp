#include "screens/options.h"

#include "game/assets.h"
#include "game/game_state.h"
#include "gfx/blit.h"
#include "gfx/colours.h"
#include "store/settings.h"
#include "screens/button.h"

namespace {
constexpr int kBandTop[kOptions] = {65, 83, 101, 119, 137, 155, 173};
constexpr int kCheckY[kOptions] = {66, 84, 102, 120, 138, 156, -1};  // each line's tick; the pace has none
// The fifth label is the longest; its band reaches to its last letter. The
// pace's band takes its label and its choices below it.
constexpr int kBandRight[kOptions] = {200, 200, 200, 200, 216, 200, 216};
constexpr int kBandHeight[kOptions] = {18, 18, 18, 18, 18, 18, 36};
// The pace's choices as the picture prints them, each framed when chosen.
constexpr HitRect kPaceWords[kPaces] = {{62, 110, 192, 208}, {117, 150, 192, 208}, {157, 210, 192, 208}};
}  // namespace

HitRect OptionLine(int option) {
    return {48, kBandRight[option], kBandTop[option], kBandTop[option] + kBandHeight[option] - 1};
}

bool OptionsPress(int x, int y) {
    if (!Hit(kOptionsOk, x, y)) return false;
    game.okPressed = true;
    return true;
}

void OptionsRelease(int x, int y) {
    for (int i = 0; i < kOptions; ++i) {
        if (!Hit(OptionLine(i), x, y)) continue;
        if (i == ComputerPace) {
            game.options[i] = static_cast<uint8_t>((game.options[i] + 1) % kPaces);  // on to the next choice
        } else {
            game.options[i] = !game.options[i];
        }
    }
    if (Hit(kOptionsOk, x, y)) {
        SaveOptions();
        game.screen = Screen::Board;
    }
}

void DrawOptions(const GameState& g) {
    BlitKeyed(backBuffer, 0, 0, 240, 320, assets.optionsImage, assets.keyColour, 0, 0);
    DrawButton(assets.okButton, g.okPressed, kOptionsOk.left, kOptionsOk.top);
    for (int i = 0; i < kOptions; ++i)
        if (kCheckY[i] >= 0 && g.options[i] == 1)
            BlitKeyed(backBuffer, 50, kCheckY[i], 16, 16, assets.checkMark, assets.keyColour, 0, 0);
    const HitRect& word = kPaceWords[ChosenPace(g)];
    const uint16_t blue = PackColour(backBuffer, kBlue);
    DrawOutline(word.left, word.top, word.right - word.left, word.bottom - word.top, blue);
    DrawOutline(word.left + 1, word.top + 1, word.right - word.left - 2, word.bottom - word.top - 2, blue);
}
