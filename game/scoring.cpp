/*
 * Turns the dice into a potential for each category and refreshes the current player's card from
 * them. EvaluateScoreCard clears the shared potentials, fills them unless a roll is running, then
 * walks the columns in order, applying the five-of-a-kind rules before it records cells and sums
 * in cardView. A pass can change the game itself: it may add a bonus to a written cell, open the
 * latch, raise potentials and start the banner. GrandTotal and Place work from their arguments
 * alone, so they need no earlier pass.
 */
#include "game/scoring.h"

CardView cardView;

namespace {

bool Shows(const int32_t counts[6], int firstFace, int lastFace) {
    for (int f = firstFace; f <= lastFace; ++f) {
        if (counts[f] == 0) return false;
    }
    return true;
}

// What every category would score for the current dice, whatever the card holds.
void ComputePotentials() {
    // Faces run from 0 to 5 and double as the upper categories' indices. Dice 2, 2, 4, 4, 4 give
    // potential[2] = 6, potential[4] = 15, a sum of 21 and, with most = 3 and a pair, a full
    // house.
    int32_t counts[6] = {};
    int32_t sum = 0;
    for (int32_t face : game.dice) {
        if (face < 0 || face > 5) continue;  // a die not rolled adds nothing
        ++counts[face];
        game.potential[face] += face + 1;
        sum += face + 1;
    }
    int32_t most = 0;
    bool pair = false;
    for (int32_t count : counts) {
        if (count > most) most = count;
        if (count == 2) pair = true;
    }
    game.potential[Chance] = sum;
    game.potential[ThreeOfAKind] = most >= 3 ? sum : 0;
    game.potential[FourOfAKind] = most >= 4 ? sum : 0;
    // Five equal dice are no full house (the joker may still offer one).
    game.potential[FullHouse] = game.potential[ThreeOfAKind] > 0 && pair ? kFullHouseScore : 0;
    game.potential[SmallStraight] =
        Shows(counts, 0, 3) || Shows(counts, 1, 4) || Shows(counts, 2, 5) ? kSmallStraightScore : 0;
    game.potential[LargeStraight] = Shows(counts, 0, 4) || Shows(counts, 1, 5) ? kLargeStraightScore : 0;
    game.potential[Quintaro] = most == 5 ? kQuintaroScore : 0;
    // The card is evaluated repeatedly on the same dice; the flag, cleared when a roll ends, keeps
    // each pass from restarting the banner.
    if (game.potential[Quintaro] == kQuintaroScore && !game.bannerStarted) {
        game.bannerStarted = true;
        game.bannerFrames = kBannerFrames;
    }
}

void ShowCell(const PlayerRecord& player, CardColumnView& view, int category, int column) {
    const int32_t value = player.score[category][column];
    view.written[category] = value != kEmptyCell;
    view.cell[category] = value != kEmptyCell ? value : game.potential[category];
}

// Bonus, latch and joker for column c, in that order: the scoring that fills the
// third Quintaro cell sets the latch only after the bonus test, so it earns no
// bonus itself.
void ApplyQuintaroRules(PlayerRecord& player, int c, int scoredColumn) {
    if (player.score[Quintaro][c] == kEmptyCell || game.potential[Quintaro] != kQuintaroScore ||
        !game.bonusArmed || !AllQuintaroCellsScored(player)) {
        return;
    }
    // The bonus goes to the scored column, whichever column c is being visited. Disarming then
    // makes the later columns return early until another roll ends, so one scoring earns 100 once.
    if (game.turnCount != game.lastBonusTurn && game.bonusLatch && scoredColumn >= 0) {
        game.lastBonusTurn = game.turnCount;
        player.score[Quintaro][scoredColumn] += kQuintaroBonus;
        game.bonusArmed = false;
    }
    if (scoredColumn >= 0 && c == 2) game.bonusLatch = true;
    // All five dice are equal here, so the first one gives the face whose upper cell must be
    // written in this column.
    if (player.score[game.dice[0]][c] != kEmptyCell) game.jokerActive = true;
}

}  // namespace

bool AllQuintaroCellsScored(const PlayerRecord& player) {
    for (int c = 0; c < kColumns; ++c) {
        if (player.score[Quintaro][c] < kQuintaroScore) return false;
    }
    return true;
}

int32_t UpperBonus(const PlayerRecord& player, int column) {
    int32_t sum = 0;
    for (int category = Aces; category <= Sixes; ++category) sum += NonNegative(player.score[category][column]);
    // Three of each face just reach the target: 3 * (1 + 2 + 3 + 4 + 5 + 6) = 63.
    return sum >= kUpperBonusTarget ? kUpperBonus : 0;
}

int Place(const int32_t* totals, int count, int seat) {
    int place = 1;
    for (int other = 0; other < count; ++other) place += totals[other] > totals[seat];
    return place;
}

int32_t GrandTotal(const PlayerRecord& player) {
    int32_t grand = 0;
    for (int c = 0; c < kColumns; ++c) {
        int32_t sub = UpperBonus(player, c);
        for (int category = 0; category < kCategories; ++category) sub += NonNegative(player.score[category][c]);
        grand += (c + 1) * sub;
    }
    return grand;
}

void EvaluateScoreCard(int scoredColumn) {
    // Clearing comes first because the upper potentials are built by adding, and joker values from
    // an earlier pass must not linger.
    for (int32_t& p : game.potential) p = 0;
    if (!game.rolling) ComputePotentials();  // while the dice tumble every potential stays 0

    PlayerRecord& player = game.players[game.currentPlayer];
    cardView.grandTotal = 0;
    for (int c = 0; c < game.columnCount; ++c) {
        CardColumnView& view = cardView.columns[c];
        // Reset for each column, so after the pass the flag speaks only for the last column
        // visited, while raised potentials remain.
        game.jokerActive = false;
        ApplyQuintaroRules(player, c, scoredColumn);
        ShowCell(player, view, Quintaro, c);
        // The joker values stay for the rest of the pass, and a tap writes them.
        if (game.jokerActive) {
            game.potential[FullHouse] = kFullHouseScore;
            game.potential[SmallStraight] = kSmallStraightScore;
            game.potential[LargeStraight] = kLargeStraightScore;
        }
        int32_t upper = 0;
        for (int category = Aces; category <= Sixes; ++category) {
            ShowCell(player, view, category, c);
            upper += NonNegative(player.score[category][c]);
        }
        player.upperBonus[c] = UpperBonus(player, c);
        view.upperBonus = player.upperBonus[c];
        view.upperTotal = upper + player.upperBonus[c];
        int32_t lower = 0;
        for (int category = ThreeOfAKind; category <= Chance; ++category) {
            if (category != Quintaro) ShowCell(player, view, category, c);
            lower += NonNegative(player.score[category][c]);
        }
        view.lowerTotal = lower;
        view.subTotal = upper + lower + player.upperBonus[c];
        cardView.grandTotal += (c + 1) * view.subTotal;
    }
}

// Dice outside 0 to 5 are skipped, so the counts can add up to fewer than five.
void CountFaces() {
    for (int32_t& count : game.faceCounts) count = 0;
    for (int32_t face : game.dice) {
        if (face >= 0 && face <= 5) ++game.faceCounts[face];
    }
}
