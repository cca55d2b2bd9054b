#include "shell/startup.h"

#include "game/game_state.h"
#include "gfx/blit.h"
#include "gfx/colours.h"
#include "gfx/display.h"
#include "gfx/surface.h"
#include "platform/clock.h"
#include "platform/resources.h"
#include "platform/store.h"
#include "store/game_in_progress.h"
#include "shell/narrator.h"
#include "store/settings.h"

namespace {

constexpr int kBoardBitmap = 104;

std::optional<uint64_t> chosenSeed;
bool speechChosen = false;

// The asset table, in loading order: each field with its bitmap resource.
struct AssetSlot {
    Surface** field;
    int resource;
};

const AssetSlot kAssets[] = {
    {&game.tumbleImages[0], 111}, {&game.tumbleImages[1], 112}, {&game.tumbleImages[2], 113},
    {&game.tumbleImages[3], 114}, {&game.tumbleImages[4], 115}, {&game.tumbleImages[5], 116},
    {&game.tumbleImages[6], 117}, {&game.dieFaces[0], 118},     {&game.dieFaces[1], 119},
    {&game.dieFaces[2], 120},     {&game.dieFaces[3], 121},     {&game.dieFaces[4], 122},
    {&game.dieFaces[5], 123},     {&game.gameOverImages[0], 128}, {&game.gameOverImages[1], 129},
    {&game.holdMarker, 126},      {&game.menuImage, 127},       {&game.glyphStrip, 130},
    {&game.keyboardImage, 131},   {&game.highScoresImage, 134}, {&game.titleImage, 135},
    {&game.okButton[0], 132},     {&game.okButton[1], 133},     {&game.rollPressedImage, 139},
    {&game.clearButton[0], 168},  {&game.clearButton[1], 166},  {&game.computerLabel, 169},
    {&game.playersImage, 136},    {&game.rulesImage, 140},      {&game.bannerImage, 142},
    {&game.scrollBarImage, 141},  {&game.quintaroBanner, 162},  {&game.turnButtonImage, 145},
    {&game.arrowImage, 144},      {&game.scoreBoardImage, 147}, {&game.sbPressedImage, 148},
    {&game.optionsImage, 152},    {&game.checkMark, 153},       {&game.noButton[0], 155},
    {&game.noButton[1], 156},     {&game.yesButton[0], 157},    {&game.yesButton[1], 158},
    {&game.boxImage, 159},
};

Surface* LoadAsset(int resource) {
    BitmapHandle bitmap = LoadBitmap(resource);
    Surface* surface = LoadSurface(backBuffer, bitmap);
    DeleteBitmap(bitmap);
    return surface;
}

}  // namespace

void ChooseSeed(std::optional<uint64_t> seed) { chosenSeed = seed; }

void ChooseSpeech(bool on) { speechChosen = on; }

void StartUp(WindowHandle mainWindow) {
    // Before the saved game is restored: a resumed game goes on with fresh dice.
    SeedRandom(chosenSeed ? *chosenSeed : EntropySeed());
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
    // A file another program holds is waited for once, briefly: the window
    // comes up with what could be read, and saves wait for their turn.
    SetStorePatience(StorePatience::StartUp);
    LoadHighScores();
    LoadOptions();
    if (speechChosen) game.options[SpeakGame] = 1;
    ResetNarrator();
    LoadPlayerList(LastPlayersSlot);
    RestoreGameInProgress();
    SetStorePatience(StorePatience::Play);

    // The bare board is drawn once and kept; its surface is not needed after.
    Surface* board = LoadAsset(kBoardBitmap);
    AllocateBuffer(boardBuffer);
    BlitOpaque(boardBuffer, 0, 0, 240, 320, board, 0, 0);
    FreeSurface(board);

    for (const AssetSlot& asset : kAssets) *asset.field = LoadAsset(asset.resource);
    game.keyColour = PackColour(backBuffer, kKeyPink);
    // Last: every bitmap already has the buffer's format, which comes from the
    // display properties alone.
    AllocateBuffer(backBuffer);
}

void ShutDown() {
    SetStorePatience(StorePatience::End);
    SaveUnsavedSettings();
    KeepGameInProgressAtExit();
    GXCloseDisplay();
    GXCloseInput();
    for (const AssetSlot& asset : kAssets) FreeSurface(*asset.field);
}
