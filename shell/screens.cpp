#include "shell/screens.h"

#include <iterator>

#include "game/game_state.h"
#include "game/hint.h"
#include "gfx/frame.h"
#include "screens/board.h"
#include "screens/box.h"
#include "screens/high_scores.h"
#include "screens/menu.h"
#include "screens/options.h"
#include "screens/players.h"
#include "screens/review.h"
#include "screens/rules.h"
#include "screens/score_board.h"
#include "screens/statistics.h"
#include "screens/title.h"
#include "shell/keyboard.h"

// The three orders of the screen stack, side by side: press, release, frame.
// One full screen is up at a time (game.screen, Board when none is), and its
// row of kScreens says everything that makes it; the box and the menu are the
// overlay slot above it. The box stands only over the board, the Players
// screen or the Statistics screen, the menu only over the bare board, so the frame may draw the box
// last whatever is up.

namespace {

// Rules takes every press: its scroll bands cover most of the screen.
bool RulesTakesPress(int x, int y) {
    RulesPress(x, y);
    return true;
}

// On the board, the open menu, then the MENU label, then the board's own taps.
void BoardScreenRelease(int x, int y) {
    if (game.menuOpen)
        MenuRelease(x, y);
    else if (OnMenuLabel(x, y))
        OpenMenu();
    else
        BoardRelease(x, y);
}

void UpdateRules(FrameView&) { ScrollRules(); }
void UpdatePlayersScreen(FrameView& view) { view.cursorLit = UpdatePlayers(); }

void DrawTitleScreen(const GameState& g, const FrameView&) { DrawTitle(g); }
void DrawPlayersScreen(const GameState& g, const FrameView& view) { DrawPlayers(g, view.cursorLit); }
void DrawOptionsScreen(const GameState& g, const FrameView&) { DrawOptions(g); }
void DrawScoreBoardScreen(const GameState& g, const FrameView&) { DrawScoreBoard(g); }
void DrawRulesScreen(const GameState& g, const FrameView&) { DrawRules(g); }
void DrawHighScoresPanel(const GameState& g, const FrameView&) { DrawHighScores(g); }
void DrawStatisticsScreen(const GameState& g, const FrameView&) { DrawStatistics(g); }
void DrawReviewScreen(const GameState& g, const FrameView&) { DrawReview(g); }

// In the order of the Screen names.
constexpr ScreenRow kScreens[] = {
    // screen               name           board  press             release             key            update               draw
    {Screen::Board,      "board",       true,  nullptr,          BoardScreenRelease, BoardKey,      nullptr,             nullptr},
    {Screen::Title,      "title",       false, nullptr,          TitleRelease,       TitleKey,      nullptr,             DrawTitleScreen},
    {Screen::About,      "about",       false, TitlePress,       TitleRelease,       AboutKey,      nullptr,             DrawTitleScreen},
    {Screen::Players,    "players",     false, PlayersPress,     PlayersRelease,     PlayersKey,    UpdatePlayersScreen, DrawPlayersScreen},
    {Screen::Options,    "options",     false, OptionsPress,     OptionsRelease,     OptionsKey,    nullptr,             DrawOptionsScreen},
    {Screen::ScoreBoard, "score-board", false, ScoreBoardPress,  ScoreBoardRelease,  ScoreBoardKey, nullptr,             DrawScoreBoardScreen},
    {Screen::Rules,      "rules",       true,  RulesTakesPress,  RulesRelease,       RulesKey,      UpdateRules,         DrawRulesScreen},
    {Screen::HighScores, "high-scores", true,  HighScoresPress,  HighScoresRelease,  HighScoresKey, nullptr,             DrawHighScoresPanel},
    {Screen::Statistics, "statistics",  false, StatisticsPress,  StatisticsRelease,  StatisticsKey, nullptr,             DrawStatisticsScreen},
    {Screen::Review,     "review",      false, ReviewPress,      ReviewRelease,      ReviewKey,     nullptr,             DrawReviewScreen},
};

// The order is checked by the compiler; that every row has a release and keys
// is left to the routing tests (a function's address is not a constant in every
// build: the sanitizers' builds refuse it).
constexpr bool RowsInOrder() {
    for (size_t i = 0; i < std::size(kScreens); ++i)
        if (static_cast<size_t>(kScreens[i].screen) != i) return false;
    return true;
}
static_assert(RowsInOrder(), "one row per screen, in the order of the Screen names");

}  // namespace

const ScreenRow& ScreenRowOf(Screen screen) { return kScreens[static_cast<size_t>(screen)]; }

std::span<const ScreenRow> ScreenRows() { return kScreens; }

// Press: the box takes everything; the open menu follows the point and lets the
// press pass on. A press only sets pressed looks or the Rules scroll; a screen
// whose buttons it misses passes it on to the board's Roll and SB looks.
// Deliberate: this holds under the covering screens too, where those looks are
// never drawn and the release clears them, so nothing shows.
void StylusPress(int x, int y) {
    if (game.boxShown) {
        BoxPress(x, y);
        return;
    }
    if (game.menuOpen) MenuHover(x, y);
    const ScreenRow& row = ScreenRowOf(game.screen);
    if (row.press && row.press(x, y)) return;
    BoardPress(x, y);
}

// Release: every action happens here, after every pressed look and a shown
// hint are cleared. The box takes it first, then the screen that is up.
void StylusRelease(int x, int y) {
    game.okPressed = game.yesPressed = game.noPressed = game.clearPressed = game.backPressed = false;
    game.statsPressed = game.allPressed = game.gamesPressed = false;
    game.rollPressed = game.scoreBoardPressed = false;
    game.pressedKeyColumn = game.pressedKeyRow = -1;
    ClearHint();
    if (game.boxShown) {
        BoxRelease(x, y);
        return;
    }
    ScreenRowOf(game.screen).release(x, y);
}

// Drag: it only ever moves the menu highlight.
void StylusDrag(WPARAM keys, int x, int y) {
    if (keys == MK_LBUTTON && game.menuOpen) MenuHover(x, y);
}

// The update pass: every change a frame makes, in the frame's order. The board
// runs under the screens that stand over it; the banner counts down under every
// screen, seen wherever the board is composed (over the High Scores panel too).
FrameView UpdateFrame() {
    FrameView view{};
    const ScreenRow& row = ScreenRowOf(game.screen);
    if (row.boardUnder) UpdateBoard(view.board);
    UpdateQuintaroBanner(view.banner);
    if (row.update) row.update(view);
    view.bareBox = UpdateBox();
    return view;
}

namespace {

// The two blinks (the computer's mark, the Players cursor) step 0 .. 41 a
// tick, lit above 20; the frame shows the step before its pass's. The tick,
// from now, at which the picture turns from the last frame's.
int TicksUntilBlinkTurns(int32_t step) {
    const auto lit = [](int32_t s) { return s > 20; };
    const auto next = [](int32_t s) { return s > 40 ? 0 : s + 1; };
    const bool shown = lit(step == 0 ? 41 : step - 1);
    for (int ticks = 1; ticks <= 42; ++ticks, step = next(step))
        if (lit(step) != shown) return ticks;
    return 1;
}

}  // namespace

int Sooner(int a, int b) { return a == 0 || (b != 0 && b < a) ? b : a; }

int TicksUntilFrameChanges() {
    const ScreenRow& row = ScreenRowOf(game.screen);
    int ticks = 0;
    if (row.boardUnder) {
        // Each of these moves the game every frame.
        if (game.rolling || game.gameOver) return 1;
        if (game.highlightCategory != -1 && game.highlightColumn != -1)
            ticks = Sooner(ticks, TicksUntilBlinkTurns(game.highlightBlink));
        // The countdown steps while the board runs; the computer acts in the
        // frame after it reaches 0, unless the box stands over the board. Its
        // reaching 0 is kept exact even then, and between turns.
        const bool acts = game.cpuTurn && !game.boxShown;
        if (game.cpuDelay >= 1)
            ticks = Sooner(ticks, acts ? game.cpuDelay + 1 : game.cpuDelay);
        else if (acts)
            return 1;
    }
    if (game.bannerFrames > 0) return 1;
    switch (game.screen) {
    case Screen::Players:
        return Sooner(ticks, TicksUntilBlinkTurns(game.cursorBlink));
    case Screen::Rules:
        return ticks;  // a scroll moves the offset, a change in itself; at an end it stops
    default:
        return row.update ? 1 : ticks;
    }
}

// The picture: later items cover earlier ones. A screen over the board is drawn
// with it, under the banner; a full screen covers every pixel, the banner's
// too, so backBuffer is never cleared first. It changes nothing.
void DrawFrame(const GameState& g, const FrameView& view) {
    const ScreenRow& row = ScreenRowOf(g.screen);
    if (row.boardUnder) {
        DrawBoard(g, view.board);
        if (g.menuOpen) DrawMenu(g);
        if (row.draw) row.draw(g, view);
    }
    DrawQuintaroBanner(view.banner);
    if (!row.boardUnder && row.draw) row.draw(g, view);
    if (g.boxShown) DrawBox(g, view.bareBox);
}

void RunFrame() {
    const FrameView view = UpdateFrame();
    DrawFrame(game, view);
    PresentFrame();
}
