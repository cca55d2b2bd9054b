/*
 * Composes one frame of the board in backBuffer and moves the game on in the same pass. DrawBoard
 * starts from the bare board picture, lays the labels, card and name over it, then runs the roll
 * animation and the computer's turn before drawing the dice column, so that column shows the state
 * those steps leave. Game Over, the menu and the high scores come last because they lie on top.
 * Counters and positions kept in game carry the animations from frame to frame, so each call
 * counts as one tick and an extra call would speed them up.
 */
#include "game/board.h"

#include "game/game_state.h"
#include "game/scoring.h"
#include "game/turn.h"
#include "gfx/blit.h"
#include "gfx/colours.h"
#include "gfx/display.h"
#include "gfx/text.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "screens/high_scores.h"
#include "screens/menu.h"

namespace {

constexpr int kCellX = 69;       // column c's numbers at x 69 + 35c
constexpr int kColumnStep = 35;
// Row y of each category's number, Aces to Chance.
constexpr int kCategoryY[kCategories] = {47, 61, 75, 89, 103, 117, 159, 173, 187, 201, 215, 229, 243};
constexpr int kBonusY = 131;
constexpr int kUpperTotalY = 145;
constexpr int kLowerTotalY = 257;
constexpr int kSubTotalY = 271;
constexpr int kGrandTotalY = 285;

constexpr int kDiceX = 192;
constexpr int kHoldMarkerX = 182;
constexpr int kTumbleY[kDice] = {33, 78, 123, 168, 211};

void DrawNumber(int32_t value, int x, int y, uint16_t colour) {
    DrawInteger(value, x, y, colour);
}

void DrawLabels() {
    const uint16_t white = PackColour(backBuffer, kWhite);
    if (game.options[ShowTurns] == 1) {
        WideFormat(game.textBuffer, 260, u" TURNS:%d", game.turnCount);
        DrawTextNarrow(game.textBuffer, 125, 305, white);
    }
    // The number is the roll already made: with 2 rolls left the label reads ROLL 1, with 0 left
    // ROLL 3. Before the first roll there is no number.
    if (game.rollsLeft == kRollsPerTurn)
        WideFormat(game.textBuffer, 260, u" ROLL");
    else
        WideFormat(game.textBuffer, 260, u"ROLL %d", kRollsPerTurn - game.rollsLeft);
    int labelX = 180;
    if (game.rollPressed) {
        BlitKeyed(backBuffer, 179, 270, 59, 32, game.rollPressedImage, game.keyColour, 0, 0);
        labelX = 182;  // the label sinks with the button
    }
    DrawTextNarrow(game.textBuffer, labelX, 280, white);
    if (game.scoreBoardPressed) BlitKeyed(backBuffer, 219, 305, 18, 13, game.sbPressedImage, game.keyColour, 0, 0);
}

// The numbers of the current player's card, in the order the column pass made them.
void DrawCard() {
    const uint16_t red = PackColour(backBuffer, kRed);
    const uint16_t navy = PackColour(backBuffer, kNavy);
    constexpr int kOrder[kCategories] = {Quintaro, Aces, Twos, Threes, Fours, Fives, Sixes,
                                         ThreeOfAKind, FourOfAKind, FullHouse, SmallStraight, LargeStraight, Chance};
    for (int c = 0; c < kColumns; ++c) {
        const CardColumnView& column = cardView.columns[c];
        const int x = kCellX + kColumnStep * c;
        // Navy marks a written cell and red one still open. The bonus and upper total follow
        // Sixes, so each column's upper part is finished before its lower categories, apart from
        // Quintaro, which goes first.
        for (int category : kOrder) {
            DrawNumber(column.cell[category], x, kCategoryY[category], column.written[category] ? navy : red);
            if (category == Sixes) {
                DrawNumber(column.upperBonus, x, kBonusY, navy);
                DrawNumber(column.upperTotal, x, kUpperTotalY, navy);
            }
        }
        DrawNumber(column.lowerTotal, x, kLowerTotalY, navy);
        DrawNumber(column.subTotal, x, kSubTotalY, navy);
    }
    DrawNumber(cardView.grandTotal, kCellX, kGrandTotalY, PackColour(backBuffer, kDarkGreen));
}

// The white frame around the cell a computer player has just scored, shown in
// the second half of each 42-frame cycle.
void DrawHighlight() {
    if (game.highlightCategory == -1 || game.highlightColumn == -1) return;
    // highlightBlink runs from 0 to 41 and wraps: hidden for 0 to 20, drawn for 21 to 41, which is
    // 21 frames each.
    if (game.highlightBlink > 20) {
        const int category = game.highlightCategory;  // 1 = Aces .. 13 = Chance
        // highlightCategory counts from 1, unlike the Category enum. The frame's top sits one
        // pixel above the number: category 8 gives 60 + 112 = 172 for the number at 173. Upper
        // categories start 28 pixels higher because the bonus and total rows lie between the two
        // parts.
        int y = 60 + 14 * category;
        int height = 14;
        if (category <= 6) {
            y = 32 + 14 * category;
        } else if (category == 7) {
            y = 159;
            height = 13;
        }
        DrawOutline(71 + kColumnStep * game.highlightColumn, y, 35, height, PackColour(backBuffer, kWhite));
    }
    game.highlightBlink = game.highlightBlink <= 40 ? game.highlightBlink + 1 : 0;
}

// Draws just the dice being thrown; held dice stay at rest in DrawDiceColumn. tumbleFrame counts
// from 1, so the image index is one less.
void DrawTumblingDice() {
    if (game.options[ShowAnimation] != 1) return;
    for (int i = 0; i < kDice; ++i)
        if (!game.held[i])
            BlitKeyed(backBuffer, game.rollX, kTumbleY[i], 50, 60, game.tumbleImages[game.tumbleFrame - 1],
                      game.keyColour, 0, 0);
}

void DrawDiceColumn() {
    const uint16_t key = game.keyColour;
    if (game.rollsLeft == kRollsPerTurn && !game.gameOver) {
        // Reached on every frame that finds all rolls left, not once a turn, so it has to bear
        // repeated calls.
        ArmComputerTurn();
        // Between turns the dice give way to the turn button: Next Player once
        // someone has played, Roll'em Dice for the first turn or a lone player.
        if (game.playerCount != 1 && game.turnCount != 0)
            BlitKeyed(backBuffer, kDiceX, 54, 29, 199, game.turnButtonImage, key, 23, 0);
        else
            BlitKeyed(backBuffer, 198, 44, 22, 199, game.turnButtonImage, key, 0, 0);
        BlitKeyed(backBuffer, 201, 250, 9, 15, game.arrowImage, key, 0, 0);
        return;
    }
    // The mark of a computer player's cell lasts until the next roll starts.
    game.highlightCategory = game.highlightColumn = -1;
    for (int i = 0; i < kDice; ++i) {
        const int y = 42 + 45 * i;
        // While the dice roll, only held ones show a resting face. The range test keeps the -1
        // that NewGame puts in each die from indexing dieFaces.
        if ((game.held[i] || !game.rolling) && game.dice[i] >= 0 && game.dice[i] < 6)
            BlitKeyed(backBuffer, kDiceX, y, 36, 41, game.dieFaces[game.dice[i]], key, 0, 0);
        if (game.held[i]) BlitKeyed(backBuffer, kHoldMarkerX, y + 4, 7, 35, game.holdMarker, key, 0, 0);
    }
}

// Before and after a game two dice fly across the board and Game Over shakes.
void DrawGameOver() {
    const uint16_t key = game.keyColour;
    Surface* flying = game.tumbleImages[game.tumbleFrame - 1];
    if (game.options[ShowAnimation] == 1) {
        // The right-moving die steps from -50 to 310 and restarts after 36 frames; the left-moving
        // one goes from 400 to -60 and restarts after 46. The unequal cycles keep their crossings
        // from repeating at one spot.
        game.overDieRightX += 10;
        BlitKeyed(backBuffer, game.overDieRightX, 33, 50, 60, flying, key, 0, 0);
        if (game.overDieRightX > 300) game.overDieRightX = -50;
        game.overDieLeftX -= 10;
        BlitKeyed(backBuffer, game.overDieLeftX, 87, 50, 60, flying, key, 0, 0);
        if (game.overDieLeftX < -50) game.overDieLeftX = 400;
    }
    // Separate declarations fix the order of the random draws; C++ leaves the order of calls
    // inside one argument list open.
    const int32_t r1 = Random(), r2 = Random(), r3 = Random(), r4 = Random();
    BlitKeyed(backBuffer, 45 + r2 % 6, 132 + r1 % 6, 138, 28, game.gameOverImages[0], key, 0, 0);
    BlitKeyed(backBuffer, 50 + r4 % 6, 132 + r3 % 6, 138, 28, game.gameOverImages[1], key, 0, 0);
    AdvanceTumbleFrame();
}

}  // namespace

void DrawBoard() {
    CopyBuffer(backBuffer, boardBuffer);  // the bare board
    DrawLabels();
    // Has to come before DrawCard, which takes its numbers from cardView and computes none itself.
    EvaluateScoreCard(-1);
    DrawCard();
    DrawHighlight();
    DrawText(game.players[game.currentPlayer].name, 10, 30, PackColour(backBuffer, kBlue));
    if (game.rolling) {
        MoveTumblingDice();
        DrawTumblingDice();
        FinishRollFrame();
    }
    // The highlight is already drawn by now, so a change to it made in this step can show from the
    // next frame at the earliest.
    StepComputerTurn();
    DrawDiceColumn();
    if (game.gameOver) DrawGameOver();
    if (game.menuOpen) DrawMenu();
    if (game.highScoresShown) DrawHighScores();
}

// The count drops before drawing, so a bannerFrames of n gives n frames of banner. It shares
// tumbleFrame with the dice, which therefore advances here as well.
void DrawQuintaroBanner() {
    if (game.bannerFrames <= 0) return;
    --game.bannerFrames;
    const int32_t r1 = Random(), r2 = Random();
    BlitKeyed(backBuffer, 39 + r2 % 6, 132 + r1 % 6, 132, 23, game.quintaroBanner, game.keyColour, 0, 0);
    AdvanceTumbleFrame();
}
