#include "shell/startup.h"

#include "game/game_state.h"
#include "gfx/display.h"

void StartUp(WindowHandle mainWindow) {
    game.screenWidth = static_cast<int32_t>(screen.props.cxWidth);
    game.screenHeight = static_cast<int32_t>(screen.props.cyHeight);
    // The desktop has no task bar to hide or menu bar to put away: the window
    // shows the whole screen of the game on its own.
    MoveWindow(mainWindow, 0, 0, game.screenWidth, game.screenHeight);
    if (!GXOpenDisplay(mainWindow, 1)) return;
    if (!GXOpenInput()) return;
    for (int i = 0; i < kDice; ++i) {
        game.held[i] = 0;
        game.dice[i] = i;
    }
    AllocateBuffer(boardBuffer);
    AllocateBuffer(backBuffer);
}

void ShutDown() {
    GXCloseDisplay();
    GXCloseInput();
}
