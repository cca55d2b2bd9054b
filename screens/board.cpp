#include "screens/board.h"

#include "game/assets.h"
#include "game/hint.h"
#include "game/scoring.h"
#include "game/turn.h"
#include "gfx/blit.h"
#include "gfx/colours.h"
#include "gfx/display.h"
#include "gfx/text.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "screens/result.h"

namespace {

// The card's rows, Aces to Chance: where a row's number is drawn, the band a
// tap scores in, and the white frame of a computer player's last cell.
struct CardRow {
    int drawY;
    int hitTop, hitBottom;
    int outlineY, outlineHeight;
};
constexpr CardRow kCardRows[kCategories] = {
    {47, 47, 60, 46, 14},     {61, 61, 74, 60, 14},     {75, 75, 88, 74, 14},     {89, 89, 102, 88, 14},
    {103, 103, 116, 102, 14}, {117, 117, 130, 116, 14}, {159, 160, 172, 159, 13}, {173, 173, 186, 172, 14},
    {187, 187, 200, 186, 14}, {201, 201, 214, 200, 14}, {215, 215, 228, 214, 14}, {229, 229, 242, 228, 14},
    {243, 243, 256, 242, 14},
};
// The card's columns, each 35 pixels on from the one before.
constexpr int kColumnStep = 35;
constexpr int kCellX = 69;  // numbers
constexpr int kCellHitLeft = 72, kCellHitRight = 106;
constexpr int kOutlineX = 71, kOutlineWidth = 35;
// The rows that take no taps.
constexpr int kBonusY = 131;
constexpr int kUpperTotalY = 145;
constexpr int kLowerTotalY = 257;
constexpr int kSubTotalY = 271;
constexpr int kGrandTotalY = 285;

// The dice column: die i rests at y 42 + 45i; its tap box reaches down to the next.
constexpr int kDiceX = 192;
constexpr int kDieY = 42, kDieStep = 45;
constexpr int kHoldMarkerX = 182;
// A hint's dice to hold: the hold marker's shape in gold on the die's other side.
constexpr int kHintMarkerX = 230;
constexpr int kTumbleY[kDice] = {33, 78, 123, 168, 211};
// The two dice that fly while no game runs; their pictures end 60 rows down.
constexpr int kFlyingRightY = 33, kFlyingLeftY = 70;
constexpr HitRect kDieBoxes[kDice] = {
    {180, 232, 42, 84}, {180, 232, 87, 130}, {180, 232, 132, 176}, {180, 232, 177, 221}, {180, 232, 222, 268},
};

// The Roll button is drawn pressed over its hit box's corner; SB likewise.
constexpr int kRollPressedX = kRollButton.left, kRollPressedY = kRollButton.top;
constexpr int kSbPressedX = kScoreBoardButton.left, kSbPressedY = kScoreBoardButton.top;

void DrawNumber(int32_t value, int x, int y, uint16_t colour) {
    DrawInteger(value, x, y, colour);
}

void DrawLabels(const GameState& g, const BoardView& view) {
    const uint16_t white = PackColour(backBuffer, kWhite);
    char16_t text[16];
    if (g.options[ShowTurns] == 1) {
        WideFormat(text, 16, u" TURNS:%d", view.turnCount);
        DrawTextNarrow(text, 125, 305, white);
    }
    if (view.rollsLeft == kRollsPerTurn)
        WideFormat(text, 16, u" ROLL");
    else
        WideFormat(text, 16, u"ROLL %d", kRollsPerTurn - view.rollsLeft);
    int labelX = 180;
    if (g.rollPressed) {
        BlitKeyed(backBuffer, kRollPressedX, kRollPressedY, 59, 32, assets.rollPressedImage, assets.keyColour, 0, 0);
        labelX = 182;  // the label sinks with the button
    }
    DrawTextNarrow(text, labelX, 280, white);
    if (g.scoreBoardPressed) BlitKeyed(backBuffer, kSbPressedX, kSbPressedY, 18, 13, assets.sbPressedImage, assets.keyColour, 0, 0);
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
        for (int category : kOrder) {
            DrawNumber(column.cell[category], x, kCardRows[category].drawY, column.written[category] ? navy : red);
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

// The white frame of the card around a cell (category Aces = 0): a computer's
// choice and a hint look alike.
void FrameCell(int category, int column) {
    const CardRow& row = kCardRows[category];
    DrawOutline(kOutlineX + kColumnStep * column, row.outlineY, kOutlineWidth, row.outlineHeight,
                PackColour(backBuffer, kWhite));
}

// The keyboard's cell cursor, steady while shown: a ring two pixels thick in a
// colour of its own, dark on all three column tints, on and just outside the
// white frame's line. Drawn before the white frames, so a hint or a
// computer's mark on the same cell still shows inside it.
void DrawCardCursor(const GameState& g) {
    if (!g.cardCursorShown || g.cardCursorCategory < 0 || g.cardCursorCategory >= kCategories) return;
    const CardRow& row = kCardRows[g.cardCursorCategory];
    const int x = kOutlineX + kColumnStep * g.cardCursorColumn;
    const uint16_t ink = PackColour(backBuffer, kCardCursor);
    for (int out = 0; out <= 1; ++out)
        DrawOutline(x - out, row.outlineY - out, kOutlineWidth + 2 * out, row.outlineHeight + 2 * out, ink);
}

// The player's name on the plate left of the columns: as the card has always
// drawn it when it fits there, else narrower from the plate's left edge, cut
// with an ellipsis mark when even that is too long.
void DrawPlayerName(const char16_t* name, uint16_t colour) {
    constexpr int kNameX = 10, kNameY = 30, kNarrowX = -2, kPlateRight = 69;
    if (TextFits(name, kNameX, kPlateRight, 9))
        DrawText(name, kNameX, kNameY, colour);
    else
        DrawTextNarrowClipped(name, kNarrowX, kNameY, kPlateRight, colour);
}

void DrawTumblingDice(const BoardView& view) {
    if (!view.tumbling) return;
    for (int i = 0; i < kDice; ++i)
        if (!view.held[i])
            BlitKeyed(backBuffer, view.rollX, kTumbleY[i], 50, 60, assets.tumbleImages[view.tumbleFrame - 1], assets.keyColour, 0,
                      0);
}

bool BetweenTurns(const GameState& g) { return g.rollsLeft == kRollsPerTurn && !g.gameOver; }

void DrawDiceColumn(const GameState& g) {
    const uint16_t key = assets.keyColour;
    if (BetweenTurns(g)) {
        // Between turns the dice give way to the turn button: Next Player once
        // someone has played, Roll'em Dice for the first turn or a lone player.
        if (g.playerCount != 1 && g.turnCount != 0)
            BlitKeyed(backBuffer, kDiceX, 54, 29, 199, assets.turnButtonImage, key, 23, 0);
        else
            BlitKeyed(backBuffer, 198, 44, 22, 199, assets.turnButtonImage, key, 0, 0);
        BlitKeyed(backBuffer, 201, 250, 9, 15, assets.arrowImage, key, 0, 0);
        return;
    }
    for (int i = 0; i < kDice; ++i) {
        const int y = kDieY + kDieStep * i;
        if ((g.held[i] || !g.rolling) && g.dice[i] >= 0 && g.dice[i] < 6)
            BlitKeyed(backBuffer, kDiceX, y, 36, 41, assets.dieFaces[g.dice[i]], key, 0, 0);
        if (g.held[i]) BlitKeyed(backBuffer, kHoldMarkerX, y + 4, 7, 35, assets.holdMarker, key, 0, 0);
    }
}

// A person's hint, over the dice column: gold bars right of the dice to hold,
// or the white frame of a computer's last cell around the cell to write.
void DrawHint(const GameState& g) {
    if (!g.hintShown || g.gameOver || g.rolling || g.rollsLeft == kRollsPerTurn) return;
    if (g.hintCategory != -1 && g.hintColumn != -1) {
        FrameCell(g.hintCategory, g.hintColumn);
        return;
    }
    const uint16_t gold = PackColour(backBuffer, kHintGold);
    for (int i = 0; i < kDice; ++i)
        if (g.hintHolds[i])
            BlitSolid(backBuffer, kHintMarkerX, kDieY + kDieStep * i + 4, 7, 35, assets.holdMarker, assets.keyColour, 0, 0, gold);
}

// Before and after a game two dice fly across the board and Game Over shakes,
// all above the card's Bonus row, so the totals of a finished card stay in
// sight; the result of a game just ended hides the dice and carries Game Over.
void DrawGameOver(const GameState& g, const BoardView& view) {
    const uint16_t key = assets.keyColour;
    Surface* flying = assets.tumbleImages[view.flyingFrame - 1];
    if (g.options[ShowAnimation] == 1) {
        BlitKeyed(backBuffer, view.overDieRightX, kFlyingRightY, 50, 60, flying, key, 0, 0);
        BlitKeyed(backBuffer, view.overDieLeftX, kFlyingLeftY, 50, 60, flying, key, 0, 0);
    }
    if (g.resultShown) DrawResult(g);
    BlitKeyed(backBuffer, kGameOverX + view.shake[1] % 6, kGameOverY + view.shake[0] % 6, 138, 28, assets.gameOverImages[0],
              key, 0, 0);
    BlitKeyed(backBuffer, kGameOverX + 5 + view.shake[3] % 6, kGameOverY + view.shake[2] % 6, 138, 28,
              assets.gameOverImages[1], key, 0, 0);
}

// The game-over animation's step: the flying dice move and wrap, Game Over
// shakes, the tumbling picture turns.
void UpdateGameOver(BoardView& view) {
    view.flyingFrame = game.tumbleFrame;
    if (game.options[ShowAnimation] == 1) {
        game.overDieRightX += 10;
        view.overDieRightX = game.overDieRightX;
        if (game.overDieRightX > 300) game.overDieRightX = -50;
        game.overDieLeftX -= 10;
        view.overDieLeftX = game.overDieLeftX;
        if (game.overDieLeftX < -50) game.overDieLeftX = 400;
    }
    for (int32_t& shake : view.shake) shake = ShakeRandom();
    AdvanceTumbleFrame();
}

}  // namespace

HitRect DieBox(int die) { return kDieBoxes[die]; }

HitRect CardCell(int category, int column) {
    const int offset = kColumnStep * column;
    return {kCellHitLeft + offset, kCellHitRight + offset, kCardRows[category].hitTop, kCardRows[category].hitBottom};
}

// The board's changes of one frame, in the order the frame has always made
// them. The picture takes the labels, the name, the computer's mark and the
// tumbling dice as they stand at their step (view), the rest as the pass leaves it.
void UpdateBoard(BoardView& view) {
    view.turnCount = game.turnCount;  // 2-4. the labels
    view.rollsLeft = game.rollsLeft;
    EvaluateScoreCard(-1);  // 5. the card's numbers, from the column pass
    // 6. a computer player's last cell, in the second half of each 42-frame cycle.
    // Deliberate: the blink advances one step per frame the board is composed,
    // so it pauses under the full screens.
    const bool marked = game.highlightCategory != -1 && game.highlightColumn != -1;
    view.highlightCategory = marked && game.highlightBlink > 20 ? game.highlightCategory - 1 : -1;  // 1 = Aces
    view.highlightColumn = game.highlightColumn;
    if (marked) game.highlightBlink = game.highlightBlink <= 40 ? game.highlightBlink + 1 : 0;
    view.seat = game.currentPlayer;  // 7. the name
    view.tumbling = false;
    if (game.rolling) {  // 8. the roll animation step
        MoveTumblingDice();
        view.tumbling = RollAnimated();
        view.rollX = game.rollX;
        view.tumbleFrame = game.tumbleFrame;
        for (int i = 0; i < kDice; ++i) view.held[i] = game.held[i];
        FinishRollFrame();
    }
    StepComputerTurn();  // 9. the computer's turn step
    // 10. the dice column. Deliberate: between turns the frame, not the scoring,
    // arms a computer player's next turn, so it starts only while the board runs.
    if (BetweenTurns(game)) {
        ArmComputerTurn();
    } else {
        // Deliberate: the frame drops the mark of a computer player's cell, so it
        // lasts until the first frame of the next roll.
        game.highlightCategory = game.highlightColumn = -1;
    }
    if (game.gameOver) UpdateGameOver(view);  // 11.
}

// The board's steps, each covering the ones before; the menu and the High
// Scores panel come after it in the frame order (shell/screens.cpp).
void DrawBoard(const GameState& g, const BoardView& view) {
    CopyBuffer(backBuffer, boardBuffer);  // 1. the bare board
    DrawLabels(g, view);                  // 2-4. turns and roll labels, Roll and SB pressed
    DrawCard();                           // 5. the card's numbers
    DrawCardCursor(g);
    if (view.highlightCategory != -1) FrameCell(view.highlightCategory, view.highlightColumn);  // 6.
    DrawPlayerName(g.players[view.seat].name, PackColour(backBuffer, kBlue));  // 7.
    DrawTumblingDice(view);  // 8.
    DrawDiceColumn(g);          // 10.
    if (g.gameOver) DrawGameOver(g, view);  // 11.
    DrawHint(g);                            // 12. a person's hint
}

void UpdateQuintaroBanner(BannerView& view) {
    view.shown = game.bannerFrames > 0;
    if (!view.shown) return;
    --game.bannerFrames;
    view.shake[0] = ShakeRandom();
    view.shake[1] = ShakeRandom();
    AdvanceTumbleFrame();
}

void DrawQuintaroBanner(const BannerView& view) {
    if (!view.shown) return;
    BlitKeyed(backBuffer, 39 + view.shake[1] % 6, 132 + view.shake[0] % 6, 132, 23, assets.quintaroBanner, assets.keyColour, 0, 0);
}

void BoardPress(int x, int y) {
    if (!game.cpuTurn && !game.gameOver && Hit(kRollButton, x, y)) game.rollPressed = true;
    if (Hit(kScoreBoardButton, x, y)) game.scoreBoardPressed = true;
}

void BoardRelease(int x, int y) {
    if (Hit(kScoreBoardButton, x, y)) {
        game.screen = Screen::ScoreBoard;  // also during a computer turn and after the game's end
        return;
    }
    if (game.resultShown && ResultOffersReview(game) && Hit(kResultReview, x, y)) {
        ReviewResult();
        return;
    }
    if (game.resultShown && Hit(kResultPanel, x, y)) {
        DismissResult();
        return;
    }
    if (game.cpuTurn || game.gameOver) return;
    // A computer's turn is armed by the next frame; a release before then must
    // not roll the computer's dice for it.
    if (game.rollsLeft == kRollsPerTurn && game.players[NextToRoll()].isComputer) return;
    if (Hit(kNamePlate, x, y)) ShowHint();  // no other control lies there
    if (Hit(kRollButton, x, y)) RollDice();
    if (game.rollsLeft == kRollsPerTurn) {
        ReleaseAllDice();
        return;
    }
    if (game.rollsLeft > 0 && !game.rolling) {
        for (int die = 0; die < kDice; ++die) {
            if (Hit(DieBox(die), x, y)) ToggleHold(die);
        }
    }
    if (!game.rolling) {
        for (int c = 0; c < game.columnCount; ++c) {
            for (int category = 0; category < kCategories; ++category) {
                if (Hit(CardCell(category, c), x, y) &&
                    game.players[game.currentPlayer].score[category][c] == kEmptyCell) {
                    ScoreCell(category, c);
                }
            }
        }
    }
    if (game.rollsLeft == kRollsPerTurn) ReleaseAllDice();
}
