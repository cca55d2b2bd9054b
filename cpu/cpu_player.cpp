/*
 * Chooses a cell or a set of dice to keep by trying rules in a fixed order until one applies. For
 * a cell, DecideCpuCategory clears the shared choice and runs the outstanding-roll rules; the
 * final choice goes on to the random ladder, the settled choice and the last resort. For holds,
 * DecideCpuHolds refreshes the wanted categories unless an earlier decision committed to some,
 * then repeats HoldPass until a rule decides. The wanted categories live in the game, so they
 * carry over to the next roll, and RandomLadder reads them too.
 */
#include "cpu/cpu_player.h"

#include <initializer_list>

#include "game/game_state.h"
#include "platform/clock.h"

namespace {

constexpr int kAttempts = 50;  // of the random ladder, and passes of the hold rules
constexpr int kLadderAlwaysOpens = 31;  // the of-a-kind gate opens from this attempt on

enum ColumnOrder { HighFirst, LowFirst };

const PlayerRecord& Current() { return game.players[game.currentPlayer]; }

bool Empty(int category, int column) { return Current().score[category][column] == kEmptyCell; }

// A one-in-five chance from the generator that rolls the dice.
bool Draw() { return Random() % 5 == 2; }

// How many dice show this value (pips 1..6).
int Count(int pips) { return game.faceCounts[pips - 1]; }

// The decision being made: the ladder's rules stop at the first cell they pick.
ChosenCell chosen;

void WriteCell(int category, int column) {
    chosen.category = category;
    chosen.column = column;
}

// Picks the category's first empty cell in the order; false when the category
// fits nowhere.
bool Fill(int category, ColumnOrder order) {
    for (int i = 0; i < game.columnCount; ++i) {
        const int column = order == HighFirst ? game.columnCount - 1 - i : i;
        if (!Empty(category, column)) continue;
        WriteCell(category, column);
        return true;
    }
    return false;
}

// Big values go to the columns that count most.
bool FillByValue(int category, int value) { return Fill(category, value >= 20 ? HighFirst : LowFirst); }

// Column by column, x3 first: the first listed category with an empty cell
// (and, when asked, a potential above 0).
bool FillFirstInColumns(std::initializer_list<int> categories, bool needPoints) {
    // The column outranks the category: for {Sixes, Fives}, an empty Fives cell in column 2 is
    // taken before an empty Sixes cell in column 1.
    for (int column = game.columnCount - 1; column >= 0; --column) {
        for (int category : categories) {
            if (!Empty(category, column) || (needPoints && game.potential[category] <= 0)) continue;
            WriteCell(category, column);
            return true;
        }
    }
    return false;
}

bool OutstandingRoll() {
    if (game.potential[Quintaro] > 0) {
        if (Fill(Quintaro, HighFirst)) return true;
        if (FillFirstInColumns({Sixes, Fives, Fours, Threes, Twos, Aces}, true)) return true;
        if (FillFirstInColumns({LargeStraight, FullHouse, SmallStraight, FourOfAKind, ThreeOfAKind, Chance}, true))
            return true;
        // Quintaro is filled and nothing listed above that scores is empty, so a zero goes into
        // the upper section, highest column first.
        if (FillFirstInColumns({Sixes, Fives, Fours, Threes, Twos, Aces}, false)) return true;
    }
    if (game.potential[FullHouse] > 0 && Fill(FullHouse, HighFirst)) return true;
    return game.potential[LargeStraight] > 0 && Fill(LargeStraight, HighFirst);
}

bool RandomLadder() {
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (game.potential[SmallStraight] > 0 && Fill(SmallStraight, HighFirst)) return true;

        // Draw stands first in the condition, so it uses up a number from the dice generator even
        // when the category is out of the question; swapping the operands would change the dice
        // that follow.
        bool open = Draw() && game.cpuWanted[ThreeOfAKind] && game.potential[ThreeOfAKind] > 0;
        if (!open) open = Draw() && game.potential[FourOfAKind] > 0;
        // Needs no draw. From attempt 31 to 50 a positive ThreeOfAKind potential opens the gate
        // every time, so such a roll cannot miss its of-a-kind cells by bad luck alone.
        if (!open) open = attempt >= kLadderAlwaysOpens && game.potential[ThreeOfAKind] > 0;
        if (open) {
            if (game.potential[FourOfAKind] > 0 && FillByValue(FourOfAKind, game.potential[FourOfAKind])) return true;
            if (game.potential[ThreeOfAKind] > 0 && FillByValue(ThreeOfAKind, game.potential[ThreeOfAKind]))
                return true;
        }

        bool upperOpen = false;
        for (int i = 0; i < 4 && !upperOpen; ++i) upperOpen = Draw();
        if (upperOpen) {
            for (int pips = 6; pips >= 1; --pips) {
                if (Count(pips) >= 3 && Fill(pips - 1, HighFirst)) return true;
            }
        }
    }
    return false;
}

// Makes no draws. Chance comes first, in a high column from 20 points up; then the lowest value
// shown at least twice goes to its lowest empty column.
bool SettledChoice() {
    if (game.potential[Chance] > 0 && FillByValue(Chance, game.potential[Chance])) return true;
    for (int pips = 1; pips <= 6; ++pips) {
        if (Count(pips) >= 2 && Fill(pips - 1, LowFirst)) return true;
    }
    return false;
}

bool LastResort() {
    // Chance is not listed: SettledChoice has run by now and has taken an empty Chance cell if its
    // potential was above 0. The potentials are not looked at here, so the cell may score 0.
    constexpr int kOrder[] = {Aces, Twos, Threes, Quintaro, Fours, Fives, Sixes,
                              LargeStraight, FullHouse, FourOfAKind, SmallStraight, ThreeOfAKind};
    for (int column = 0; column < game.columnCount; ++column) {
        for (int category : kOrder) {
            if (!Empty(category, column)) continue;
            WriteCell(category, column);
            return true;
        }
    }
    return false;
}

// The value shown by strictly more dice than any other; 0 when there is a tie.
int MostShownValue() {
    // For 1, 3, 3, 5, 5 the threes take the lead with two dice, the fives draw level and set the
    // tie, and the result is 0; for 3, 3, 3, 5, 5 it is 3.
    int best = 0;
    bool tie = false;
    for (int pips = 1; pips <= 6; ++pips) {
        if (best == 0 || Count(pips) > Count(best)) {
            best = pips;
            tie = false;
        } else if (Count(pips) == Count(best)) {
            tie = true;
        }
    }
    return tie ? 0 : best;
}

// Holds every die showing the value; returns how many that is.
int HoldValue(int pips, uint8_t holds[kDice]) {
    int held = 0;
    for (int die = 0; die < kDice; ++die) {
        if (game.dice[die] == pips - 1) {
            holds[die] = 1;
            ++held;
        }
    }
    return held;
}

// Holds the leftmost die of each value shown from `low` to `high`.
void HoldOneEach(int low, int high, uint8_t holds[kDice]) {
    for (int pips = low; pips <= high; ++pips) {
        for (int die = 0; die < kDice; ++die) {
            if (game.dice[die] == pips - 1) {
                holds[die] = 1;
                break;
            }
        }
    }
}

void Commit(std::initializer_list<int> categories) {
    game.cpuHoldsChosen = 1;
    ClearCpuWanted();
    for (int category : categories) game.cpuWanted[category] = 1;
}

void ChooseWanted(const int emptyCells[kCategories]) {
    ClearCpuWanted();
    for (int category = Aces; category <= Sixes; ++category) {
        // Asks for at least two dice of the value: one five is worth 5, not above 4 + 1, while two
        // make 10.
        if (emptyCells[category] && game.potential[category] > category + 1) game.cpuWanted[category] = 1;
    }
    if (emptyCells[ThreeOfAKind] && game.potential[ThreeOfAKind] > 12) game.cpuWanted[ThreeOfAKind] = 1;
    if (emptyCells[FourOfAKind] && game.potential[FourOfAKind] > 8) game.cpuWanted[FourOfAKind] = 1;
    if (emptyCells[FullHouse] && game.potential[FullHouse] == 25) game.cpuWanted[FullHouse] = 1;
    if (emptyCells[SmallStraight] && game.potential[ThreeOfAKind] == 0) game.cpuWanted[SmallStraight] = 1;
    if ((emptyCells[SmallStraight] || emptyCells[LargeStraight]) && game.potential[SmallStraight] > 0 &&
        game.cpuRollsLeft == 2) {
        game.cpuWanted[SmallStraight] = 1;
        if (emptyCells[LargeStraight]) game.cpuWanted[LargeStraight] = 1;
    }
    bool any = false;
    // With nothing wanted so far, the choice falls back to upper cells whose value shows at least
    // once, then to every category with an empty cell, which can leave only Chance or Quintaro
    // wanted.
    for (int category = Aces; category <= LargeStraight; ++category) any = any || game.cpuWanted[category];
    if (any) return;
    for (int category = Aces; category <= Sixes; ++category) {
        if (emptyCells[category] && game.faceCounts[category] >= 1) {
            game.cpuWanted[category] = 1;
            any = true;
        }
    }
    if (any) return;
    for (int category = 0; category < kCategories; ++category) {
        if (emptyCells[category]) game.cpuWanted[category] = 1;
    }
}

bool Shows(int pips) { return Count(pips) > 0; }

// One pass of the hold rules; true when a rule decided. `remembered` is a value
// (pips, 0 for none) that lives across the passes of one decision.
bool HoldPass(int& remembered, uint8_t holds[kDice]) {
    if (game.cpuWanted[SmallStraight] || game.cpuWanted[LargeStraight]) {
        int low = 0;
        if (Shows(1) && Shows(2) && Shows(3)) low = 1;
        else if (Shows(2) && Shows(3) && Shows(4)) low = 2;
        else if (Shows(4) && Shows(5) && (Shows(3) || Shows(6))) low = 3;
        if (low) {
            // The fourth value is held too if it shows: 1, 3, 4, 5, 5 gives low = 3 and keeps the
            // 3, the 4 and one 5.
            HoldOneEach(low, low + 3, holds);
            Commit({SmallStraight, LargeStraight});
            return true;
        }
    }
    if ((game.cpuWanted[ThreeOfAKind] && Draw()) || (game.cpuWanted[FourOfAKind] && Draw())) {
        const int most = MostShownValue();
        if (most) {
            remembered = most;
            if (HoldValue(most, holds) >= 3) Commit({ThreeOfAKind, FourOfAKind});
            return true;
        }
        remembered = 1;  // deliberate: a tie leaves the ones remembered for the full house rule
    }
    if (game.cpuWanted[FullHouse] && Draw()) {
        // Pairs are held before triples, so both parts of a full house are kept: 4, 4, 4, 2, 2
        // holds the twos, then the fours, and commits. Where a size is not shown, the remembered
        // value is held instead; with none, the rule still decides and holds nothing.
        for (int size : {2, 3}) {
            for (int pips = 6; pips >= 1; --pips) {
                if (Count(pips) == size) {
                    remembered = pips;
                    break;
                }
            }
            if (remembered && HoldValue(remembered, holds) >= 3) Commit({FullHouse});
        }
        return true;
    }
    for (int pips = 6; pips >= 1; --pips) {
        const int category = pips - 1;
        if (game.cpuWanted[category] && (Draw() || Count(pips) >= 3)) {
            if (HoldValue(pips, holds) >= 3) Commit({category});
            return true;
        }
    }
    return false;
}

}  // namespace

void ClearCpuWanted() {
    for (int32_t& wanted : game.cpuWanted) wanted = 0;
}

ChosenCell DecideCpuCategory(bool finalChoice) {
    // The choice outlives the call, so without this reset a decision that finds no cell would
    // return the previous one.
    chosen = ChosenCell{};
    bool filled = OutstandingRoll();
    if (!filled && finalChoice) filled = RandomLadder() || SettledChoice();
    if (!filled && finalChoice) chosen.lastResort = LastResort();
    return chosen;
}

void DecideCpuHolds(uint8_t held[kDice]) {
    int emptyCells[kCategories] = {};
    for (int category = 0; category < kCategories; ++category) {
        for (int column = 0; column < game.columnCount; ++column) emptyCells[category] += Empty(category, column);
    }
    if (!game.cpuHoldsChosen) ChooseWanted(emptyCells);

    int remembered = 0;
    bool decided = false;
    for (int pass = 0; pass < kAttempts && !decided; ++pass) decided = HoldPass(remembered, held);
    // Reached when the draws failed on every pass, or when only categories without a hold rule,
    // such as Quintaro or Chance, are wanted. On a tie the first die's value is kept; dice count
    // faces from 0, so 1 is added to get pips.
    if (!decided && emptyCells[Quintaro]) {
        const int most = MostShownValue();
        HoldValue(most ? most : game.dice[0] + 1, held);
        Commit({Quintaro});
    }
}
