#include "shell/startup.h"

#include "game/assets.h"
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
Assets& table = LoadedAssets();

struct AssetSlot {
    Surface** field;
    int resource;
};

const AssetSlot kAssets[] = {
    {&table.tumbleImages[0], 111}, {&table.tumbleImages[1], 112}, {&table.tumbleImages[2], 113},
    {&table.tumbleImages[3], 114}, {&table.tumbleImages[4], 115}, {&table.tumbleImages[5], 116},
    {&table.tumbleImages[6], 117}, {&table.dieFaces[0], 118},     {&table.dieFaces[1], 119},
    {&table.dieFaces[2], 120},     {&table.dieFaces[3], 121},     {&table.dieFaces[4], 122},
    {&table.dieFaces[5], 123},     {&table.gameOverImages[0], 128}, {&table.gameOverImages[1], 129},
    {&table.holdMarker, 126},      {&table.menuImage, 127},       {&table.glyphStrip, 130},
    {&table.keyboardImage, 131},   {&table.highScoresImage, 134}, {&table.titleImage, 135},
    {&table.okButton[0], 132},     {&table.okButton[1], 133},     {&table.rollPressedImage, 139},
    {&table.clearButton[0], 168},  {&table.clearButton[1], 166},  {&table.computerLabel, 169},
    {&table.playersImage, 136},    {&table.rulesImage, 140},      {&table.bannerImage, 142},
    {&table.scrollBarImage, 141},  {&table.quintaroBanner, 162},  {&table.turnButtonImage, 145},
    {&table.arrowImage, 144},      {&table.scoreBoardImage, 147}, {&table.sbPressedImage, 148},
    {&table.optionsImage, 152},    {&table.checkMark, 153},       {&table.noButton[0], 155},
    {&table.noButton[1], 156},     {&table.yesButton[0], 157},    {&table.yesButton[1], 158},
    {&table.boxImage, 159},
    {&table.statisticsImage, 170}, {&table.reviewImage, 171},   {&table.statsButton[0], 172},
    {&table.statsButton[1], 173},  {&table.allButton[0], 174},  {&table.allButton[1], 175},
    {&table.gamesButton[0], 176},  {&table.gamesButton[1], 177},
    {&table.backButton[0], 178},   {&table.backButton[1], 179},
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
    table.keyColour = PackColour(backBuffer, kKeyPink);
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
    table = Assets{};  // the table outlives a run (tests start many): nothing freed stays in it
}
