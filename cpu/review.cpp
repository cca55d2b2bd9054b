/*
 * Replays a finished game turn by turn and prices each decision of a person against the engine's
 * best. ReviewGame first checks the log against the final cards, then for each person's turn
 * rebuilds the card as it stood before it, values every roll through Appraise, and adds the cost
 * to that person's total and ranking. Only then does PlayTurn move the replay on. The game's bonus
 * latch and column count are borrowed meanwhile, and a failure at any point leaves an empty
 * review.
 */
#include "cpu/review.h"

#include "cpu/strong_player.h"
#include "game/scoring.h"
#include "game/turn_log.h"

namespace {

// A choice below this is none the engine could value: the log cannot be right.
constexpr double kNoValue = -1e200;

// Turns pips 1 to 6 into the faces 0 to 5 the engine counts by.
void Faces(const uint8_t dice[kDice], int32_t faces[kDice]) {
    for (int die = 0; die < kDice; ++die) faces[die] = dice[die] - 1;
}

uint8_t Mask(const uint8_t held[kDice]) {
    uint8_t mask = 0;
    // Die 0 is the lowest bit: holding the first and third dice gives 1 + 4 = 5.
    for (int die = 0; die < kDice; ++die) mask |= static_cast<uint8_t>((held[die] ? 1 : 0) << die);
    return mask;
}

// Keeps the costliest decisions, costliest first; the earlier of equal costs first.
void Rank(PersonReview& person, const ReviewedDecision& d) {
    if (d.cost <= 0) return;
    int at = person.costliestCount;
    while (at > 0 && person.costliest[at - 1].cost < d.cost) --at;
    if (at >= kCostliest) return;
    // With a full list, the shift below overwrites the last entry.
    const int last = person.costliestCount < kCostliest ? person.costliestCount : kCostliest - 1;
    for (int i = last; i > at; --i) person.costliest[i] = person.costliest[i - 1];
    person.costliest[at] = d;
    if (person.costliestCount < kCostliest) ++person.costliestCount;
}

// Values one decision of a person's turn; false when the engine cannot value it.
bool Appraise(const PlayerRecord& card, const TurnEntry& turn, int index, int roll, ReviewedDecision& d) {
    int32_t faces[kDice];
    Faces(turn.dice[roll - 1], faces);
    const int rollsLeft = kRollsPerTurn - roll;
    static const ReviewedDecision kFresh;
    d = kFresh;
    d.turn = index;
    d.roll = static_cast<uint8_t>(roll);
    // The last roll of a turn is followed by scoring, each earlier one by a choice of dice to
    // keep.
    d.scoring = roll == turn.rolls;
    for (int die = 0; die < kDice; ++die) d.dice[die] = turn.dice[roll - 1][die];
    StrongAppraisal a;
    if (d.scoring) {
        d.categoryByPlayer = turn.category;
        d.columnByPlayer = turn.column;
        a = StrongAppraise(card, faces, rollsLeft, true, -1, turn.category, turn.column);
    } else {
        d.keptByPlayer = turn.kept[roll - 1];
        a = StrongAppraise(card, faces, rollsLeft, true, d.keptByPlayer, -1, -1);
    }
    // StrongAppraise leaves -1e300 for a cell that is not empty, and for dice kept with no roll
    // left or all five kept.
    if (a.chosenValue < kNoValue) return false;
    if (a.best.scoreNow) {
        d.categoryByEngine = static_cast<int8_t>(a.best.category);
        d.columnByEngine = static_cast<int8_t>(a.best.column);
    } else {
        d.keptByEngine = Mask(a.best.held);
    }
    const double cost = a.bestValue - a.chosenValue;
    d.cost = cost > 0 ? cost : 0;
    return true;
}

}  // namespace

bool ReviewGame(const GameRecord& record, GameReview& out) {
    static const GameReview kNone;
    out = kNone;
    const int seats = record.seatCount;
    // Only a finished game has one turn for each cell of each seat's card.
    if (seats < 1 || seats > kSeats || record.turnCount != seats * kCategories * kColumns) return false;
    bool person[kSeats] = {};
    PlayerRecord cards[kSeats] = {};
    int reviewOf[kSeats] = {};
    for (int seat = 0; seat < seats; ++seat) {
        person[seat] = record.seats[seat].kind == SeatKind::Person;
        for (int category = 0; category < kCategories; ++category) {
            for (int c = 0; c < kColumns; ++c) cards[seat].score[category][c] = record.seats[seat].score[category][c];
        }
        reviewOf[seat] = -1;
        if (person[seat]) {
            reviewOf[seat] = out.personCount;
            out.persons[out.personCount++].seat = seat;
        }
    }
    if (!LogMatchesCards(record.turns, record.turnCount, seats, cards, person)) {
        out = kNone;
        return false;
    }

    // The engine reads the game's bonus latch and column count: the replay's
    // stand in while it values, and the game's are put back after.
    const bool latch = game.bonusLatch;
    const int32_t columns = game.columnCount;
    game.columnCount = kColumns;
    TurnReplay replay;
    StartReplay(replay, seats, person);
    bool replayed = true;
    for (int i = 0; i < record.turnCount && replayed; ++i) {
        const TurnEntry& turn = record.turns[i];
        if (person[turn.seat]) {
            PlayerRecord card{};
            ReplayedCard(replay, turn.seat, card);
            // A turn that marks the latch open was scored with it open.
            game.bonusLatch = replay.latch || turn.latchOpen;
            PersonReview& review = out.persons[reviewOf[turn.seat]];
            for (int roll = 1; roll <= turn.rolls && replayed; ++roll) {
                ReviewedDecision d;
                replayed = Appraise(card, turn, i, roll, d);
                review.totalCost += d.cost;
                Rank(review, d);
            }
        }
        int32_t shown = cards[turn.seat].score[turn.category][turn.column];
        // The final cell may hold bonuses added after this turn; the remainder drops them.
        if (turn.category == Quintaro && shown > 0) shown %= kQuintaroBonus;
        // The turn is played only after its decisions are valued, so ReplayedCard shows the card
        // they were made on.
        replayed = replayed && PlayTurn(replay, turn, shown);
    }
    // Runs after a failed replay as well, so the game gets its own settings back either way.
    game.bonusLatch = latch;
    game.columnCount = columns;
    if (!replayed) out = kNone;
    return replayed;
}
