#include "screens/board.h"

#include "game/hint.h"
#include "game/scoring.h"
#include "game/turn.h"
#include "gfx/blit.h"
#include "gfx/colours.h"
#include "gfx/display.h"
#include "gfx/text.h"
#include "platform/clock.h"
#include "platform/text.h"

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
constexpr HitRect kDieBoxes[kDice] = {
    {180, 232, 42, 84}, {180, 232, 87, 130}, {180, 232, 132, 176}, {180, 232, 177, 221}, {180, 232, 222, 268},
};

// The Roll button is drawn pressed over its hit box's corner; SB likewise.
constexpr int kRollPressedX = kRollButton.left, kRollPressedY = kRollButton.top;
constexpr int kSbPressedX = kScoreBoardButton.left, kSbPressedY = kScoreBoardButton.top;

void DrawNumber(int32_t value, int x, int y, uint16_t colour) {
    DrawInteger(value, x, y, colour);
}

void DrawLabels() {
    const uint16_t white = PackColour(backBuffer, kWhite);
    if (game.options[ShowTurns] == 1) {
        WideFormat(game.textBuffer, kTextBufferLength, u" TURNS:%d", game.turnCount);
        DrawTextNarrow(game.textBuffer, 125, 305, white);
    }
    if (game.rollsLeft == kRollsPerTurn)
        WideFormat(game.textBuffer, kTextBufferLength, u" ROLL");
    else
        WideFormat(game.textBuffer, kTextBufferLength, u"ROLL %d", kRollsPerTurn - game.rollsLeft);
    int labelX = 180;
    if (game.rollPressed) {
        BlitKeyed(backBuffer, kRollPressedX, kRollPressedY, 59, 32, game.rollPressedImage, game.keyColour, 0, 0);
        labelX = 182;  // the label sinks with the button
    }
    DrawTextNarrow(game.textBuffer, labelX, 280, white);
    if (game.scoreBoardPressed) BlitKeyed(backBuffer, kSbPressedX, kSbPressedY, 18, 13, game.sbPressedImage, game.keyColour, 0, 0);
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

// The one white frame of the card, around a cell (category Aces = 0): a
// computer's choice, the keyboard's cursor and a hint all look alike.
void FrameCell(int category, int column) {
    const CardRow& row = kCardRows[category];
    DrawOutline(kOutlineX + kColumnStep * column, row.outlineY, kOutlineWidth, row.outlineHeight,
                PackColour(backBuffer, kWhite));
}

// The white frame around the cell a computer player has just scored, shown in
// the second half of each 42-frame cycle.
void DrawHighlight() {
    if (game.highlightCategory == -1 || game.highlightColumn == -1) return;
    if (game.highlightBlink > 20) {
        FrameCell(game.highlightCategory - 1, game.highlightColumn);  // 1 = Aces .. 13 = Chance
    }
    // Deliberate: the blink counter advances in the drawing, one step per frame
    // the board is composed, so it pauses under the full screens.
    game.highlightBlink = game.highlightBlink <= 40 ? game.highlightBlink + 1 : 0;
}

// The keyboard's cell cursor: the highlight's frame, steady while shown.
void DrawCardCursor() {
    if (!game.cardCursorShown || game.cardCursorCategory < 0 || game.cardCursorCategory >= kCategories) return;
    FrameCell(game.cardCursorCategory, game.cardCursorColumn);
}

void DrawTumblingDice() {
    if (game.options[ShowAnimation] != 1) return;
    for (int i = 0; i < kDice; ++i)
        if (!game.held[i])
            BlitKeyed(backBuffer, game.rollX, kTumbleY[i], 50, 60, game.tumbleImages[game.tumbleFrame - 1],
                      game.keyColour, 0, 0);
}

bool BetweenTurns() { return game.rollsLeft == kRollsPerTurn && !game.gameOver; }

void DrawDiceColumn() {
    const uint16_t key = game.keyColour;
    if (BetweenTurns()) {
        // Between turns the dice give way to the turn button: Next Player once
        // someone has played, Roll'em Dice for the first turn or a lone player.
        if (game.playerCount != 1 && game.turnCount != 0)
            BlitKeyed(backBuffer, kDiceX, 54, 29, 199, game.turnButtonImage, key, 23, 0);
        else
            BlitKeyed(backBuffer, 198, 44, 22, 199, game.turnButtonImage, key, 0, 0);
        BlitKeyed(backBuffer, 201, 250, 9, 15, game.arrowImage, key, 0, 0);
        return;
    }
    // Deliberate: the drawing drops the mark of a computer player's cell, so it
    // lasts until the first frame of the next roll.
    game.highlightCategory = game.highlightColumn = -1;
    for (int i = 0; i < kDice; ++i) {
        const int y = kDieY + kDieStep * i;
        if ((game.held[i] || !game.rolling) && game.dice[i] >= 0 && game.dice[i] < 6)
            BlitKeyed(backBuffer, kDiceX, y, 36, 41, game.dieFaces[game.dice[i]], key, 0, 0);
        if (game.held[i]) BlitKeyed(backBuffer, kHoldMarkerX, y + 4, 7, 35, game.holdMarker, key, 0, 0);
    }
}

// A person's hint, over the dice column: gold bars right of the dice to hold,
// or the white frame of a computer's last cell around the cell to write.
void DrawHint() {
    if (!game.hintShown || game.gameOver || game.rolling || game.rollsLeft == kRollsPerTurn) return;
    if (game.hintCategory != -1 && game.hintColumn != -1) {
        FrameCell(game.hintCategory, game.hintColumn);
        return;
    }
    const uint16_t gold = PackColour(backBuffer, kHintGold);
    for (int i = 0; i < kDice; ++i)
        if (game.hintHolds[i])
            BlitSolid(backBuffer, kHintMarkerX, kDieY + kDieStep * i + 4, 7, 35, game.holdMarker, game.keyColour, 0, 0,
                      gold);
}

// Before and after a game two dice fly across the board and Game Over shakes.
void DrawGameOver() {
    const uint16_t key = game.keyColour;
    Surface* flying = game.tumbleImages[game.tumbleFrame - 1];
    if (game.options[ShowAnimation] == 1) {
        game.overDieRightX += 10;
        BlitKeyed(backBuffer, game.overDieRightX, 33, 50, 60, flying, key, 0, 0);
        if (game.overDieRightX > 300) game.overDieRightX = -50;
        game.overDieLeftX -= 10;
        BlitKeyed(backBuffer, game.overDieLeftX, 87, 50, 60, flying, key, 0, 0);
        if (game.overDieLeftX < -50) game.overDieLeftX = 400;
    }
    const int32_t r1 = ShakeRandom(), r2 = ShakeRandom(), r3 = ShakeRandom(), r4 = ShakeRandom();
    BlitKeyed(backBuffer, 45 + r2 % 6, 132 + r1 % 6, 138, 28, game.gameOverImages[0], key, 0, 0);
    BlitKeyed(backBuffer, 50 + r4 % 6, 132 + r3 % 6, 138, 28, game.gameOverImages[1], key, 0, 0);
    AdvanceTumbleFrame();
}

}  // namespace

HitRect DieBox(int die) { return kDieBoxes[die]; }

HitRect CardCell(int category, int column) {
    const int offset = kColumnStep * column;
    return {kCellHitLeft + offset, kCellHitRight + offset, kCardRows[category].hitTop, kCardRows[category].hitBottom};
}

// The board's steps, each covering the ones before; the menu and the High
// Scores panel come after it in the frame order (shell/screens.cpp).
void DrawBoard() {
    CopyBuffer(backBuffer, boardBuffer);  // 1. the bare board
    DrawLabels();                         // 2-4. turns and roll labels, Roll and SB pressed
    EvaluateScoreCard(-1);                // 5. the card's numbers, from the column pass
    DrawCard();
    DrawHighlight();  // 6. a computer player's last cell
    DrawCardCursor();
    DrawText(game.players[game.currentPlayer].name, 10, 30, PackColour(backBuffer, kBlue));  // 7.
    if (game.rolling) {  // 8. the roll animation step
        MoveTumblingDice();
        DrawTumblingDice();
        FinishRollFrame();
    }
    StepComputerTurn();  // 9. the computer's turn step
    // 10. the dice column. Deliberate: between turns the frame, not the scoring,
    // arms a computer player's next turn, so it starts only while the board runs.
    if (BetweenTurns()) ArmComputerTurn();
    DrawDiceColumn();
    if (game.gameOver) DrawGameOver();  // 11.
    DrawHint();                          // 12. a person's hint
}

void DrawQuintaroBanner() {
    if (game.bannerFrames <= 0) return;
    --game.bannerFrames;
    const int32_t r1 = ShakeRandom(), r2 = ShakeRandom();
    BlitKeyed(backBuffer, 39 + r2 % 6, 132 + r1 % 6, 132, 23, game.quintaroBanner, game.keyColour, 0, 0);
    AdvanceTumbleFrame();
}

void BoardPress(int x, int y) {
    if (!game.cpuTurn && !game.gameOver && Hit(kRollButton, x, y)) game.rollPressed = 1;
    if (Hit(kScoreBoardButton, x, y)) game.scoreBoardPressed = 1;
}

void BoardRelease(int x, int y) {
    if (Hit(kScoreBoardButton, x, y)) {
        game.screen = Screen::ScoreBoard;  // also during a computer turn and after the game's end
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
