#include "shell/keyboard.h"

#include "game/game_state.h"
#include "screens/board.h"
#include "screens/box.h"
#include "screens/high_scores.h"
#include "screens/menu.h"
#include "screens/options.h"
#include "screens/players.h"
#include "screens/result.h"
#include "screens/review.h"
#include "screens/rules.h"
#include "screens/score_board.h"
#include "screens/statistics.h"
#include "screens/title.h"
#include "shell/screens.h"
#include "sound/effects.h"

namespace {

// A point on the board where a tap meets no control: it ends the start-up
// picture and closes the menu, as a tap anywhere else would.
constexpr HitPoint kNowhere{120, 8};

// The key whose tap is out: pressed on its key-down, waiting for its key-up.
WPARAM tapKey = 0;
HitPoint tapPoint{};
// A key on the Players screen that names no control of its own: the character
// it types (WM_CHAR) picks the on-screen key.
WPARAM typingKey = 0;
bool stylusDown = false;

void EndTap() {
    if (!tapKey) return;
    tapKey = 0;
    StylusRelease(tapPoint.x, tapPoint.y);
}

// Presses now; the key's release releases.
void Hold(WPARAM key, HitPoint point) {
    tapKey = key;
    tapPoint = point;
    StylusPress(point.x, point.y);
}

// A whole tap at once, for the first steps of a key that stands for two taps.
void TapNow(HitPoint point) {
    StylusPress(point.x, point.y);
    StylusRelease(point.x, point.y);
}

// The centre of the on-screen key (screens/players.h) of a character or a named key.
HitPoint KeyCell(char16_t key) {
    const HitPoint cell = KeyboardCell(key);
    return Centre(KeyboardKey(cell.x, cell.y));
}

// Opens the menu from the bare board and holds the row: two taps, the menu
// label's and the row's, the second released with the key.
void MenuRowFromBoard(WPARAM key, int row) {
    if (!game.menuOpen) TapNow(Centre(kMenuLabel));
    Hold(key, Centre(MenuRowBand(row)));
}

bool Plain(LPARAM flags) { return !(flags & (kKeyControl | kKeyAlt)); }

void BoxKey(WPARAM key) {
    const bool okOnly = game.boxKind == BoxCantUndo || game.boxKind == BoxSaved || game.boxKind == BoxNotSaved ||
                        game.boxKind == BoxGameNotSaved;
    if (key == 'Y' || key == VK_RETURN) Hold(key, Centre(okOnly ? kBoxOk : kBoxYes));
    if (key == 'N' || key == VK_ESCAPE) Hold(key, Centre(okOnly ? kBoxOk : kBoxNo));
}

void MenuKey(WPARAM key) {
    static constexpr char kFirstLetters[] = " NUOSRAQ";  // RowNew .. RowQuit
    if (key == VK_UP || key == VK_DOWN) {
        int row = game.menuHover + (key == VK_DOWN ? 1 : -1);
        if (game.menuHover == RowNone) row = key == VK_DOWN ? RowNew : RowQuit;
        if (row < RowNew || row > RowQuit) return;
        const HitPoint point = Centre(MenuRowBand(row));
        MenuHover(point.x, point.y);  // as a drag onto the row
        return;
    }
    if (key == VK_RETURN && game.menuHover != RowNone) Hold(key, Centre(MenuRowBand(game.menuHover)));
    if (key == VK_ESCAPE || key == VK_F10) Hold(key, kNowhere);
    if (key == VK_F1) Hold(key, Centre(MenuRowBand(RowRules)));
    for (int row = RowNew; row <= RowQuit; ++row)
        if (key == static_cast<WPARAM>(kFirstLetters[row])) Hold(key, Centre(MenuRowBand(row)));
}

// The arrows move the cursor; the first one only shows it where it was.
void MoveCardCursor(WPARAM key) {
    if (game.cardCursorShown) {
        int& category = game.cardCursorCategory;
        int& column = game.cardCursorColumn;
        if (key == VK_UP && category > 0) --category;
        if (key == VK_DOWN && category < kCategories - 1) ++category;
        if (key == VK_LEFT && column > 0) --column;
        if (key == VK_RIGHT && column < game.columnCount - 1) ++column;
    }
    game.cardCursorShown = true;
}

void BoardCardKey(WPARAM key, LPARAM flags) {
    if (flags & kKeyControl) {
        if (key == 'Z') MenuRowFromBoard(key, RowUndo);
        return;
    }
    // The result of a game just ended: Enter, Space and Esc put it away, as a tap on it.
    if (game.resultShown && (key == VK_RETURN || key == VK_SPACE || key == VK_ESCAPE))
        return Hold(key, Centre(kResultPanel));
    // R reviews the game just ended (there is nothing left to roll), as a tap on REVIEW.
    if (game.resultShown && key == 'R') {
        if (ResultOffersReview(game)) Hold(key, Centre(kResultReview));
        return;
    }
    // With the game over the dice and the hint have nothing to do, and the taps
    // these keys stand for would land on the result and put it away unasked.
    if (game.resultShown && ((key >= '1' && key <= '5') || key == 'H')) return;
    if (key >= '1' && key <= '5') Hold(key, Centre(DieBox(static_cast<int>(key - '1'))));
    switch (key) {
    case VK_SPACE:
    case 'R': Hold(key, Centre(kRollButton)); break;
    case 'S': Hold(key, Centre(kScoreBoardButton)); break;
    case 'H': Hold(key, Centre(kNamePlate)); break;  // the hint, as a tap on the player's name
    case VK_ESCAPE:
    case VK_F10: Hold(key, Centre(kMenuLabel)); break;
    case VK_F1: MenuRowFromBoard(key, RowRules); break;
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT: MoveCardCursor(key); break;
    case VK_RETURN:
        if (game.cardCursorShown) Hold(key, Centre(CardCell(game.cardCursorCategory, game.cardCursorColumn)));
        break;
    default: break;
    }
}

void PlayersKeys(WPARAM key, LPARAM flags) {
    if ((key == VK_RETURN && (flags & kKeyControl)) || key == VK_F2) return Hold(key, Centre(kPlayersOk));
    if (flags & kKeyControl) {
        if (key == 'L') Hold(key, Centre(kLoad));
        if (key == 'S') Hold(key, Centre(kSave));
        if (key >= '1' && key <= '8') Hold(key, Centre(ComputerBox(static_cast<int>(key - '1'))));
        return;
    }
    switch (key) {
    case VK_BACK: return Hold(key, KeyCell(kBackspace));
    case VK_RETURN: return Hold(key, KeyCell(kEnter));
    case VK_UP: return Hold(key, KeyCell(kUp));
    case VK_DOWN: return Hold(key, KeyCell(kDown));
    case VK_TAB: return Hold(key, KeyCell(flags & kKeyShift ? kUp : kDown));
    case VK_LEFT: return Hold(key, KeyCell(kLeft));
    case VK_RIGHT: return Hold(key, KeyCell(kRight));
    case VK_PRIOR: return Hold(key, Centre(kSlotUp));
    case VK_NEXT: return Hold(key, Centre(kSlotDown));
    case VK_INSERT: return Hold(key, Centre(ComputerBox(game.cursorRow)));
    case VK_ESCAPE:
        if (game.gameUnderPlayers) Hold(key, Centre(kPlayersBack));
        return;
    default: typingKey = key; return;
    }
}

// Enter or Esc closes these screens through their OK.
void OkKey(WPARAM key, const HitRect& ok) {
    if (key == VK_RETURN || key == VK_ESCAPE) Hold(key, Centre(ok));
}

// The same order as the stylus's press: the box, then the screen that is up
// (its row in the table of screens, shell/screens.h).
void Route(WPARAM key, LPARAM flags) {
    if (game.boxShown) {
        if (Plain(flags)) BoxKey(key);
        return;
    }
    ScreenRowOf(game.screen).key(key, flags);
}

}  // namespace

// The screens' keys. Only the board and the Players screen take keys with Ctrl.
void TitleKey(WPARAM key, LPARAM flags) {
    if (Plain(flags)) Hold(key, kNowhere);  // any key, as any tap
}

void AboutKey(WPARAM key, LPARAM flags) {
    if (Plain(flags)) OkKey(key, kAboutOk);
}

void ScoreBoardKey(WPARAM key, LPARAM flags) {
    if (Plain(flags)) OkKey(key, kScoreBoardOk);
}

void HighScoresKey(WPARAM key, LPARAM flags) {
    if (!Plain(flags)) return;
    if (key == VK_DELETE) return Hold(key, Centre(kHighScoresClear));
    if (key == 'S') return Hold(key, Centre(kHighScoresStats));
    OkKey(key, kHighScoresOk);
}

// Every arrow and page key steps through the names, one at a time.
void StatisticsKey(WPARAM key, LPARAM flags) {
    if (!Plain(flags)) return;
    switch (key) {
    case VK_LEFT:
    case VK_UP:
    case VK_PRIOR: return Hold(key, Centre(kStatisticsPrevious));
    case VK_RIGHT:
    case VK_DOWN:
    case VK_NEXT: return Hold(key, Centre(kStatisticsNext));
    case VK_DELETE:
    case 'C': return Hold(key, Centre(kStatisticsClear));
    case 'A': return Hold(key, Centre(kStatisticsAll));
    case 'G': return Hold(key, Centre(kStatisticsGames));
    default: return OkKey(key, kStatisticsOk);
    }
}

// Left and Right step through the persons of the game, Up/Down and the page
// keys through the games (newer up, older down).
void ReviewKey(WPARAM key, LPARAM flags) {
    if (!Plain(flags)) return;
    switch (key) {
    case VK_LEFT: return Hold(key, Centre(kReviewPersonPrevious));
    case VK_RIGHT: return Hold(key, Centre(kReviewPersonNext));
    case VK_UP:
    case VK_PRIOR: return Hold(key, Centre(kReviewGamePrevious));
    case VK_DOWN:
    case VK_NEXT: return Hold(key, Centre(kReviewGameNext));
    default: return OkKey(key, kReviewOk);
    }
}

void OptionsKey(WPARAM key, LPARAM flags) {
    if (!Plain(flags)) return;
    if (key >= '1' && key < '1' + kOptions) return Hold(key, Centre(OptionLine(static_cast<int>(key - '1'))));
    OkKey(key, kOptionsOk);
}

void RulesKey(WPARAM key, LPARAM flags) {
    if (!Plain(flags)) return;
    // Held like the stylus on the scroll bands: the text scrolls while the key is down.
    if (key == VK_UP || key == VK_PRIOR) return Hold(key, Centre(kRulesScrollBack));
    if (key == VK_DOWN || key == VK_NEXT) return Hold(key, Centre(kRulesScrollOn));
    OkKey(key, kRulesOk);
}

void PlayersKey(WPARAM key, LPARAM flags) { PlayersKeys(key, flags); }

// The open menu, then the board's own keys.
void BoardKey(WPARAM key, LPARAM flags) {
    if (!game.menuOpen) return BoardCardKey(key, flags);
    if (Plain(flags)) MenuKey(key);
}

void ResetKeyboard() {
    tapKey = typingKey = 0;
    stylusDown = false;
}

void KeyDown(WPARAM key, LPARAM flags) {
    // Alt belongs to the desktop's own shortcuts.
    if ((flags & (kKeyRepeat | kKeyAlt)) || stylusDown) return;
    EndTap();  // a second key releases the first before it acts
    typingKey = 0;
    Route(key, flags);
}

void KeyUp(WPARAM key) {
    if (key == typingKey) typingKey = 0;
    if (key == tapKey) EndTap();
}

void KeyCharacter(char16_t character) {
    if (!typingKey || tapKey || stylusDown || game.boxShown || game.screen != Screen::Players) return;
    if (character >= u'a' && character <= u'z') character = static_cast<char16_t>(character - u'a' + u'A');
    // Only printed characters: the named keys' codes are below the space.
    if (character >= u' ' && KeyboardCell(character).x >= 0) {
        Hold(typingKey, KeyCell(character));
    } else if (character >= u' ') {
        // A letter the keyboard has no key for is refused aloud, not dropped
        // or changed in silence.
        PlayEffect(ScratchSound, game.options[PlaySound] == 1);
    }
    typingKey = 0;
}

void StylusGoesDown() {
    EndTap();
    game.cardCursorShown = false;
    stylusDown = true;
}

void StylusGoesUp() { stylusDown = false; }
