// bolvane_screens: runs the real program headless and writes every screen and
// overlay as a PNG, the frame exactly as presented, and a second copy with the
// stylus hit boxes outlined in green, taken from the screens' own headers, so
// art and hit boxes can be checked against each other by eye.
//
//   bolvane_screens FOLDER
#include <sys/stat.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "harness/harness.h"
#include "harness/sample_history.h"
#include "platform/clock.h"
#include "platform/text.h"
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

namespace {

constexpr uint16_t kOutline = 0x07E0;  // green, 5-6-5

std::string folder;
// Counts pairs: a picture and its outlined copy add one together.
int written = 0;
std::set<Screen> shot;  // the screens some picture has shown

// The right and bottom edges belong to the rectangle, so a box from 10 to 20 is drawn 11 pixels
// wide. Pixels off the 240 by 320 screen are dropped, so a hit box may reach past the edge without
// writing outside the frame.
void Outline(std::vector<uint16_t>& frame, const HitRect& r) {
    auto plot = [&](int x, int y) {
        if (x >= 0 && x < 240 && y >= 0 && y < 320) frame[static_cast<size_t>(y) * 240 + x] = kOutline;
    };
    for (int x = r.left; x <= r.right; ++x) plot(x, r.top), plot(x, r.bottom);
    for (int y = r.top; y <= r.bottom; ++y) plot(r.left, y), plot(r.right, y);
}

// Ticks once more so the frame shows the state just set, then writes it twice.
void Shoot(const std::string& name, const std::vector<HitRect>& controls) {
    harness::Tick();
    // Noted after the tick, since the tick itself may change the screen; the last loop of main
    // reads this set.
    shot.insert(game.screen);
    const std::string path = folder + "/" + name + ".png";
    std::vector<uint16_t> frame = HeadlessFrame();
    if (!HeadlessSaveFrame(path.c_str())) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return;
    }
    // The plain picture is already written, so the outlines go only on this copy.
    for (const HitRect& r : controls) Outline(frame, r);
    SavePng565((folder + "/" + name + "-hits.png").c_str(), frame.data(), 240, 320);
    ++written;
}

// Starts a scene over, so nothing carries across from the one before. The clock is set to the same
// value each time because the dice follow from it.
void Fresh() {
    harness::StartProgram();
    harness::SetClock(12345);
}

// Seats people first and computers after them: (1, 1) names seat 0 PLAYER 1 and makes seat 1 a
// computer. NewGame(false) brings up the players screen, and the tap on its OK button starts play
// as a person would. The two counts together must not pass kSeats.
void SeatPlayers(int people, int computers) {
    NewGame(false);
    int seat = 0;
    for (; seat < people; ++seat) WideFormat(game.players[seat].name, kNameLength, u"PLAYER %d", seat + 1);
    for (; seat < people + computers; ++seat) game.players[seat].isComputer = 1;
    harness::Tap(Centre(kPlayersOk).x, Centre(kPlayersOk).y);
}

std::vector<HitRect> BoardControls() {
    std::vector<HitRect> controls = {kRollButton, kScoreBoardButton, kMenuLabel, kNamePlate};
    for (int die = 0; die < kDice; ++die) controls.push_back(DieBox(die));
    for (int column = 0; column < kColumns; ++column)
        for (int category = 0; category < kCategories; ++category) controls.push_back(CardCell(category, column));
    return controls;
}

std::vector<HitRect> MenuControls() {
    std::vector<HitRect> controls;
    // Counts through the rows by value, so RowNew to RowQuit must stay consecutive.
    for (int row = RowNew; row <= RowQuit; ++row) controls.push_back(MenuRowBand(row));
    return controls;
}

void Box(const std::string& name, int kind) {
    Fresh();
    SeatPlayers(2, 0);
    OpenBox(kind);
    // These two kinds have a single OK button, the others Yes and No. A new kind with only OK has
    // to be added here, or its copy gets the wrong outlines.
    const bool note = kind == BoxCantUndo || kind == BoxSaved;
    Shoot(name, note ? std::vector<HitRect>{kBoxOk} : std::vector<HitRect>{kBoxYes, kBoxNo});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bolvane_screens FOLDER\n");
        return 2;
    }
    folder = argv[1];
    mkdir(folder.c_str(), 0755);

    Fresh();
    Shoot("title", {});
    Fresh();
    game.screen = Screen::About;
    Shoot("about", {kAboutOk});

    Fresh();
    game.screen = Screen::Board;
    Shoot("board-game-over", BoardControls());
    SeatPlayers(2, 0);
    Shoot("board-first-turn", BoardControls());
    harness::Tap(Centre(kRollButton).x, Centre(kRollButton).y);
    harness::Tick(30);
    harness::Tap(Centre(DieBox(1)).x, Centre(DieBox(1)).y);
    // Pressed and not released, so the picture catches the button held down; the release follows
    // after the shot, in the corner of the screen.
    harness::Press(Centre(kRollButton).x, Centre(kRollButton).y);
    Shoot("board-rolled-one-held", BoardControls());
    harness::Release(0, 0);
    harness::Tap(Centre(kMenuLabel).x, Centre(kMenuLabel).y);
    harness::Press(Centre(MenuRowBand(RowRules)).x, Centre(MenuRowBand(RowRules)).y);
    Shoot("menu", MenuControls());

    Fresh();
    SeatPlayers(1, 1);
    harness::Tap(Centre(kRollButton).x, Centre(kRollButton).y);
    harness::Tick(30);
    // Chance takes any dice, so this tap scores whatever the roll gave and passes the turn to the
    // computer.
    harness::Tap(Centre(CardCell(Chance, 0)).x, Centre(CardCell(Chance, 0)).y);
    harness::Tick(400);  // the computer plays its turn and its cell blinks
    Shoot("board-computer-scored", BoardControls());
    // Fills both cards directly instead of playing on: each cell of seat 0 gets 2 and each of seat
    // 1 gets 3, so no cell is left empty and the two cards differ.
    for (int seat = 0; seat < 2; ++seat)
        for (auto& row : game.players[seat].score)
            for (int32_t& cell : row) cell = 2 + seat;
    harness::Tick();  // the game ends: its result over the board
    Shoot("board-result", {kResultPanel, kScoreBoardButton, kMenuLabel});

    Box("box-undo", BoxUndo);
    Box("box-play-again", BoxPlayAgain);
    Box("box-quit", BoxQuit);
    Box("box-clear-high-scores", BoxClearHighScores);
    Box("box-cant-undo", BoxCantUndo);

    Fresh();
    NewGame(false);
    WideCopy(game.players[0].name, kNameLength, u"ANNA");
    game.players[2].isComputer = 1;
    harness::Press(Centre(KeyboardKey(3, 1)).x, Centre(KeyboardKey(3, 1)).y);
    std::vector<HitRect> players = {kPlayersOk, kSlotDown, kSlotUp, kLoad, kSave};
    for (int seat = 0; seat < kSeats; ++seat) players.push_back(ComputerBox(seat)), players.push_back(NameLine(seat));
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 11; ++column) players.push_back(KeyboardKey(column, row));
    Shoot("players", players);
    harness::Release(0, 0);
    OpenBox(BoxSaved);
    Shoot("box-saved", {kBoxOk});

    Fresh();
    game.screen = Screen::Options;
    std::vector<HitRect> options = {kOptionsOk};
    for (int option = 0; option < kOptions; ++option) options.push_back(OptionLine(option));
    Shoot("options", options);

    Fresh();
    SeatPlayers(0, kSeats);
    // With no person seated the game plays itself, so ticks alone put scores on the cards.
    harness::Tick(3000);
    game.screen = Screen::ScoreBoard;
    Shoot("score-board", {kScoreBoardOk});

    Fresh();
    game.screen = Screen::Rules;
    harness::Press(Centre(kRulesScrollOn).x, Centre(kRulesScrollOn).y);
    // The button stays pressed through these ticks, so the picture shows the text already
    // scrolled.
    harness::Tick(20);
    Shoot("rules", {kRulesOk, kRulesScrollBack, kRulesScrollOn});
    harness::Release(0, 0);

    Fresh();
    game.screen = Screen::HighScores;
    Shoot("high-scores", {kHighScoresOk, kHighScoresClear, kHighScoresStats});

    // The history's screens with a small fixed history of their own.
    Fresh();
    game.screen = Screen::HighScores;
    ShowStatistics(harness::SampleStatistics());
    Shoot("statistics", {kStatisticsPrevious, kStatisticsNext, kStatisticsClear, kStatisticsAll, kStatisticsGames,
                         kStatisticsOk});
    OpenBox(BoxClearStatisticsOf);
    SetBoxName(u"ANNA");
    Shoot("box-clear-statistics", {kBoxYes, kBoxNo});
    // Takes the box down without answering it, so that the review is not covered.
    game.boxShown = false;
    ShowReview(harness::SampleGameRecord(), harness::SampleGameReview());
    Shoot("review", {kReviewGamePrevious, kReviewGameNext, kReviewPersonPrevious, kReviewPersonNext, kReviewOk});

    Fresh();
    game.screen = Screen::Board;
    // Set directly, so the banner shows without a Quintaro being rolled.
    game.bannerFrames = 20;
    Shoot("quintaro-banner", {});

    // Every screen of the table of screens, as it first comes up, where the
    // pictures above have not shown it yet.
    for (const ScreenRow& row : ScreenRows()) {
        // A screen added to the table gets its picture here without a change to this program. With
        // no controls passed, its two copies are alike.
        if (shot.count(row.screen)) continue;
        Fresh();
        game.screen = row.screen;
        Shoot(row.name, {});
    }

    harness::StopProgram();
    std::printf("%d screens written to %s\n", written, folder.c_str());
    return 0;
}
