// Soak: hundreds of complete games of one to eight computer players, played
// through the real ticks with the animation off, the program quit and started
// again between runs. Every tick must leave GameState sound; every game must end
// with full cards and the high-score table holding the ten best totals, best
// first; every restart must bring back the table, the players and the options.
//
// Most games are played on a one-pixel screen: the frame runs the same steps in
// the same order and only the drawing is clipped away, which is what makes
// hundreds of games affordable (a test below shows a game comes out the same on
// either screen). The first run of each seat count draws the whole picture, on a
// different frame-buffer layout for each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "platform/clock.h"
#include "platform/headless.h"
#include "platform/text.h"
#include "screens/options.h"
#include "shell/program.h"
#include "tests/fuzz_invariants.h"
#include "tests/harness.h"
#include "tests/rules_helpers.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr int kTickLimit = 250000;  // far beyond the longest game of eight

const GXDisplayProperties kWholeScreens[] = {
    {240, 320, 2, 480, 16, kfDirect565},    // portrait
    {240, 320, -640, 2, 16, kfDirect565},   // rotated
    {240, 320, 2, 480, 16, kfDirect555},    // 5-5-5
};
const GXDisplayProperties kOnePixel{1, 1, 2, 2, 16, kfDirect565};

// Games on the one-pixel screen for each seat count, chosen so that every seat
// count takes about the same time; the sanitizer build plays a sixth of them.
int SmallScreenGames(int seats) {
    constexpr int kGames[kSeats + 1] = {0, 54, 36, 26, 21, 17, 16, 13, 12};
    return kSanitized ? std::max(1, kGames[seats] / 6) : kGames[seats];
}

// UI targets.
void TapMenuRow(int row) {
    Tap(20, 310);  // the MENU label opens the menu
    constexpr int kRowY[8] = {0, 197, 212, 227, 242, 257, 273, 290};
    Tap(30, kRowY[row]);
}
constexpr int kMenuNew = 1, kMenuOptions = 3, kMenuQuit = 7;
void TapBoxYes() { Tap(80, 178); }

void SetClock(uint32_t value) { HeadlessAdvanceClock(value - GetTickCount()); }

std::string Fault() { return invariants::Fault(); }

struct Entry {
    std::u16string name;
    int32_t score;
};

std::vector<Entry> Table(const HighScoreEntry (&table)[kHighScores]) {
    std::vector<Entry> entries;
    for (const HighScoreEntry& e : table) entries.push_back({e.name, e.score});
    return entries;
}

// The ten best of the old table and the new totals; a new total goes above an
// equal old one, and a later seat above an earlier one.
std::vector<Entry> ExpectedTable(const std::vector<Entry>& before) {
    std::vector<Entry> all;
    for (int seat = game.playerCount - 1; seat >= 0; --seat)
        all.push_back({game.players[seat].name, rules::CountedTotal(game.players[seat])});
    all.insert(all.end(), before.begin(), before.end());
    std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
    all.resize(kHighScores);
    return all;
}

void ExpectTable(const std::vector<Entry>& expected) {
    for (int i = 0; i < kHighScores; ++i) {
        EXPECT_EQ(std::u16string(game.highScores[i].name), expected[i].name) << "position " << i;
        EXPECT_EQ(game.highScores[i].score, expected[i].score) << "position " << i;
    }
}

// Ticks until the game ends, checking every tick; false when it never ends or
// GameState breaks.
bool PlayToTheEnd(int* ticks) {
    *ticks = 0;
    while (!game.gameOver && *ticks < kTickLimit) {
        Tick();
        ++*ticks;
        const std::string fault = Fault();
        if (!fault.empty()) {
            ADD_FAILURE() << "after tick " << *ticks << ": " << fault;
            return false;
        }
    }
    EXPECT_TRUE(game.gameOver) << "the game did not end in " << kTickLimit << " ticks";
    return game.gameOver;
}

// Plays the game that has just started and checks how it ended.
bool PlayAndCheckGame(int seats) {
    const std::vector<Entry> before = Table(game.highScores);
    int ticks = 0;
    if (!PlayToTheEnd(&ticks)) return false;
    EXPECT_EQ(game.playerCount, seats);
    EXPECT_EQ(game.turnCount, kCategories * kColumns * seats);
    for (int seat = 0; seat < seats; ++seat) {
        EXPECT_EQ(invariants::FilledCells(game.players[seat]), kCategories * kColumns) << "seat " << seat;
        EXPECT_TRUE(game.players[seat].isComputer);
    }
    ExpectTable(ExpectedTable(before));
    // Entered once: the finished board changes nothing more.
    const std::vector<Entry> after = Table(game.highScores);
    Tick(30);
    for (int i = 0; i < kHighScores; ++i) EXPECT_EQ(game.highScores[i].score, after[i].score);
    return !::testing::Test::HasFailure();
}

struct Saved {
    std::vector<Entry> table;
    std::u16string names[kSeats];
    uint8_t computers[kSeats];
    uint8_t options[4];
};

Saved Remember() {
    Saved saved{Table(game.highScores), {}, {}, {}};
    for (int seat = 0; seat < kSeats; ++seat) {
        saved.names[seat] = game.players[seat].name;
        saved.computers[seat] = game.players[seat].isComputer;
    }
    std::memcpy(saved.options, game.options, 4);
    return saved;
}

// Quit by the menu: Yes saves the players and the window closes; the loop then
// ends the way the real one does.
void QuitByTheMenu() {
    TapMenuRow(kMenuQuit);
    ASSERT_TRUE(game.boxShown);
    TapBoxYes();
    Message message;
    bool ended = false;
    for (int i = 0; i < 10 && !ended; ++i) {
        if (!GetMessage(&message))
            ended = true;
        else
            DispatchMessage(&message);
    }
    ASSERT_TRUE(ended) << "Quit did not end the program";
    StopProgram();
}

void StartOn(const GXDisplayProperties& display) {
    HeadlessOptions options;
    options.display = display;
    StartProgram(options);
    Tap(120, 160);  // past the title picture
}

class Soak : public ::testing::TestWithParam<int> {};

TEST_P(Soak, GamesEndWithFullCardsAndTheBestTotalsKept) {
    const int seats = GetParam();
    SetClock(7919u * static_cast<uint32_t>(seats));

    // First run, on a whole screen: the first start opens the Players screen,
    // where the computers are seated; then the roll animation goes off.
    StartOn(kWholeScreens[seats % 3]);
    ASSERT_EQ(game.screen, Screen::Players);
    for (int row = 0; row < seats; ++row) Tap(228, 63 + 14 * row);
    Tap(210, 292);
    ASSERT_NE(game.screen, Screen::Players);
    ASSERT_EQ(game.playerCount, seats);
    TapMenuRow(kMenuOptions);
    ASSERT_EQ(game.screen, Screen::Options);
    Tap(Centre(OptionLine(ShowAnimation)).x, Centre(OptionLine(ShowAnimation)).y);
    Tap(Centre(kOptionsOk).x, Centre(kOptionsOk).y);
    ASSERT_EQ(game.options[ShowAnimation], 0);
    ASSERT_TRUE(PlayAndCheckGame(seats));
    Saved saved = Remember();
    QuitByTheMenu();

    // Then the rest on the one-pixel screen, in one run: Play Again with the
    // same players after every game.
    StartOn(kOnePixel);
    const Saved loaded = Remember();
    for (int i = 0; i < kHighScores; ++i) {
        EXPECT_EQ(loaded.table[i].name, saved.table[i].name);
        EXPECT_EQ(loaded.table[i].score, saved.table[i].score);
    }
    for (int seat = 0; seat < kSeats; ++seat) {
        EXPECT_EQ(loaded.names[seat], saved.names[seat]) << "seat " << seat;
        EXPECT_EQ(loaded.computers[seat], saved.computers[seat]) << "seat " << seat;
    }
    EXPECT_EQ(std::memcmp(loaded.options, saved.options, 4), 0);
    ASSERT_EQ(game.playerCount, seats);

    const int games = SmallScreenGames(seats);
    for (int g = 0; g < games; ++g) {
        SCOPED_TRACE("game " + std::to_string(g + 2));
        TapMenuRow(kMenuNew);
        ASSERT_TRUE(game.boxShown);
        ASSERT_EQ(game.boxKind, BoxPlayAgain);
        TapBoxYes();
        ASSERT_FALSE(game.gameOver);
        // The other options in every combination: dice held by default changes
        // how the computer's rolls go.
        game.options[HoldOn] = g % 2;
        game.options[ShowTurns] = g / 2 % 2;
        game.options[PlaySound] = g / 4 % 2;
        ASSERT_TRUE(PlayAndCheckGame(seats));
    }
    saved = Remember();
    QuitByTheMenu();
    StartOn(kOnePixel);
    for (int i = 0; i < kHighScores; ++i) EXPECT_EQ(game.highScores[i].score, saved.table[i].score);
    StopProgram();
}

INSTANTIATE_TEST_SUITE_P(Seats, Soak, ::testing::Range(1, kSeats + 1));

// Plays one game of three computer players from a fixed clock and returns
// every card and the number of ticks it took.
std::vector<int32_t> PlayFixedGame(const GXDisplayProperties& display) {
    HeadlessOptions options;
    options.display = display;
    StartProgram(options);
    for (int seat = 0; seat < 3; ++seat) {
        WideCopy(game.players[seat].name, kNameLength, u"CPU");
        game.players[seat].isComputer = 1;
    }
    game.playerCount = 3;
    game.screen = Screen::Board;
    game.options[ShowAnimation] = 0;
    SetClock(4242);
    NewGame(true);
    int ticks = 0;
    PlayToTheEnd(&ticks);
    std::vector<int32_t> result{ticks};
    for (int seat = 0; seat < 3; ++seat) {
        for (const auto& row : game.players[seat].score) result.insert(result.end(), std::begin(row), std::end(row));
    }
    StopProgram();
    return result;
}

TEST(SoakScreen, AGameComesOutTheSameOnTheOnePixelScreen) {
    const std::vector<int32_t> whole = PlayFixedGame(kWholeScreens[0]);
    const std::vector<int32_t> small = PlayFixedGame(kOnePixel);
    ASSERT_GT(whole[0], 1000);
    EXPECT_EQ(whole, small);
}

}  // namespace
