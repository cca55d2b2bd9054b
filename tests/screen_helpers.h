// Where the screens' buttons are, as a player aims at them, and a few ways of
// putting the program into a known screen for the tests of the screens.
#pragma once
#include <string>

#include "game/game_state.h"
#include "platform/text.h"
#include "screens/menu.h"
#include "tests/harness.h"
#include "tests/rules_helpers.h"

namespace screens {

// The board's MENU label and the middle of each menu row (New to Quit).
constexpr int kMenuLabelX = 25, kMenuLabelY = 310;
constexpr int kMenuX = 30;
constexpr int kMenuRowY[8] = {0, 197, 212, 227, 242, 257, 273, 291};

// The confirmation box's buttons.
constexpr int kYesX = 80, kYesY = 178;
constexpr int kNoX = 165, kNoY = 178;
constexpr int kBoxOkX = 120, kBoxOkY = 183;

// OK of the Options screen, the Score Board and the Rules screen.
constexpr int kCornerOkX = 214, kCornerOkY = 307;
// The High Scores panel's OK and Clear, the About picture's OK.
constexpr int kPanelOkX = 197, kPanelOkY = 265;
constexpr int kClearX = 38, kClearY = 265;
constexpr int kAboutOkX = 210, kAboutOkY = 267;

// The Players screen.
constexpr int kPlayersOkX = 210, kPlayersOkY = 292;
constexpr int kSlotDownX = 131, kSlotUpX = 158, kLoadX = 181, kSaveX = 211, kSlotY = 178;
inline int ComputerBoxX() { return 228; }
inline int ComputerBoxY(int row) { return 63 + 14 * row; }
inline int NameRowY(int row) { return 62 + 14 * row; }

// The middle of keyboard cell (column k, row j).
inline int KeyX(int k) { return 31 + 18 * k; }
inline int KeyY(int j) { return 207 + 14 * j; }
// The keyboard as it is printed; the other keys are named here by the cell
// where they sit: backspace (10, 0), enter (10, 2), down (7, 4), up (8, 4),
// left (9, 4), right (10, 4).
constexpr const char* kKeyRows[5] = {"1234567890", "ABCDEFGHIJ:", "KLMNOPQRST", "UVWXYZ<>?", "=; "};

// Taps the key that types c on the keyboard.
inline void TapKey(char c) {
    for (int j = 0; j < 5; ++j)
        for (int k = 0; kKeyRows[j][k]; ++k)
            if (kKeyRows[j][k] == c) return Tap(KeyX(k), KeyY(j));
    ADD_FAILURE() << "no key types " << c;
}
inline void TapKeyAt(int k, int j) { Tap(KeyX(k), KeyY(j)); }
inline void TypeText(const char* text) {
    for (int i = 0; text[i]; ++i) TapKey(text[i]);
}

inline void TapMenuRow(int row) {
    Tap(kMenuLabelX, kMenuLabelY);
    Tap(kMenuX, kMenuRowY[row]);
}

// A game under way on the board, title gone, with these seats (true = computer).
inline void OnBoard(const std::vector<bool>& computers = {false, false}) { rules::SeatPlayers(computers); }

// The Players screen as New opens it from a fresh start.
inline void OnPlayersScreen() {
    game.screen = Screen::Board;
    NewGame(false);
}

inline void SetName(int seat, const char16_t* name) { WideCopy(game.players[seat].name, kNameLength, name); }

// ANNA, CPU 1 and BERT finish a game with totals of 156, 234 and 312; the
// next tick enters them into the high-score table.
inline void FinishAGameOfThree() {
    OnBoard({false, true, false});
    SetName(0, u"ANNA");
    SetName(1, u"CPU 1");
    SetName(2, u"BERT");
    for (int seat = 0; seat < 3; ++seat) rules::FillCard(game.players[seat], seat + 2);
}
inline std::u16string Name(int seat) { return game.players[seat].name; }

}  // namespace screens
