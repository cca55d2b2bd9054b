#include "screens/review.h"

#include <algorithm>
#include <vector>

#include "game/assets.h"
#include "gfx/blit.h"
#include "gfx/colours.h"
#include "gfx/plot.h"
#include "gfx/text.h"
#include "platform/text.h"
#include "store/history.h"

namespace {

constexpr uint32_t kPaleBlue = 0xFAE9E2;  // the art's zebra: a die not kept

// Filled when a game is shown, read by every frame: the frame allocates nothing.
GameRecord record;
GameReview review;
bool recordRead = false, reviewed = false;
std::vector<int64_t> games;  // the store's ids, newest first; empty for a game given whole
int gameIndex = 0, personIndex = 0;
Screen returnTo = Screen::Board;

const char16_t* const kCellNames[kCategories] = {u"ACES",   u"TWOS",       u"THREES", u"FOURS",  u"FIVES",
                                                 u"SIXES",  u"3 KIND",     u"4 KIND", u"FULL HOUSE",
                                                 u"SM STR", u"LG STR",     u"QUINTARO", u"CHANCE"};
const char16_t* const kMonths[12] = {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                     u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};

void RememberWhereFrom() {
    if (game.screen != Screen::Review) returnTo = game.screen;
    game.screen = Screen::Review;
}

void ReadGame() {
    personIndex = 0;
    recordRead = LoadGameRecord(games[static_cast<size_t>(gameIndex)], record);
    reviewed = recordRead && ReviewGame(record, review);
}

int PersonCount() { return reviewed ? std::min(review.personCount, kSeats) : 0; }

// The day a game ended, in UTC: "17 DEC 2026", worked out from the count of
// days (the usual days-to-civil-date arithmetic), so no time zone or locale
// enters the picture and a golden frame is the same everywhere.
void FormatDay(int64_t seconds, char16_t* out, size_t capacity) {
    const int64_t days = (seconds >= 0 ? seconds : seconds - 86399) / 86400 + 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    WideFormat(out, capacity, u"%d %s %d", day, kMonths[month - 1], year);
}

// Expected points with one decimal; the font has no point, so it is a dot of
// its own between the whole points and the tenths. Ends at the column `right`.
void DrawPoints(double points, int right, int y, uint16_t colour) {
    const int tenths = static_cast<int>(points * 10 + 0.5);
    char16_t whole[kIntegerLength];
    const int n = static_cast<int>(WideInteger(whole, tenths / 10));
    const char16_t tenth[2] = {static_cast<char16_t>(u'0' + tenths % 10), 0};
    const int x = right - 9 * n - 16;
    DrawText(whole, x, y, colour);
    FillRectangle(x + 9 * n + 4, y + 8, 2, 2, colour);
    DrawText(tenth, x + 9 * n + 3, y, colour);
}

// A 13 x 13 die; one not kept is drawn pale.
void DrawSmallDie(int x, int y, int face, bool lit) {
    // Each pip's top-left corner: 2 x 2 pips on a 3-pixel grid inside the edge.
    static constexpr int kPips[7][6][2] = {
        {}, {{6, 6}}, {{3, 3}, {9, 9}}, {{3, 3}, {6, 6}, {9, 9}}, {{3, 3}, {9, 3}, {3, 9}, {9, 9}},
        {{3, 3}, {9, 3}, {6, 6}, {3, 9}, {9, 9}}, {{3, 3}, {9, 3}, {3, 6}, {9, 6}, {3, 9}, {9, 9}}};
    const uint16_t ink = PackColour(backBuffer, lit ? kNavy : kPanelEdge);
    FillRectangle(x + 1, y + 1, 11, 11, PackColour(backBuffer, lit ? kWhite : kPaleBlue));
    DrawOutline(x, y, 12, 12, ink);
    if (face < 1 || face > 6) return;
    for (int i = 0; i < face; ++i) FillRectangle(x + kPips[face][i][0], y + kPips[face][i][1], 2, 2, ink);
}

// One line of a decision: the dice (those kept lit, when the decision was a
// keep) and what was kept or the cell scored. Where the person rolled again
// and the engine names a cell, the engine would have scored at once.
void DrawChoice(const ReviewedDecision& d, bool engine, int y, uint16_t colour) {
    const bool scores = d.scoring || (engine && d.categoryByEngine >= 0);
    const uint8_t kept = engine ? d.keptByEngine : d.keptByPlayer;
    for (int die = 0; die < kDice; ++die) DrawSmallDie(42 + 16 * die, y, d.dice[die], scores || (kept >> die & 1));
    char16_t words[24];
    if (scores) {
        const int category = engine ? d.categoryByEngine : d.categoryByPlayer;
        const int column = engine ? d.columnByEngine : d.columnByPlayer;
        if (category < 0 || category >= kCategories || column < 0 || column >= kColumns) return;
        WideFormat(words, 24, u"%s X%d", kCellNames[category], column + 1);
    } else {
        WideCopy(words, 24, kept ? u"KEEP" : u"ROLL ALL");
    }
    DrawTextNarrow(words, 121, y, colour);
}

// The person's own turn number, counted in the turn log.
int RoundOf(int turn) {
    if (turn < 0 || turn >= record.turnCount) return 0;
    int round = 0;
    for (int i = 0; i <= turn; ++i) round += record.turns[i].seat == record.turns[turn].seat;
    return round;
}

void DrawDecision(const ReviewedDecision& d, int top, uint16_t navy, uint16_t red) {
    char16_t heading[32];
    WideFormat(heading, 32, u"TURN %d ROLL %d", RoundOf(d.turn), static_cast<int>(d.roll));
    DrawTextNarrow(heading, 4, top + 2, navy);
    DrawTextNarrow(u"LOST", 140, top + 2, red);
    DrawPoints(d.cost, 228, top + 2, red);
    DrawChoice(d, false, top + 20, navy);
    DrawChoice(d, true, top + 40, PackColour(backBuffer, kBlue));
}

void DrawGameLine(uint16_t navy) {
    if (!recordRead) {
        DrawTextNarrow(games.empty() ? u"NO GAME RECORDED" : u"CANNOT BE READ", 30, 33, navy);
    } else {
        char16_t day[24];
        FormatDay(record.endedAt, day, 24);
        DrawTextNarrow(day, 30, 33, navy);
    }
    if (ReviewGameCount() > 1) {
        char16_t place[24];
        WideFormat(place, 24, u"%d OF %d", gameIndex + 1, ReviewGameCount());
        DrawTextNarrow(place, 204 - 8 * static_cast<int>(WideLength(place)), 33, navy);
    }
}

}  // namespace

void ShowReview(const GameRecord& given, const GameReview& givenReview) {
    record = given;
    review = givenReview;
    recordRead = reviewed = true;
    games.clear();
    gameIndex = personIndex = 0;
    RememberWhereFrom();
}

void ShowReviewOfGames(std::span<const int64_t> ids) {
    games.assign(ids.begin(), ids.end());
    gameIndex = 0;
    if (games.empty()) {
        recordRead = reviewed = false;
        personIndex = 0;
    } else {
        ReadGame();
    }
    RememberWhereFrom();
}

void OpenReviewOf(const char16_t* name) {
    std::vector<int64_t> ids;
    LoadGamesOf(name, ids);
    ShowReviewOfGames(ids);
}

bool OpenReviewOfLastGame() {
    GameRecord last;
    if (!LoadLastGameRecord(last)) return false;
    GameReview figures;
    const bool ok = ReviewGame(last, figures);
    ShowReview(last, figures);
    reviewed = ok;
    return true;
}

int ShownGameIndex() { return gameIndex; }
int ReviewGameCount() { return games.empty() ? 1 : static_cast<int>(games.size()); }
int ShownPersonIndex() { return personIndex; }
const GameRecord* ShownGameRecord() { return recordRead ? &record : nullptr; }
const GameReview* ShownGameReview() { return reviewed ? &review : nullptr; }

bool ReviewPress(int x, int y) {
    if (Hit(kReviewOk, x, y)) return game.okPressed = true;
    return Hit(kReviewGamePrevious, x, y) || Hit(kReviewGameNext, x, y) || Hit(kReviewPersonPrevious, x, y) ||
           Hit(kReviewPersonNext, x, y);
}

void ReviewRelease(int x, int y) {
    if (Hit(kReviewOk, x, y)) game.screen = returnTo;
    const int persons = PersonCount();
    if (persons > 0 && Hit(kReviewPersonPrevious, x, y)) personIndex = (personIndex + persons - 1) % persons;
    if (persons > 0 && Hit(kReviewPersonNext, x, y)) personIndex = (personIndex + 1) % persons;
    // Newer games to the left, older to the right, stopping at either end.
    if (Hit(kReviewGamePrevious, x, y) && gameIndex > 0) {
        --gameIndex;
        ReadGame();
    }
    if (Hit(kReviewGameNext, x, y) && gameIndex + 1 < static_cast<int>(games.size())) {
        ++gameIndex;
        ReadGame();
    }
}

void DrawReview(const GameState& g) {
    BlitOpaque(backBuffer, 0, 0, 240, 320, assets.reviewImage, 0, 0);
    DrawButton(assets.okButton, g.okPressed, kReviewOk.left, kReviewOk.top);
    const uint16_t navy = PackColour(backBuffer, kNavy);
    const uint16_t red = PackColour(backBuffer, kRed);
    DrawGameLine(navy);
    if (!recordRead) return;
    if (!reviewed) return DrawTextNarrow(u"CANNOT BE REVIEWED", 30, 52, navy);
    if (PersonCount() == 0) return DrawTextNarrow(u"NO PERSON PLAYED", 30, 52, navy);
    const PersonReview& person = review.persons[personIndex];
    if (person.seat >= 0 && person.seat < kSeats) DrawText(record.seats[person.seat].name, 30, 52, PackColour(backBuffer, kBlue));
    if (PersonCount() > 1) {
        char16_t place[16];
        WideFormat(place, 16, u"%d OF %d", personIndex + 1, PersonCount());
        DrawTextNarrow(place, 204 - 8 * static_cast<int>(WideLength(place)), 52, navy);
    }
    DrawPoints(person.totalCost, 228, 71, red);
    const int shownDecisions = std::min(person.costliestCount, kCostliest);
    if (shownDecisions == 0) DrawTextNarrow(u"NO POINTS LOST", 8, 101, navy);
    for (int k = 0; k < shownDecisions; ++k) DrawDecision(person.costliest[k], 99 + 62 * k, navy, red);
}
