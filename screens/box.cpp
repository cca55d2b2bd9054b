#include "screens/box.h"

#include "game/assets.h"
#include "game/game_state.h"
#include "game/turn.h"
#include "gfx/blit.h"
#include "gfx/colours.h"
#include "gfx/text.h"
#include "platform/text.h"
#include "store/high_score_table.h"
#include "store/settings.h"
#include "screens/button.h"
#include "screens/statistics.h"

namespace {

struct BoxText {
    int kind;
    const char16_t* line1;
    int x1;
    const char16_t* line2;
    int x2;
};

// The reason shown under "THE GAME CANNOT BE SAVED", a line of the box's width.
char16_t boxReason[25] = {};
// The name under "CLEAR THE STATISTICS OF", with its question mark, centred.
char16_t boxName[kNameLength + 1] = {};
constexpr int kCentred = -1;

constexpr BoxText kTexts[] = {
    {BoxUndo, u"ARE YOU SURE YOU WANT TO", 5, u"UNDO?", 95},
    {BoxPlayAgain, u"DO YOU WANT TO PLAY AGAIN", 3, u" WITH THE SAME PLAYERS?", 8},
    {BoxQuit, u"ARE YOU SURE YOU WANT TO", 5, u"QUIT?", 95},
    {BoxClearHighScores, u"ARE YOU SURE YOU WANT TO", 5, u"CLEAR THE HIGHSCORES?", 16},
    {BoxCantUndo, u"CANT UNDO THE COMPUTERS", 10, u"PLAY", 95},
    {BoxSaved, u"", 0, u"SAVED", 90},
    {BoxNotSaved, u"THE LIST WAS NOT SAVED", 14, u"TRY AGAIN LATER", 46},
    {BoxGameNotSaved, u"THE GAME CANNOT BE SAVED", 5, boxReason, 5},
    {BoxClearStatisticsOf, u"CLEAR THE STATISTICS OF", 9, boxName, kCentred},
    {BoxClearAllStatistics, u"ARE YOU SURE YOU WANT TO", 5, u"CLEAR ALL STATISTICS?", 16},
};

bool IsNote(int kind) {
    return kind == BoxCantUndo || kind == BoxSaved || kind == BoxNotSaved || kind == BoxGameNotSaved;
}

void CloseBox() { game.boxShown = false; }

// Undo cannot take back a computer player's scoring: the question becomes a
// note. True when it did.
bool UndoBecomesNote() {
    if (game.boxKind != BoxUndo || !game.players[game.currentPlayer].isComputer) return false;
    game.boxKind = BoxCantUndo;
    return true;
}

}  // namespace

void SetBoxReason(const char* reason) {
    // The glyphs are capitals, digits and a few signs: anything else is a space.
    size_t i = 0;
    for (; reason && reason[i] && i + 1 < sizeof boxReason / sizeof boxReason[0]; ++i) {
        char c = reason[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        boxReason[i] = (c >= '0' && c <= 'Z') ? static_cast<char16_t>(c) : u' ';
    }
    boxReason[i] = 0;
}

void SetBoxName(const char16_t* name) {
    size_t i = 0;
    for (; name[i] && i < kNameLength - 1; ++i) boxName[i] = name[i];
    boxName[i] = u'?';
    boxName[i + 1] = 0;
}

void OpenBox(int kind) {
    game.boxKind = kind;
    game.boxShown = true;
}

void BoxPress(int x, int y) {
    if (IsNote(game.boxKind)) {
        if (Hit(kBoxOk, x, y)) game.yesPressed = true;
        return;
    }
    if (Hit(kBoxYes, x, y)) game.yesPressed = true;
    if (Hit(kBoxNo, x, y)) game.noPressed = true;
}

void BoxRelease(int x, int y) {
    if (IsNote(game.boxKind)) {
        if (Hit(kBoxOk, x, y)) CloseBox();
        return;
    }
    if (Hit(kBoxNo, x, y)) {
        CloseBox();
        if (game.boxKind == BoxPlayAgain) NewGame(false);
        return;
    }
    if (!Hit(kBoxYes, x, y)) return;
    switch (game.boxKind) {
    case BoxUndo:
        // Yes can come before the frame has turned the question into the note.
        if (UndoBecomesNote()) break;
        UndoLastScore();
        CloseBox();
        break;
    case BoxPlayAgain:
        CloseBox();
        NewGame(true);
        break;
    case BoxQuit:
        // The box stays up while the program ends.
        SavePlayerList(LastPlayersSlot);
        PostMessage(game.mainWindow, WM_CLOSE, 0, 0);
        break;
    case BoxClearHighScores:
        ClearHighScores();
        CloseBox();
        break;
    case BoxClearStatisticsOf:
        ClearShownStatistics();
        CloseBox();
        break;
    case BoxClearAllStatistics:
        ClearEveryStatistics();
        CloseBox();
        break;
    default:
        break;
    }
}

void DrawBoxFrame(int top, int height) {
    // The art's rows are alike between its rounded top and bottom edges.
    constexpr int kArtHeight = 102, kEdge = 6;
    BlitKeyed(backBuffer, 0, top, 240, kEdge, assets.boxImage, assets.keyColour, 0, 0);
    for (int y = kEdge; y < height - kEdge; ++y)
        BlitKeyed(backBuffer, 0, top + y, 240, 1, assets.boxImage, assets.keyColour, 0, kArtHeight / 2);
    BlitKeyed(backBuffer, 0, top + height - kEdge, 240, kEdge, assets.boxImage, assets.keyColour, 0, kArtHeight - kEdge);
}

bool UpdateBox() {
    // Deliberate: the frame makes that change, and that frame shows the bare box.
    return game.boxShown && UndoBecomesNote();
}

void DrawBox(const GameState& g, bool bare) {
    BlitKeyed(backBuffer, 0, 100, 240, 102, assets.boxImage, assets.keyColour, 0, 0);
    if (bare) return;
    const uint16_t white = PackColour(backBuffer, kWhite);
    for (const BoxText& text : kTexts) {
        if (text.kind != g.boxKind) continue;
        DrawText(text.line1, text.x1, 120, white);
        // A centred line sits as the fixed lines do: a 24-character line starts at 5.
        const int x2 = text.x2 == kCentred ? 113 - 9 * static_cast<int>(WideLength(text.line2)) / 2 : text.x2;
        DrawText(text.line2, x2, 135, white);
    }
    if (IsNote(g.boxKind)) {
        DrawButton(assets.okButton, g.yesPressed, kBoxOk.left, kBoxOk.top);
    } else {
        DrawButton(assets.yesButton, g.yesPressed, kBoxYes.left, kBoxYes.top);
        DrawButton(assets.noButton, g.noPressed, kBoxNo.left, kBoxNo.top);
    }
}
