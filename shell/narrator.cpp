/*
 * Turns changes in the global game state into spoken phrases. Narrate follows the speech option,
 * compares the live game with the snapshot in seen, speaks what differs and then stores a fresh
 * snapshot. Each phrase is put together in a fixed Phrase buffer and handed to Say, which keeps a
 * copy for repeating. The speaking functions read the live game; the snapshot serves to decide
 * what is new. After a reset or a switch to speech on, the first pass records the state without
 * comparing, so an old snapshot is not taken for news.
 */
#include "shell/narrator.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game/game_state.h"
#include "game/scoring.h"
#include "platform/speech.h"
#include "platform/text.h"
#include "screens/menu.h"
#include "screens/review.h"
#include "screens/statistics.h"

namespace {

// Bytes, not characters, with the closing zero included: a phrase holds at most 511 bytes of
// UTF-8.
constexpr int kPhraseLength = 512;

// Dice are stored from 0, so a stored 4 is said as "five". SayRoll borrows the same words for the
// number of rolls left.
const char* const kFaces[6] = {"one", "two", "three", "four", "five", "six"};

// A die's face in words; a die not yet thrown (or out of range) has none.
const char* Face(int32_t die) { return die >= 0 && die < 6 ? kFaces[die] : "blank"; }
// Indexed by category number, so the order here must follow the order of the score array's
// categories.
const char* const kCategoryNames[kCategories] = {
    "Aces", "Twos", "Threes", "Fours", "Fives", "Sixes", "3 of a kind", "4 of a kind",
    "Full house", "Small straight", "Large straight", "Quintaro", "Chance"};
const char* const kColumnNames[kColumns] = {"column one", "column two", "column three"};
// Indexed by option number, like game.options; a new option needs its label at the same position.
const char* const kOptionLabels[kOptions] = {"Play sound effects", "Show animation",    "Show number of turns",
                                             "Default hold to on", "Strong computer players", "Speak the game",
                                             "Computer pace"};
const char* const kPaceNames[kPaces] = {"as now", "fast", "instant"};

// An option's value as said: on or off, or the pace's choice.
const char* OptionValueWords(int option) {
    // The pace has more than two values, so it is tested before the on-or-off reading below.
    if (option == ComputerPace) return kPaceNames[ChosenPace(game)];
    return game.options[option] ? "on" : "off";
}
// The Rules picture's headings and paragraphs, with the picture row each starts on.
struct RulesParagraph {
    // RulesParagraphAt stops at the first match, so the table has to be in ascending order of this
    // field.
    int top;
    const char* words;
};
const RulesParagraph kRulesParagraphs[] = {
#include "assets/rules_text.inc"
};

// The first heading or paragraph that starts inside the page.
int RulesParagraphAt(int offset) {
    // With tops 0, 40 and 90, offset 41 gives index 2, since paragraph 1 has already begun above
    // the page. Offset 100 is past every top and falls back to the last index, also 2.
    int index = 0;
    for (const RulesParagraph& paragraph : kRulesParagraphs) {
        if (paragraph.top >= offset) return index;
        ++index;
    }
    return index - 1;
}

// Indexed by place minus one, because GameResult counts places from 1.
const char* const kPlaces[kSeats] = {"First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Eighth"};

// A phrase being put together, in a fixed buffer: the frame never allocates for it.
class Phrase {
public:
    // Text that does not fit is cut without notice, and the buffer stays terminated. With 510
    // bytes used the room is 512 - 510 - 1 = 1, so one more byte goes in. Returning the phrase
    // lets calls be chained.
    Phrase& Add(const char* text) {
        const size_t room = sizeof text_ - length_ - 1;
        const size_t n = std::strlen(text) < room ? std::strlen(text) : room;
        std::memcpy(text_ + length_, text, n);
        length_ += n;
        text_[length_] = 0;
        return *this;
    }
    Phrase& Number(long value) {
        // Enough for a 64-bit long: 20 characters at its most negative, plus the closing zero.
        char digits[24];
        std::snprintf(digits, sizeof digits, "%ld", value);
        return Add(digits);
    }
    // A player's name, UTF-16 in the game, UTF-8 for the speech service.
    Phrase& Name(const char16_t* name) {
        // One UTF-16 unit needs at most three bytes in UTF-8 (a surrogate pair takes four for its
        // two units), plus the closing zero.
        char utf8[kNameLength * 3 + 1];
        WideToUtf8(utf8, sizeof utf8, name, kNameLength);
        return Add(utf8);
    }
    const char* Text() const { return text_; }
    bool Empty() const { return length_ == 0; }

private:
    char text_[kPhraseLength] = {};
    size_t length_ = 0;
};

// What a player could notice, as the narrator last saw it.
struct Seen {
    // A field added to this struct must also be filled in Look, or it stays 0 and its comparison
    // misleads.
    Screen screen;
    uint8_t menuOpen, boxShown;
    int32_t boxKind, menuHover;
    uint8_t options[kOptions];
    int32_t dice[kDice];
    uint8_t held[kDice];
    uint8_t rolling, gameOver, hintShown, cardCursorShown;
    int32_t rollsLeft, turnCount, currentPlayer, playerCount;
    int32_t cardCursorCategory, cardCursorColumn;
    int32_t bannerFrames;
    int32_t cursorRow;
    // Whole records, so that new scores, bonuses, typed letters and the computer mark can all be
    // found by comparison.
    PlayerRecord players[kSeats];
    int32_t rulesOffset;
    int32_t statisticsShown, statisticsCount;
    int32_t reviewGame, reviewPerson;
};

Seen seen;
bool watching = false;  // speech on, and `seen` holds the last message's state
// The option's value as Narrate last acted on it. A difference from the option is what starts or
// stops speech, and NarratorKey uses it as its gate.
bool speechRequested = false;
// Stays set once the screen reader has been obeyed, so a player who then turns the option off is
// not overruled at the next message.
bool screenReaderApplied = false;
char lastPhrase[kPhraseLength] = {};

// The one way from a finished phrase to the speech service. An empty phrase is dropped before the
// copy is made, so it does not wipe out the phrase F5 would repeat.
void Say(const Phrase& phrase, Utterance kind = Utterance::Interrupting) {
    if (phrase.Empty()) return;
    std::snprintf(lastPhrase, sizeof lastPhrase, "%s", phrase.Text());
    Speak(phrase.Text(), kind);
}

// Takes the snapshot. It is cleared and filled bytewise with memset and memcpy, so Seen must hold
// plain data only. The statistics and review positions come from their screens' own functions, not
// from the game struct.
Seen Look() {
    Seen s;
    std::memset(&s, 0, sizeof s);
    s.screen = game.screen;
    s.menuOpen = game.menuOpen;
    s.boxShown = game.boxShown;
    s.boxKind = game.boxKind;
    s.menuHover = game.menuHover;
    std::memcpy(s.options, game.options, sizeof s.options);
    std::memcpy(s.dice, game.dice, sizeof s.dice);
    std::memcpy(s.held, game.held, sizeof s.held);
    s.rolling = game.rolling;
    s.gameOver = game.gameOver;
    s.hintShown = game.hintShown;
    s.cardCursorShown = game.cardCursorShown;
    s.rollsLeft = game.rollsLeft;
    s.turnCount = game.turnCount;
    s.currentPlayer = game.currentPlayer;
    s.playerCount = game.playerCount;
    s.cardCursorCategory = game.cardCursorCategory;
    s.cardCursorColumn = game.cardCursorColumn;
    s.bannerFrames = game.bannerFrames;
    s.cursorRow = game.cursorRow;
    std::memcpy(s.players, game.players, sizeof s.players);
    s.rulesOffset = game.rulesOffset;
    s.statisticsShown = ShownStatisticsIndex();
    s.statisticsCount = StatisticsCount();
    s.reviewGame = ShownGameIndex();
    s.reviewPerson = ShownPersonIndex();
    return s;
}

// Uses currentPlayer as an index without a check; SayTurn and the T key test playerCount before
// they call it.
const PlayerRecord& Current() { return game.players[game.currentPlayer]; }

// Lists dice faces separated by commas. With `only` given, a die counts when its flag is nonzero:
// faces 0, 4, 4 with flags 1, 0, 1 read "one, five". Without it every die is read.
Phrase& Dice(Phrase& p, const int32_t* dice, const uint8_t* only = nullptr) {
    bool first = true;
    for (int die = 0; die < kDice; ++die) {
        if (only && !only[die]) continue;
        if (!first) p.Add(", ");
        p.Add(Face(dice[die]));
        first = false;
    }
    // Still true here means that no die passed the filter, as when everything has been let go.
    if (first) p.Add("none");
    return p;
}

void Cell(Phrase& p, int category, int column) { p.Add(kCategoryNames[category]).Add(", ").Add(kColumnNames[column]); }

// The cell under the card's cursor: what it holds, or what it would score now.
void SayCursorCell() {
    Phrase p;
    const int category = game.cardCursorCategory, column = game.cardCursorColumn;
    Cell(p, category, column);
    const int32_t cell = Current().score[category][column];
    // A filled cell reports its own score even while the dice would offer another; the potential
    // applies to open cells alone.
    if (cell != kEmptyCell) {
        p.Add(": holds ").Number(cell);
    } else if (game.rollsLeft < 3 && !game.gameOver) {
        // Potentials are kept per category, without a column, so moving the cursor sideways over
        // empty cells repeats the same number.
        p.Add(": ").Number(game.potential[category]);
    } else {
        p.Add(": empty");
    }
    Say(p);
}

// Names the roller for a computer player only; a person hears the dice at once.
void SayRoll() {
    Phrase p;
    if (Current().isComputer) p.Name(Current().name).Add(" rolls ");
    Dice(p, game.dice).Add("; ");
    if (game.rollsLeft == 0) {
        p.Add("no rolls left");
    } else {
        // Face counts from 0, hence the minus one: 2 left gives kFaces[1], "two rolls left". Zero
        // was handled above, as it would come out as "blank".
        p.Add(Face(game.rollsLeft - 1)).Add(game.rollsLeft == 1 ? " roll left" : " rolls left");
    }
    Say(p);
}

void SayTurn() {
    // Guards the division by playerCount below as well as the lookup of the current player.
    if (game.playerCount < 1) return;
    Phrase p;
    p.Name(Current().name).Add("'s turn, turn ");
    // turnCount runs over all players together, so it is turned into rounds: with 3 players, count
    // 7 gives (7 - 1) / 3 + 1 = 3. The total is one round for each category of each column in
    // play, so 13 categories in 3 columns make 39.
    p.Number((game.turnCount - 1) / game.playerCount + 1).Add(" of ").Number(kCategories * game.columnCount);
    Say(p, Utterance::Whole);
}

// The result as the board shows it: places (shared by equal totals), names,
// totals and the high scores.
void SayResult() {
    const GameResult& result = game.result;
    Phrase p;
    p.Add("Game over.");
    for (int i = 0; i < result.count && i < kSeats; ++i) {
        // Row i of the result is a rank, not a seat: result.seat leads to the player. Two rows
        // with place 1 are both read as "First".
        p.Add(" ").Add(kPlaces[result.place[i] - 1]).Add(", ").Name(game.players[result.seat[i]].name).Add(", ");
        p.Number(result.total[i]).Add(result.highScore[i] ? ", high score." : ".");
    }
    Say(p, Utterance::Whole);
}

// Speaks the question or notice together with its possible answers. A new kind of box needs its
// own case here, since an unlisted kind stays silent.
void SayBox() {
    Phrase p;
    switch (game.boxKind) {
    case BoxUndo: p.Add("Undo the last scoring? Yes or no"); break;
    case BoxPlayAgain: p.Add("Play again with the same players? Yes or no"); break;
    case BoxQuit: p.Add("Quit the game? Yes or no"); break;
    case BoxClearHighScores: p.Add("Clear the high scores? Yes or no"); break;
    case BoxCantUndo: p.Add("Cannot undo the computer's scoring. OK"); break;
    case BoxSaved: p.Add("Saved. OK"); break;
    case BoxNotSaved: p.Add("The list was not saved. Try again later. OK"); break;
    case BoxGameNotSaved: p.Add("The game cannot be saved. OK"); break;
    case BoxClearStatisticsOf:
        p.Add("Clear the statistics of ");
        // ShownStatistics can return null, so the name is added only when there is an entry.
        if (const PlayerStatistics* s = ShownStatistics()) p.Name(s->name);
        p.Add("? Yes or no");
        break;
    case BoxClearAllStatistics: p.Add("Clear all statistics? Yes or no"); break;
    default: return;
    }
    Say(p, Utterance::Whole);
}

void SayMenuRow() {
    static const char* const kRows[] = {"Menu", "New game", "Undo", "Options", "High scores", "Rules", "About", "Quit"};
    // The row number indexes kRows directly, so RowNone to RowQuit must run in the array's order;
    // anything outside falls back to "Menu".
    const int row = game.menuHover >= RowNone && game.menuHover <= RowQuit ? game.menuHover : RowNone;
    Phrase p;
    p.Add(kRows[row]);
    Say(p);
}

void SayOption(int option) {
    Phrase p;
    p.Add(kOptionLabels[option]).Add(", ").Add(OptionValueWords(option));
    Say(p);
}

// The focused row; after `intro` when the screen has just opened, in one
// phrase, so the row does not cut the screen's name off.
void SayPlayersRow(const char* intro = "") {
    const PlayerRecord& player = game.players[game.cursorRow];
    Phrase p;
    p.Add(intro).Add("Player ").Number(game.cursorRow + 1).Add(": ");
    // Tested before the name, because a seat marked as computer may still hold a typed name.
    if (player.isComputer) {
        p.Add("computer");  // its kept name is not shown either
    } else if (player.name[0]) {
        p.Name(player.name);
    } else {
        p.Add("empty");
    }
    Say(p);
}

// The name shown and its figures, after `intro` when the screen has just opened.
void SayStatistics(const char* intro = "") {
    Phrase p;
    p.Add(intro);
    const PlayerStatistics* s = ShownStatistics();
    // Null stands for an empty list; the intro is still said, so the player learns which screen
    // opened.
    if (!s) {
        Say(p.Add("No games recorded yet"));
        return;
    }
    p.Name(s->name).Add(s->computer ? ", computer: " : ": ").Number(s->games).Add(" games, won ");
    // Adding 0.5 before the cast rounds to the nearest whole number: a mean of 187.6 becomes 188.1
    // and is said as 188.
    p.Number(s->wins).Add(", mean ").Number(static_cast<long>(s->meanTotal + 0.5));
    p.Add(", best ").Number(s->best).Add(", worst ").Number(s->worst);
    // The rate is a fraction, so 0.375 becomes 37.5 + 0.5 and is said as 38 percent.
    p.Add(", bonus ").Number(static_cast<long>(100 * s->upperBonusRate + 0.5)).Add(" percent, ");
    Say(p.Number(s->fiveOfAKinds).Add(" Quintaros"));
}

// The person shown and what their decisions cost.
void SayReview(const char* intro = "") {
    Phrase p;
    p.Add(intro);
    const GameRecord* record = ShownGameRecord();
    const GameReview* review = ShownGameReview();
    if (!record || !review) {
        Say(p.Add("This game cannot be reviewed"));
        return;
    }
    // Checked before the person's index is used below, since without persons there is no entry to
    // read.
    if (review->personCount < 1) {
        Say(p.Add("No person played"));
        return;
    }
    const PersonReview& person = review->persons[ShownPersonIndex()];
    if (person.seat >= 0 && person.seat < kSeats) p.Name(record->seats[person.seat].name);
    // Phrase has no decimals, so the cost is rounded to whole tenths and split: 12.96 gives 130
    // tenths, said as "13.0". Rounding before the split lets the carry reach the whole points.
    const long tenths = static_cast<long>(person.totalCost * 10 + 0.5);
    p.Add(" lost ").Number(tenths / 10).Add(".").Number(tenths % 10).Add(" expected points");
    Say(p);
}

// Reads a newly opened screen as one phrase. Screens whose text is also read on later changes hand
// their opening words to that function and return, so nothing is said twice.
void SayScreen() {
    Phrase p;
    switch (game.screen) {
    case Screen::Options:
        p.Add("Options.");
        for (int i = 0; i < kOptions; ++i) {
            p.Add(" ").Number(i + 1).Add(", ").Add(kOptionLabels[i]).Add(", ").Add(OptionValueWords(i)).Add(".");
        }
        break;
    case Screen::Players: return SayPlayersRow("Players. Type the names; Insert marks a computer player; F2 starts. ");
    case Screen::ScoreBoard:
        p.Add("Score Board.");
        for (int i = 0; i < game.playerCount; ++i) {
            p.Add(" ").Name(game.players[i].name).Add(", ").Number(GrandTotal(game.players[i])).Add(".");
        }
        break;
    case Screen::HighScores:
        p.Add("High scores.");
        // The list ends at the first entry without a name, so unused places are not read.
        for (int i = 0; i < kHighScores && game.highScores[i].name[0]; ++i) {
            p.Add(" ").Number(i + 1).Add(", ").Name(game.highScores[i].name).Add(", ").Number(game.highScores[i].score);
            p.Add(".");
        }
        break;
    case Screen::Rules:
        p.Add("Rules. Up and down move the page; Enter closes. ");
        p.Add(kRulesParagraphs[RulesParagraphAt(game.rulesOffset)].words);
        break;
    case Screen::About: p.Add("About Bolvane"); break;
    case Screen::Statistics: return SayStatistics("Statistics. ");
    case Screen::Review: return SayReview("Review. ");
    // Silent on purpose of the flow: returning here leaves the last phrase as it was.
    case Screen::Title: return;
    case Screen::Board: p.Add("Board"); break;
    }
    Say(p);
}

// Once the page has moved onto another paragraph.
void SayRulesParagraph(int offsetBefore) {
    // Compares paragraphs, not offsets, so small steps stay quiet. With tops 0, 40 and 90, moving
    // from 41 to 60 keeps index 2 and says nothing, while 30 to 45 goes from 1 to 2 and speaks.
    const int now = RulesParagraphAt(game.rulesOffset);
    if (now == RulesParagraphAt(offsetBefore)) return;
    Phrase p;
    Say(p.Add(kRulesParagraphs[now].words));
}

void SayHint() {
    Phrase p;
    // A negative category means the hint is about which dice to keep, not where to score.
    if (game.hintCategory >= 0) {
        p.Add("Hint: score ");
        Cell(p, game.hintCategory, game.hintColumn);
    } else {
        p.Add("Hint: keep ");
        Dice(p, game.dice, game.hintHolds);
    }
    Say(p);
}

// The board: rolls, holds, the cursor, scorings, turns, banners, the end.
void NarrateBoard(const Seen& was) {
    // A new game resets scores, dice and turn at once, so only the first turn is announced and the
    // comparisons below are skipped.
    if (!game.gameOver && was.gameOver) return SayTurn();
    // The result replaces the separate phrases for the last scoring and any turn change.
    if (game.gameOver && !was.gameOver) return SayResult();
    for (int seat = 0; seat < game.playerCount; ++seat) {
        for (int category = 0; category < kCategories; ++category) {
            for (int c = 0; c < kColumns; ++c) {
                const int32_t now = game.players[seat].score[category][c];
                // Speaks a cell that went from empty to filled. A cell emptied again, as by an
                // undo, is passed over.
                if (now == kEmptyCell || was.players[seat].score[category][c] != kEmptyCell) continue;
                Phrase p;
                p.Name(game.players[seat].name).Add(": ");
                Cell(p, category, c);
                Say(p.Add(", ").Number(now));
            }
        }
        for (int c = 0; c < kColumns; ++c) {
            // The bonus is computed for both states, so it is announced once, at the scoring that
            // brings it from zero.
            if (UpperBonus(game.players[seat], c) > 0 && UpperBonus(was.players[seat], c) == 0) {
                Phrase p;
                Say(p.Add("Bonus! ").Name(game.players[seat].name).Add(", ").Add(kColumnNames[c]).Add(", 35"),
                    Utterance::Whole);
            }
        }
    }
    // With a single player currentPlayer does not change, so the turn count has to reveal the new
    // turn.
    if (game.currentPlayer != was.currentPlayer || (game.turnCount != was.turnCount && game.turnCount > 0)) SayTurn();
    // Waits until the dice lie still. The comparison of faces also catches a throw that began and
    // ended between two snapshots, with `rolling` not seen set.
    if (!game.rolling && (was.rolling || std::memcmp(game.dice, was.dice, sizeof game.dice) != 0)) SayRoll();
    // A rise means a banner has just been put up; a falling count is the same banner running out.
    if (game.bannerFrames > was.bannerFrames) Say(Phrase().Add("Quintaro!"), Utterance::Whole);
    // Both states must be at rest, so holds that change along with the start or end of a roll are
    // not reported as choices.
    if (!game.rolling && !was.rolling && std::memcmp(game.held, was.held, sizeof game.held) != 0) {
        int changed = 0, which = 0;
        for (int die = 0; die < kDice; ++die) {
            if (game.held[die] != was.held[die]) {
                ++changed;
                which = die;
            }
        }
        Phrase p;
        // One die changed by a person is named by its position: "Kept: die 2, five". Several at
        // once, or a computer's choice, are read as the whole set now kept. `which` is meaningful
        // only when exactly one die changed.
        if (changed == 1 && !Current().isComputer) {
            p.Add(game.held[which] ? "Kept: die " : "Freed: die ").Number(which + 1).Add(", ");
            p.Add(Face(game.dice[which]));
        } else {
            p.Name(Current().name).Add(" keeps ");
            Dice(p, game.dice, game.held);
        }
        Say(p);
    }
    if (game.cardCursorShown && (!was.cardCursorShown || game.cardCursorCategory != was.cardCursorCategory ||
                                 game.cardCursorColumn != was.cardCursorColumn)) {
        SayCursorCell();
    }
    if (game.hintShown && !was.hintShown) SayHint();
}

// The new screen comes first, then menu, box and the details of the screen. Most detail checks ask
// that the screen was already up before, because SayScreen has just read the whole of a new one.
void NarrateChanges(const Seen& was) {
    if (game.screen != was.screen) SayScreen();
    if (game.menuOpen && (!was.menuOpen || game.menuHover != was.menuHover)) SayMenuRow();
    // Said only when nothing else tells that the menu has gone; a new screen or a box speaks for
    // itself.
    if (!game.menuOpen && was.menuOpen && game.screen == was.screen && !game.boxShown) Say(Phrase().Add("Menu closed"));
    if (game.boxShown && (!was.boxShown || game.boxKind != was.boxKind)) SayBox();
    for (int i = 0; i < kOptions; ++i) {
        if (game.screen == Screen::Options && was.screen == Screen::Options && game.options[i] != was.options[i]) {
            SayOption(i);
        }
    }
    if (game.screen == Screen::Players && was.screen == Screen::Players) {
        const PlayerRecord& now = game.players[game.cursorRow];
        // Uses the present row in the old state too, so the names compared belong to the same
        // player. A move to another row is caught by the first branch below.
        const PlayerRecord& before = was.players[game.cursorRow];
        const size_t length = std::char_traits<char16_t>::length(now.name);
        const size_t lengthBefore = std::char_traits<char16_t>::length(before.name);
        if (game.cursorRow != was.cursorRow || now.isComputer != before.isComputer) {
            SayPlayersRow();
        } else if (length == lengthBefore + 1 && std::memcmp(now.name, before.name, lengthBefore * 2) == 0) {
            // Reached when the name grew by one unit and its old part is unchanged: "AN" to "ANN"
            // compares 2 * 2 = 4 bytes and says "N".
            char16_t letter[2] = {now.name[length - 1], 0};
            Phrase p;
            Say(p.Name(letter));  // the letter just typed
        } else if (length + 1 == lengthBefore) {
            // One unit fewer counts as a deletion, and what remains of the name is read back.
            // Other changes of length are not spoken.
            Phrase p;
            Say(p.Add("Deleted; ").Name(now.name[0] ? now.name : u"empty"));
        }
    }
    if (game.screen == Screen::Rules && was.screen == Screen::Rules && game.rulesOffset != was.rulesOffset) {
        SayRulesParagraph(was.rulesOffset);
    }
    const bool stayed = game.screen == was.screen && !game.boxShown;
    // The count is compared as well as the index: clearing an entry can bring another one to the
    // same position.
    if (stayed && game.screen == Screen::Statistics &&
        (ShownStatisticsIndex() != was.statisticsShown || StatisticsCount() != was.statisticsCount))
        SayStatistics();
    if (stayed && game.screen == Screen::Review &&
        (ShownGameIndex() != was.reviewGame || ShownPersonIndex() != was.reviewPerson))
        SayReview();
    // Changes under an open menu or box are not spoken later either, as the snapshot moves on
    // regardless.
    if (game.screen == Screen::Board && !game.menuOpen && !game.boxShown) NarrateBoard(was);
}

}  // namespace

void ResetNarrator() {
    // Clearing speechRequested makes the next Narrate start speech afresh if the option is on;
    // clearing watching puts the old snapshot out of use.
    watching = speechRequested = screenReaderApplied = false;
    lastPhrase[0] = 0;
}

void Narrate() {
    // The desktop's screen reader switches speaking on by itself, once.
    if (!screenReaderApplied && DesktopScreenReaderOn()) {
        screenReaderApplied = true;
        game.options[SpeakGame] = 1;
    }
    const bool wanted = game.options[SpeakGame] == 1;
    if (wanted != speechRequested) {
        speechRequested = wanted;
        // Keeps this message from being compared with a snapshot from before speech was off. It
        // also leaves "Speech on" to stand alone, without the changed option being read after it.
        watching = false;
        if (!wanted) {
            SpeechStop();
            return;
        }
        SpeechStart();
        Say(Phrase().Add("Speech on"));
    }
    if (!wanted) return;
    // Taken before anything is spoken, while seen still holds the earlier state that
    // NarrateChanges needs.
    const Seen now = Look();
    if (watching) NarrateChanges(seen);
    seen = now;
    watching = true;
}

bool NarratorKey(WPARAM key) {
    // With speech off the key is left to KeyDown, where it acts as an ordinary key.
    if (!speechRequested) return false;
    if (key == VK_F5) {
        // Goes straight to Speak, as the phrase is already the stored one. F5 is taken even when
        // there is nothing to repeat.
        if (lastPhrase[0]) Speak(lastPhrase, Utterance::Interrupting);
        return true;
    }
    const bool board = game.screen == Screen::Board && !game.menuOpen && !game.boxShown;
    if (key == 'T' && board && game.playerCount > 0) {
        const PlayerRecord& player = Current();
        Phrase p;
        p.Name(player.name).Add(": ");
        for (int c = 0; c < kColumns; ++c) {
            // Starts from the column's bonus and adds its cells, so a bonus of 35 and cells worth
            // 150 read 185. NonNegative keeps the empty-cell marker out of the sum.
            int32_t column = UpperBonus(player, c);
            for (int category = 0; category < kCategories; ++category) column += NonNegative(player.score[category][c]);
            p.Add(kColumnNames[c]).Add(" ").Number(column).Add(", ");
        }
        Say(p.Add("grand total ").Number(GrandTotal(player)));
        return true;
    }
    return false;
}

// Points into the narrator's own buffer, which the next Say or reset overwrites; copy the text to
// keep it.
const char* LastPhrase() { return lastPhrase; }
