/*
 * Copies one of two button pictures to backBuffer, chosen by the pressed flag.
 */
#include "screens/button.h"

#include "game/assets.h"
#include "gfx/blit.h"

void DrawButton(Surface* const looks[2], bool pressed, int x, int y) {
    BlitKeyed(backBuffer, x, y, kButtonWidth, kButtonHeight, looks[pressed ? 1 : 0], assets.keyColour, 0, 0);
}
