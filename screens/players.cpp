#include "screens/players.h"

#include "game/assets.h"
#include "game/game_state.h"
#include "gfx/blit.h"
#include "gfx/colours.h"
#include "gfx/text.h"
#include "platform/text.h"
#include "screens/box.h"
#include "store/settings.h"
#include "screens/button.h"
#include "sound/effects.h"

namespace {

constexpr int kKeyboardX = 22;
constexpr int kKeyboardY = 200;
constexpr int kLastCell = 12;  // a name has 13 letter boxes

constexpr char16_t kKeys[kKeyRows][kKeyColumns] = {
    {u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u'0', kBackspace},
    {u'A', u'B', u'C', u'D', u'E', u'F', u'G', u'H', u'I', u'J', u':'},
    {u'K', u'L', u'M', u'N', u'O', u'P', u'Q', u'R', u'S', u'T', kEnter},
    {u'U', u'V', u'W', u'X', u'Y', u'Z', u'<', u'>', u'?', kEnter, kEnter},
    {u'=', u';', u' ', u' ', u' ', u' ', u' ', kDown, kUp, kLeft, kRight},
};

constexpr int kNameLineRight = 215;
constexpr int kNameLinesTop = 57, kNameLinesBottom = 165;

// Cells are tested in row-major order, so a point on a shared line belongs to
// the upper or left cell. False when the point is on no cell.
bool CellAt(int x, int y, int* column, int* row) {
    for (int j = 0; j < kKeyRows; ++j) {
        for (int k = 0; k < kKeyColumns; ++k) {
            if (Hit(KeyboardKey(k, j), x, y)) {
                *column = k;
                *row = j;
                return true;
            }
        }
    }
    return false;
}

void PressKey(char16_t key) {
    switch (key) {
    case kBackspace:
        EditName(0);
        break;
    case kEnter:
        game.cursorColumn = 0;
        if (game.cursorRow < kSeats - 1) ++game.cursorRow;
        break;
    case kDown:
        game.cursorRow = game.cursorRow >= kSeats - 1 ? 0 : game.cursorRow + 1;
        break;
    case kUp:
        game.cursorRow = game.cursorRow <= 0 ? kSeats - 1 : game.cursorRow - 1;
        break;
    case kLeft:
        game.cursorColumn = game.cursorColumn <= 0 ? kLastCell : game.cursorColumn - 1;
        break;
    case kRight:
        game.cursorColumn = game.cursorColumn >= kLastCell ? 0 : game.cursorColumn + 1;
        break;
    default:
        EditName(key);
        break;
    }
}

void ClearSeats() {
    for (PlayerRecord& player : game.players) {
        player.name[0] = 0;
        player.isComputer = 0;
    }
}

}  // namespace

HitPoint KeyboardCell(char16_t key) {
    for (int row = 0; row < kKeyRows; ++row)
        for (int column = 0; column < kKeyColumns; ++column)
            if (kKeys[row][column] == key) return {column, row};
    return {-1, -1};
}

HitRect KeyboardKey(int column, int row) {
    const int left = kKeyboardX + 18 * column;
    const int top = kKeyboardY + 14 * row;
    return {left, left + 18, top, top + 14};
}

HitRect ComputerBox(int seat) { return {223, 233, 58 + 14 * seat, 68 + 14 * seat}; }

HitRect NameLine(int seat) { return {0, kNameLineRight, kNameLinesTop + 14 * seat, 67 + 14 * seat}; }

bool PlayersPress(int x, int y) {
    int column = 0, row = 0;
    if (CellAt(x, y, &column, &row)) {
        game.pressedKeyColumn = column;
        game.pressedKeyRow = row;
        return true;
    }
    if (game.gameUnderPlayers && Hit(kPlayersBackLook, x, y)) {
        game.backPressed = true;
        return true;
    }
    if (!Hit(kPlayersOkLook, x, y)) return false;
    game.okPressed = true;
    return true;
}

void PlayersRelease(int x, int y) {
    int column = 0, row = 0;
    if (CellAt(x, y, &column, &row)) PressKey(kKeys[row][column]);
    for (int i = 0; i < kSeats; ++i)
        if (Hit(ComputerBox(i), x, y)) game.players[i].isComputer = !game.players[i].isComputer;
    if (Hit(kSlotDown, x, y) && game.slotNumber > 0) --game.slotNumber;
    if (Hit(kSlotUp, x, y) && game.slotNumber < 9) ++game.slotNumber;
    if (Hit(kLoad, x, y)) {
        ClearSeats();
        LoadPlayerList(game.slotNumber);
        game.playerCount = 0;  // OK counts the players again
    }
    if (Hit(kSave, x, y)) {
        // Deliberate: SAVED only for a list that is in the store now.
        OpenBox(SavePlayerList(game.slotNumber) ? BoxSaved : BoxNotSaved);
    }
    // Points left of the picture count too: only the right edge is tested.
    if (x <= kNameLineRight && y >= kNameLinesTop && y <= kNameLinesBottom) {
        game.cursorColumn = 0;
        for (int i = 0; i < kSeats; ++i)
            if (y >= NameLine(i).top && y <= NameLine(i).bottom) game.cursorRow = i;
    }
    if (Hit(kPlayersOk, x, y)) ConfirmPlayers();
    game.cursorBlink = 21;  // show the cursor at once
    if (game.gameUnderPlayers && Hit(kPlayersBack, x, y)) TakeBackGameUnderPlayers();
}

void EditName(char16_t key) {
    const int c = game.cursorColumn;
    PlayerRecord& player = game.players[game.cursorRow];
    if (player.isComputer) {
        // A computer's row keeps the name typed before it was ticked, hidden,
        // for when it is unticked: typing there is refused aloud.
        PlayEffect(ScratchSound, game.options[PlaySound] == 1);
        return;
    }
    char16_t* name = player.name;
    const int length = static_cast<int>(WideLength(name));
    char16_t edited[kNameLength];
    int n = 0;
    if (key) {
        // A character overwrites the one under the cursor or is appended past the end.
        for (int i = 0; i < c && i < length; ++i) edited[n++] = name[i];
        edited[n++] = key;
        for (int i = c + 1; i < length && n < kNameLength - 1; ++i) edited[n++] = name[i];
        edited[n] = 0;
        game.cursorColumn = c + 1 > kLastCell ? kLastCell : c + 1;
        WideCopy(name, kNameLength, edited);
        return;
    }
    // Backspace deletes the letter before the cursor, so the first one at the
    // end of a name takes its last letter. On the last cell, which the cursor
    // cannot pass, the letter there is the one just typed: that one goes.
    int gone = (c >= length ? length : c) - 1;
    if (c == kLastCell && length == kLastCell + 1) gone = kLastCell;
    if (gone < 0) {
        game.cursorColumn = 0;
        return;
    }
    for (int i = 0; i < length; ++i)
        if (i != gone) edited[n++] = name[i];
    edited[n] = 0;
    game.cursorColumn = gone;
    WideCopy(name, kNameLength, edited);
}

void ConfirmPlayers() {
    int computers = 0;
    int humans = 0;
    for (PlayerRecord& player : game.players) {
        if (player.isComputer) {
            WideFormat(player.name, kNameLength, u"CPU %d", ++computers);
        } else {
            TrimSpaces(player.name);
            if (player.name[0]) ++humans;
        }
    }
    // Close the gaps so the players fill the rows from the top, in order.
    for (int pass = 0; pass < kSeats; ++pass) {
        for (int r = 0; r < kSeats - 1; ++r) {
            if (game.players[r].name[0]) continue;
            WideCopy(game.players[r].name, kNameLength, game.players[r + 1].name);
            game.players[r].isComputer = game.players[r + 1].isComputer;
            game.players[r + 1].name[0] = 0;
            game.players[r + 1].isComputer = 0;
        }
    }
    game.playerCount = humans + computers;
    if (game.playerCount == 0) {
        WideCopy(game.players[0].name, kNameLength, u"PLAYER 1");
        game.players[0].isComputer = 0;
        game.playerCount = 1;
    }
    game.undoRollsLeft = game.rollsLeft;
    game.undoRecord = game.players[0];
    game.screen = Screen::Board;
    DropGameUnderPlayers();
}

bool UpdatePlayers() {
    const bool lit = game.cursorBlink > 20;
    // Deliberate: the cursor's blink advances one step a frame the screen is up.
    game.cursorBlink = game.cursorBlink > 40 ? 0 : game.cursorBlink + 1;
    return lit;
}

void DrawPlayers(const GameState& g, bool cursorLit) {
    const uint16_t key = assets.keyColour;
    BlitKeyed(backBuffer, 0, 0, 240, 320, assets.playersImage, key, 0, 0);
    DrawButton(assets.okButton, g.okPressed, kPlayersOkLook.left, kPlayersOkLook.top);
    if (g.gameUnderPlayers) DrawButton(assets.backButton, g.backPressed, kPlayersBackLook.left, kPlayersBackLook.top);
    for (int i = 0; i < kSeats; ++i) {
        if (!g.players[i].isComputer) continue;
        BlitKeyed(backBuffer, 63, 58 + 14 * i, 160, 11, assets.computerLabel, key, 0, 0);
        BlitKeyed(backBuffer, 224, 53 + 14 * i, 16, 16, assets.checkMark, key, 0, 0);
    }
    const uint16_t black = PackColour(backBuffer, kBlack);
    const uint16_t blue = PackColour(backBuffer, kBlue);
    char16_t slot[4];
    WideFormat(slot, 4, u"%d", g.slotNumber);
    DrawTextWide(slot, 138, 172, black);
    // A computer row's name is kept under its label, not shown.
    for (int i = 0; i < kSeats; ++i)
        if (!g.players[i].isComputer) DrawTextWide(g.players[i].name, 61, 57 + 14 * i, blue);
    BlitKeyed(backBuffer, kKeyboardX, kKeyboardY, 197, 70, assets.keyboardImage, key, 0, 0);

    // The pressed key shows inverted, redrawn from the keyboard picture itself.
    const int k = g.pressedKeyColumn;
    const int j = g.pressedKeyRow;
    if (k >= 0 && j >= 0) {
        const uint16_t white = PackColour(backBuffer, kWhite);
        auto invert = [&](int rx, int ry, int w, int h) {
            BlitTwoTone(backBuffer, kKeyboardX + rx, kKeyboardY + ry, w, h, assets.keyboardImage, key, rx, ry, black,
                        black, white);
        };
        if (kKeys[j][k] == kEnter) {
            invert(162, 42, 35, 13);
            invert(180, 28, 17, 14);
        } else if (j == 4 && k >= 2 && k <= 6) {
            invert(36, 56, 90, 13);
        } else {
            invert(18 * k, 14 * j, 17, 13);
        }
    }
    if (cursorLit)
        DrawOutline(64 + 12 * g.cursorColumn, 58 + 14 * g.cursorRow, 11, 10, blue);
}
