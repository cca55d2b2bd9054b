// The asset table: every bitmap the frame draws, decoded once at start-up
// (shell/startup.cpp) and only read after. Kept apart from GameState, which is
// the game and its screens: nothing here is saved, and a drawer reads it all.
#pragma once
#include <cstdint>

struct Surface;

struct Assets {
    Surface* tumbleImages[7] = {};
    Surface* dieFaces[6] = {};
    Surface* gameOverImages[2] = {};
    Surface* holdMarker = nullptr;
    Surface* menuImage = nullptr;
    Surface* glyphStrip = nullptr;
    Surface* keyboardImage = nullptr;
    Surface* highScoresImage = nullptr;
    Surface* titleImage = nullptr;
    Surface* okButton[2] = {};
    Surface* rollPressedImage = nullptr;
    Surface* clearButton[2] = {};
    Surface* backButton[2] = {};
    Surface* computerLabel = nullptr;
    Surface* playersImage = nullptr;
    Surface* rulesImage = nullptr;
    Surface* bannerImage = nullptr;
    Surface* scrollBarImage = nullptr;
    Surface* quintaroBanner = nullptr;
    Surface* turnButtonImage = nullptr;
    Surface* arrowImage = nullptr;
    Surface* scoreBoardImage = nullptr;
    Surface* sbPressedImage = nullptr;
    Surface* optionsImage = nullptr;
    Surface* checkMark = nullptr;
    Surface* noButton[2] = {};
    Surface* yesButton[2] = {};
    Surface* boxImage = nullptr;
    Surface* statisticsImage = nullptr;
    Surface* reviewImage = nullptr;
    Surface* statsButton[2] = {};
    Surface* allButton[2] = {};
    Surface* gamesButton[2] = {};
    uint16_t keyColour = 0;
};

// Read-only everywhere; the start-up fills it through LoadedAssets.
extern const Assets& assets;
Assets& LoadedAssets();
