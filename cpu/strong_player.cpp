/*
 * Finds the move with the highest expected gain by valuing every empty cell and every keep.
 * Prepare lists the empty cells with what filling them does to the rest of the card; Gain adds the
 * points of a given roll. BestCell puts a figure on each of the 252 rolls, Expect averages those
 * figures down to the smaller keeps, and BestKeeps lifts them back to the rolls when a further
 * roll is left. BestMoveWith compares the best cell with the best keep, and the public functions
 * differ in whose rules apply and what they hand back.
 */
#include "cpu/strong_player.h"

#include "cpu/card_values.h"
#include "cpu/column_values.h"
#include "cpu/dice_sets.h"
#include "game/scoring.h"

namespace {

constexpr int kAllHeld = (1 << kDice) - 1;
constexpr double kNone = -1e300;

// One empty cell and what writing it is worth apart from the points it scores:
// the upper bonus it earns and the change in its column's value, for an upper
// cell once per count of its face.
struct Cell {
    int category;
    int column;
    int multiplier;
    double after[kDice + 1];
    bool quintaroBonus;  // a five-of-a-kind written here earns the later-Quintaro bonus
};

struct Search {
    Cell cells[kCategories * kColumns];
    int cellCount = 0;
    bool joker[6] = {};  // five of this face take the joker values
};

bool HoldsQuintaro(int32_t cell) { return cell >= kQuintaroScore; }

// What writing this cell changes in the whole card's correction (cpu/card_values.h).
double CardChange(const card_values::Card& card, double before, int category, int column, int points) {
    if (!card_values::WholeCard()) return 0;
    return card_values::Correction(card_values::Written(card, category, column, points)) - before;
}

void Prepare(const PlayerRecord& player, bool personRules, Search& s) {
    const card_values::Card card = card_values::CardOf(player, game.columnCount);
    const double cardBefore = card_values::WholeCard() ? card_values::Correction(card) : 0;
    bool allQuintaros = true;
    for (int c = 0; c < kColumns; ++c) allQuintaros = allQuintaros && HoldsQuintaro(player.score[Quintaro][c]);
    for (int c = 0; c < game.columnCount; ++c) {
        int filled = 0, upper = 0;
        for (int category = 0; category < kCategories; ++category) {
            if (player.score[category][c] == kEmptyCell) continue;
            filled |= 1 << category;
            if (category <= Sixes) upper += player.score[category][c];
        }
        // Taken once per column: each cell's figure is the change from here, so cells of different
        // columns can be compared.
        const double before = column_values::Value(filled, upper);
        const int multiplier = c + 1;
        for (int category = 0; category < kCategories; ++category) {
            if (filled >> category & 1) {
                // A filled upper cell in any column in play is enough to make five of that face a
                // joker, provided all kColumns columns hold a Quintaro.
                if (category <= Sixes && allQuintaros) s.joker[category] = true;
                continue;
            }
            Cell& cell = s.cells[s.cellCount++];
            cell.category = category;
            cell.column = c;
            cell.multiplier = multiplier;
            const int next = filled | 1 << category;
            for (int n = 0; n <= kDice; ++n) {
                const int points = category <= Sixes ? n * (category + 1) : 0;
                // The points are left for Gain to add. With upper 50, three fives in column 2
                // bring 15 points: the sum is capped at 63, the bonus of 35 is earned, and
                // after[3] is 3 * (35 + Value(next, 63) - before), plus the card's correction.
                cell.after[n] = multiplier * (column_values::BonusFor(upper, points) +
                                              column_values::Value(next, column_values::AddUpper(upper, points)) -
                                              before) +
                               CardChange(card, cardBefore, category, c, points);
                // A lower cell changes the column the same way whatever it scores, so after[0] is
                // all it needs.
                if (category > Sixes) break;
            }
            // The bonus goes to this column's Quintaro cell once all three hold one,
            // counting the one this scoring may write.
            bool all = true;
            for (int q = 0; q < kColumns; ++q) {
                all = all && (HoldsQuintaro(player.score[Quintaro][q]) || (q == c && category == Quintaro));
            }
            cell.quintaroBonus = personRules && game.bonusLatch && all;
        }
    }
}

// The gain of writing this cell with this roll.
double Gain(const Search& s, const Cell& cell, const dice_sets::Keep& roll, int r) {
    const dice_sets::Tables& t = dice_sets::Get();
    if (cell.category <= Sixes) {
        const int n = roll.counts[cell.category];
        return cell.multiplier * n * (cell.category + 1) + cell.after[n];
    }
    int points = t.rollScore[r][cell.category];
    bool quintaro = t.rollScore[r][Quintaro] > 0;
    if (quintaro) {
        int face = 0;
        while (!roll.counts[face]) ++face;
        // The roll table knows no joker, so these scores replace the table's 0 for five of a kind.
        if (s.joker[face]) {
            if (cell.category == FullHouse) points = kFullHouseScore;
            if (cell.category == SmallStraight) points = kSmallStraightScore;
            if (cell.category == LargeStraight) points = kLargeStraightScore;
        }
    }
    double gain = cell.multiplier * points + cell.after[0];
    if (quintaro && cell.quintaroBonus) gain += cell.multiplier * kQuintaroBonus;
    return gain;
}

// The best cell for a roll; its gain, and which cell in *best.
double BestCell(const Search& s, int r, int* best) {
    const dice_sets::Tables& t = dice_sets::Get();
    const dice_sets::Keep& roll = t.keeps[t.rollKeep[r]];
    double top = kNone;
    for (int i = 0; i < s.cellCount; ++i) {
        const double gain = Gain(s, s.cells[i], roll, r);
        // Strictly greater, so the first listed of equal cells wins: the lower column, then the
        // lower category.
        if (gain > top) {
            top = gain;
            if (best) *best = i;
        }
    }
    return top;
}

// value[] holds a figure per roll; fills in every smaller keep's expected value.
void Expect(double value[dice_sets::kKeeps]) {
    const dice_sets::Tables& t = dice_sets::Get();
    // Runs from large keeps to small, since each mean needs the six keeps one die larger. Starting
    // at 462 - 252 - 1 = 209 leaves the rolls' own figures alone.
    for (int k = dice_sets::kKeeps - dice_sets::kRolls - 1; k >= 0; --k) {
        const int16_t* add = t.keeps[k].add;
        value[k] = (value[add[0]] + value[add[1]] + value[add[2]] + value[add[3]] + value[add[4]] + value[add[5]]) /
                   6.0;
    }
}

// Each roll's figure becomes that of the best keep inside it.
void BestKeeps(double value[dice_sets::kKeeps]) {
    const dice_sets::Tables& t = dice_sets::Get();
    double best[dice_sets::kKeeps];
    // Dropping a die leads to a smaller number, already done, so best[smaller] covers every keep
    // inside it: three dice reach a single one through the pairs. The whole roll counts too, which
    // stands for stopping here.
    for (int k = 0; k < dice_sets::kKeeps; ++k) {
        double top = value[k];
        for (int face = 0; face < 6; ++face) {
            const int smaller = t.keeps[k].drop[face];
            if (smaller >= 0 && best[smaller] > top) top = best[smaller];
        }
        best[k] = top;
    }
    for (int r = 0; r < dice_sets::kRolls; ++r) value[t.rollKeep[r]] = best[t.rollKeep[r]];
}

const PlayerRecord& Current() { return game.players[game.currentPlayer]; }

bool DiceOnTable() {
    // With the full number of rolls left, this turn has not been rolled yet.
    if (game.gameOver || game.rolling || game.rollsLeft >= kRollsPerTurn) return false;
    // Faces index the count arrays, so a value outside 0 to 5 must not get through.
    for (int32_t face : game.dice) {
        if (face < 0 || face > 5) return false;
    }
    return true;
}

}  // namespace

namespace {

// The best move for a prepared search; `value` gets every keep's expected
// value (when rolls are left) and *now the roll the dice make.
StrongMove BestMoveWith(const Search& s, const int32_t dice[kDice], int rollsLeft, double value[dice_sets::kKeeps],
                        int* now) {
    const dice_sets::Tables& t = dice_sets::Get();
    StrongMove move{};
    move.scoreNow = true;
    move.category = move.column = -1;
    move.rollValue = kNone;
    if (s.cellCount == 0) return move;

    uint8_t counts[6] = {};
    for (int die = 0; die < kDice; ++die) ++counts[dice[die]];
    *now = t.keeps[dice_sets::KeepOf(counts)].roll;
    int best = 0;
    move.scoreValue = BestCell(s, *now, &best);
    move.category = s.cells[best].category;
    move.column = s.cells[best].column;
    if (rollsLeft <= 0) return move;

    // A roll's figure starts as its best score; the first Expect prices one more roll, and each
    // round of the loop below adds another before it. With two rolls left the loop runs once.
    for (int r = 0; r < dice_sets::kRolls; ++r) value[t.rollKeep[r]] = BestCell(s, r, nullptr);
    Expect(value);
    for (int roll = 1; roll < rollsLeft; ++roll) {
        BestKeeps(value);
        Expect(value);
    }
    // Holding all five would only waste a roll (and the game refuses it).
    for (int mask = 0; mask < kAllHeld; ++mask) {
        uint8_t kept[6] = {};
        for (int die = 0; die < kDice; ++die) {
            if (mask >> die & 1) ++kept[dice[die]];
        }
        const double v = value[dice_sets::KeepOf(kept)];
        // Equal dice give the same keep under different masks; the first mask found stays.
        if (v > move.rollValue) {
            move.rollValue = v;
            for (int die = 0; die < kDice; ++die) move.held[die] = mask >> die & 1;
        }
    }
    move.scoreNow = move.scoreValue >= move.rollValue;
    return move;
}

}  // namespace

StrongMove StrongBestMove(const PlayerRecord& player, const int32_t dice[kDice], int rollsLeft, bool personRules) {
    Search s;
    Prepare(player, personRules, s);
    double value[dice_sets::kKeeps];
    int now = 0;
    return BestMoveWith(s, dice, rollsLeft, value, &now);
}

StrongAppraisal StrongAppraise(const PlayerRecord& player, const int32_t dice[kDice], int rollsLeft, bool personRules,
                               int keptMask, int category, int column) {
    const dice_sets::Tables& t = dice_sets::Get();
    StrongAppraisal a{};
    Search s;
    Prepare(player, personRules, s);
    double value[dice_sets::kKeeps];
    int now = 0;
    a.best = BestMoveWith(s, dice, rollsLeft, value, &now);
    a.bestValue = a.best.scoreNow ? a.best.scoreValue : a.best.rollValue;
    a.chosenValue = kNone;
    if (keptMask >= 0) {
        // value is filled only when rolls are left, and keeping all five is no move; the chosen
        // value then stays at kNone, which cpu/review.cpp takes as a failure.
        if (rollsLeft <= 0 || (keptMask & kAllHeld) == kAllHeld) return a;
        uint8_t kept[6] = {};
        for (int die = 0; die < kDice; ++die) {
            if (keptMask >> die & 1) ++kept[dice[die]];
        }
        a.chosenValue = value[dice_sets::KeepOf(kept)];
        return a;
    }
    // A cell that is already filled is not in the list, so it too leaves kNone.
    for (int i = 0; i < s.cellCount; ++i) {
        if (s.cells[i].category == category && s.cells[i].column == column)
            a.chosenValue = Gain(s, s.cells[i], t.keeps[t.rollKeep[now]], now);
    }
    return a;
}

double StrongTurnValue(const PlayerRecord& player) {
    const dice_sets::Tables& t = dice_sets::Get();
    Search s;
    // personRules is false, so no later-Quintaro bonus is counted, whoever the player is.
    Prepare(player, false, s);
    if (s.cellCount == 0) return 0;
    double value[dice_sets::kKeeps];
    for (int r = 0; r < dice_sets::kRolls; ++r) value[t.rollKeep[r]] = BestCell(s, r, nullptr);
    Expect(value);
    for (int roll = 1; roll < kRollsPerTurn; ++roll) {
        BestKeeps(value);
        Expect(value);
    }
    return value[0];  // the keep of no dice: the turn's first roll
}

ChosenCell DecideStrongCategory(bool finalChoice) {
    // On the final choice no rolls are offered, so a cell is returned if one is empty; otherwise
    // the category stays unset when rolling promises more.
    const StrongMove move = StrongBestMove(Current(), game.dice, finalChoice ? 0 : game.rollsLeft, false);
    ChosenCell cell;
    if (move.scoreNow && move.category >= 0) {
        cell.category = move.category;
        cell.column = move.column;
    }
    return cell;
}

void DecideStrongHolds(uint8_t held[kDice]) {
    const StrongMove move = StrongBestMove(Current(), game.dice, game.rollsLeft, false);
    // Overwrites every hold, and gives the best keep even where scoring would be worth more.
    for (int die = 0; die < kDice; ++die) held[die] = move.held[die];
}

bool StrongHintHolds(uint8_t held[kDice]) {
    if (!DiceOnTable() || game.rollsLeft < 1) return false;
    const StrongMove move = StrongBestMove(Current(), game.dice, game.rollsLeft, !Current().isComputer);
    // No holds are hinted when scoring is at least as good; held is left as it was.
    if (move.scoreNow) return false;
    for (int die = 0; die < kDice; ++die) held[die] = move.held[die];
    return true;
}

bool StrongHintCell(int* category, int* column) {
    if (!DiceOnTable()) return false;
    // Passing 0 rolls asks for the best cell even when rolling on would be better.
    const StrongMove move = StrongBestMove(Current(), game.dice, 0, !Current().isComputer);
    if (move.category < 0) return false;
    *category = move.category;
    *column = move.column;
    return true;
}
