#include "screens/score_board.h"

#include "game/assets.h"
#include "game/game_state.h"
#include "game/scoring.h"
#include "gfx/blit.h"
#include "gfx/colours.h"
#include "gfx/text.h"
#include "screens/button.h"

namespace {

constexpr int kUpperX[6] = {67, 84, 101, 118, 135, 153};  // Aces to Sixes
constexpr int kLowerX[7] = {67, 84, 101, 118, 135, 160, 185};  // 3K, 4K, FH, SS, LS, Q, C

int CategorySum(const PlayerRecord& player, int category) {
    int sum = 0;
    for (int c = 0; c < kColumns; ++c) sum += NonNegative(player.score[category][c]);
    return sum;
}

// The columns stand 17 pixels apart: a figure's digits are set close so that
// two figures side by side never read as one.
void DrawNumber(int value, int x, int y, uint16_t colour) { DrawFigure(value, x, y, colour); }

// A name ends clear of the first figure; a longer one is cut with an ellipsis mark.
constexpr int kNameRight = 68;

}  // namespace

bool ScoreBoardPress(int x, int y) {
    if (!Hit(kScoreBoardOk, x, y)) return false;
    game.okPressed = true;
    return true;
}

void ScoreBoardRelease(int x, int y) {
    if (Hit(kScoreBoardOk, x, y)) game.screen = Screen::Board;
}

void DrawScoreBoard(const GameState& g) {
    BlitKeyed(backBuffer, 0, 0, 240, 320, assets.scoreBoardImage, assets.keyColour, 0, 0);
    const uint16_t black = PackColour(backBuffer, kBlack);
    for (int i = 0; i < g.playerCount && i < kSeats; ++i) {
        const PlayerRecord& player = g.players[i];
        const int upperY = 53 + 13 * i;
        const int lowerY = 178 + 13 * i;

        DrawTextNarrowClipped(player.name, 0, upperY, kNameRight, black);
        int upper = 0;
        for (int category = Aces; category <= Sixes; ++category) {
            const int sum = CategorySum(player, category);
            upper += sum;
            DrawNumber(sum, kUpperX[category], upperY, black);
        }
        int bonus = 0;
        for (int c = 0; c < kColumns; ++c) bonus += NonNegative(player.upperBonus[c]);
        DrawNumber(bonus, 178, upperY, black);
        DrawNumber(upper + bonus, 202, upperY, black);

        DrawTextNarrowClipped(player.name, 0, lowerY, kNameRight, black);
        for (int category = ThreeOfAKind; category <= Chance; ++category)
            DrawNumber(CategorySum(player, category), kLowerX[category - ThreeOfAKind], lowerY, black);
        // Deliberate: the Score Board sums its own grand total rather than asking the
        // card: each weighted term on its own through NonNegative, so an empty cell adds 0.
        int grand = 0;
        for (int c = 0; c < kColumns; ++c) {
            for (int category = 0; category < kCategories; ++category) grand += NonNegative((c + 1) * player.score[category][c]);
            grand += NonNegative((c + 1) * player.upperBonus[c]);
        }
        DrawNumber(grand, 202, lowerY, black);
    }
    DrawButton(assets.okButton, g.okPressed, kScoreBoardOk.left, kScoreBoardOk.top);
}
