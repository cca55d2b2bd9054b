#include "screens/button.h"

#include "gfx/blit.h"

void DrawButton(const GameState& g, Surface* const looks[2], bool pressed, int x, int y) {
    BlitKeyed(backBuffer, x, y, kButtonWidth, kButtonHeight, looks[pressed ? 1 : 0], g.keyColour, 0, 0);
}
