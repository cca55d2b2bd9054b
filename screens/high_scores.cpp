#include "screens/high_scores.h"

#include "game/game_state.h"
#include "game/scoring.h"
#include "gfx/blit.h"
#include "gfx/colours.h"
#include "gfx/text.h"
#include "platform/text.h"
#include "screens/box.h"
#include "screens/hit.h"
#include "store/settings.h"

namespace {

struct Credit {
    const char16_t* name;  // 13 characters, centred with spaces
    int32_t score;
};

constexpr Credit kCredits[kHighScores] = {
    {u"QUINTARO! III", 9}, {u"=============", 8}, {u"   WRITTEN   ", 7}, {u"     BY      ", 6},
    {u"BOLVANE TEAM ", 5}, {u"=============", 4}, {u" WWW BOLVANE ", 3}, {u"=============", 2},
    {u"  <C> 2026   ", 1}, {u"   BOLVANE   ", 1},
};

void CopyName(char16_t* destination, const char16_t* source) {
    int i = 0;
    for (; i < kNameLength - 1 && source[i]; ++i) destination[i] = source[i];
    for (; i < kNameLength; ++i) destination[i] = 0;
}

constexpr HitRect kOk{175, 220, 255, 275};
constexpr HitRect kClear{16, 61, 255, 275};

// The one place the table is saved after a change.
void SaveTable() { SaveHighScores(); }

}  // namespace

void EnterHighScores() {
    game.highScoresEntered = 1;
    for (int seat = 0; seat < game.playerCount; ++seat) {
        const PlayerRecord& player = game.players[seat];
        const int32_t total = GrandTotal(player);
        // A total equal to a stored one goes above it, so of two equal totals of
        // one game the later seat ranks higher.
        int position = 0;
        while (position < kHighScores && game.highScores[position].score > total) ++position;
        if (position == kHighScores) continue;
        for (int i = kHighScores - 1; i > position; --i) game.highScores[i] = game.highScores[i - 1];
        CopyName(game.highScores[position].name, player.name);
        game.highScores[position].score = total;
    }
    SaveTable();
}

void ClearHighScores() {
    for (int i = 0; i < kHighScores; ++i) {
        CopyName(game.highScores[i].name, kCredits[i].name);
        game.highScores[i].score = kCredits[i].score;
    }
    SaveClearedHighScores();
}

void DrawHighScores() {
    const uint16_t key = game.keyColour;
    BlitKeyed(backBuffer, 7, 38, 228, 250, game.highScoresImage, key, 0, 0);
    BlitKeyed(backBuffer, 175, 252, 51, 26, game.okButton[game.okPressed], key, 0, 0);
    BlitKeyed(backBuffer, 16, 252, 51, 26, game.clearButton[game.clearPressed], key, 0, 0);
    const uint16_t blue = PackColour(backBuffer, kBlue);
    for (int i = 0; i < kHighScores; ++i) {
        const int y = 80 + 13 * i;
        DrawText(game.highScores[i].name, 30, y, blue);
        WideFormat(game.textBuffer, 260, u"%d", game.highScores[i].score);
        DrawText(game.textBuffer, 160, y, blue);
    }
}

bool HighScoresPress(int x, int y) {
    if (Hit(kOk, x, y)) {
        game.okPressed = 1;
        return true;
    }
    if (Hit(kClear, x, y)) {
        game.clearPressed = 1;
        return true;
    }
    return false;
}

void HighScoresRelease(int x, int y) {
    if (Hit(kOk, x, y)) game.highScoresShown = 0;
    if (Hit(kClear, x, y)) {
        // The panel goes first, so the box stands over the board.
        game.highScoresShown = 0;
        OpenBox(BoxClearHighScores);
    }
}
