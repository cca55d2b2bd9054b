#include "game/turn_log.h"

#include "cpu/dice_sets.h"
#include "game/scoring.h"

namespace {

constexpr int kAllKept = (1 << kDice) - 1;

const uint8_t* LastDice(const TurnEntry& turn) { return turn.dice[turn.rolls - 1]; }

// Whether a scoring of these dice leaving the card so opens the latch, or
// earns the bonus once it is open: a person's five of a kind on a card whose
// three Quintaro cells hold one. A computer's scoring does neither.
bool MeetsLatch(bool person, const uint8_t dice[kDice], const PlayerRecord& card) {
    return person && FiveOfAKind(dice) && AllQuintaroCellsScored(card);
}

// Plays the log's turns in order, each writing the cell as the cards show it
// (a Quintaro cell less the bonuses it gained later).
bool PlayScorings(TurnReplay& replay, const TurnEntry* turns, int count, const PlayerRecord* cards) {
    for (int i = 0; i < count; ++i) {
        const TurnEntry& turn = turns[i];
        if (!TurnPlayable(replay, turn, true)) return false;
        int32_t shown = cards[turn.seat].score[turn.category][turn.column];
        if (turn.category == Quintaro && shown > 0) shown %= kQuintaroBonus;
        if (!PlayTurn(replay, turn, shown)) return false;
    }
    return true;
}

// Whether the scoring just written on the game's card, logged as `entry`,
// meets the open latch while the log's turns have not opened it: an undo
// dropped the scoring that did. The replay is asked only in that rare case.
bool LatchOpenUnlogged(const TurnEntry& entry) {
    const PlayerRecord* cards = game.players;
    // A scoring with no roll logged (a card set by hand) cannot play anyway.
    if (entry.rolls < 1 || !game.bonusLatch || !MeetsLatch(cards[entry.seat].isComputer != 1, LastDice(entry), cards[entry.seat]))
        return false;
    bool person[kSeats] = {};
    for (int seat = 0; seat < game.playerCount && seat < kSeats; ++seat) person[seat] = cards[seat].isComputer != 1;
    TurnReplay replay;
    StartReplay(replay, game.playerCount, person);
    return PlayScorings(replay, game.turnLog, game.turnLogCount, cards) && !replay.latch;
}

}  // namespace

void LogRollEnded() {
    if (!game.turnLogWhole || game.turnLogCount >= kMaxTurns) return;
    TurnEntry& entry = game.turnLog[game.turnLogCount];
    const int roll = kRollsPerTurn - game.rollsLeft;
    if (roll < 1 || roll > kRollsPerTurn) return;
    if (roll == 1) {
        entry = TurnEntry{};
        entry.seat = static_cast<uint8_t>(game.currentPlayer);
    } else {
        uint8_t kept = 0;
        for (int die = 0; die < kDice; ++die) {
            if (game.held[die]) kept |= static_cast<uint8_t>(1 << die);
        }
        entry.kept[roll - 2] = kept;
    }
    entry.rolls = static_cast<uint8_t>(roll);
    for (int die = 0; die < kDice; ++die) entry.dice[roll - 1][die] = static_cast<uint8_t>(game.dice[die] + 1);
}

void LogScoring(int category, int column) {
    if (!game.turnLogWhole || game.turnLogCount >= kMaxTurns) return;
    TurnEntry& entry = game.turnLog[game.turnLogCount];
    entry.category = static_cast<int8_t>(category);
    entry.column = static_cast<int8_t>(column);
    entry.latchOpen = LatchOpenUnlogged(entry);
    ++game.turnLogCount;
}

void LogUndoneScoring() {
    // Only a scoring leaves the rolls full; an undo after a roll takes nothing back.
    if (!game.turnLogWhole || game.rollsLeft != kRollsPerTurn || game.turnLogCount < 1) return;
    TurnEntry& entry = game.turnLog[--game.turnLogCount];
    entry.category = entry.column = -1;
    entry.latchOpen = false;
}

void ClearTurnLog() {
    game.turnLogCount = 0;
    game.turnLogWhole = true;
}

bool FiveOfAKind(const uint8_t dice[kDice]) {
    for (int die = 1; die < kDice; ++die) {
        if (dice[die] != dice[0]) return false;
    }
    return true;
}

int32_t CellValue(const PlayerRecord& card, const uint8_t dice[kDice], int category) {
    // Five of a kind once every Quintaro cell holds one, with that face's upper
    // cell written in any column, takes the straights' and full house's values.
    bool joker = false;
    if (FiveOfAKind(dice) && AllQuintaroCellsScored(card)) {
        for (int c = 0; c < kColumns; ++c) joker = joker || card.score[dice[0] - 1][c] != kEmptyCell;
    }
    if (joker) {
        switch (category) {
        case FullHouse: return kFullHouseScore;
        case SmallStraight: return kSmallStraightScore;
        case LargeStraight: return kLargeStraightScore;
        default: break;
        }
    }
    uint8_t counts[6] = {};
    for (int die = 0; die < kDice; ++die) ++counts[dice[die] - 1];
    return dice_sets::CategoryScore(category, counts);
}

void StartReplay(TurnReplay& replay, int seatCount, const bool* person) {
    replay = TurnReplay{};
    replay.seatCount = seatCount;
    for (int seat = 0; seat < kSeats; ++seat) {
        replay.person[seat] = seat < seatCount && person[seat];
        for (auto& row : replay.base[seat].score) {
            for (int32_t& cell : row) cell = kEmptyCell;
        }
    }
}

bool TurnPlayable(const TurnReplay& replay, const TurnEntry& turn, bool scored) {
    if (replay.seatCount < 1 || replay.seatCount > kSeats) return false;
    if (turn.seat != replay.turns % replay.seatCount) return false;
    if (turn.rolls < 1 || turn.rolls > kRollsPerTurn) return false;
    for (int roll = 0; roll < turn.rolls; ++roll) {
        for (int die = 0; die < kDice; ++die) {
            if (turn.dice[roll][die] < 1 || turn.dice[roll][die] > 6) return false;
            if (roll > 0 && (turn.kept[roll - 1] >> die & 1) && turn.dice[roll][die] != turn.dice[roll - 1][die])
                return false;
        }
        if (roll > 0 && (turn.kept[roll - 1] & kAllKept) == kAllKept) return false;
        if (roll > 0 && turn.kept[roll - 1] > kAllKept) return false;
    }
    for (int roll = turn.rolls; roll < kRollsPerTurn; ++roll) {
        if (roll > 0 && turn.kept[roll - 1] != 0) return false;
    }
    if (!scored) return turn.category == -1 && turn.column == -1 && !turn.latchOpen;
    if (turn.category < 0 || turn.category >= kCategories || turn.column < 0 || turn.column >= kColumns) return false;
    return replay.base[turn.seat].score[turn.category][turn.column] == kEmptyCell;
}

void ReplayedCard(const TurnReplay& replay, int seat, PlayerRecord& card) {
    for (int category = 0; category < kCategories; ++category) {
        for (int c = 0; c < kColumns; ++c) card.score[category][c] = replay.base[seat].score[category][c];
    }
    for (int c = 0; c < kColumns; ++c) {
        card.score[Quintaro][c] += kQuintaroBonus * replay.bonuses[seat][c];
        card.upperBonus[c] = UpperBonus(card, c);
    }
}

bool PlayTurn(TurnReplay& replay, const TurnEntry& turn, int32_t written) {
    PlayerRecord card{};
    ReplayedCard(replay, turn.seat, card);
    const uint8_t* dice = LastDice(turn);
    if (written != 0 && written != CellValue(card, dice, turn.category)) return false;
    card.score[turn.category][turn.column] = written;
    // The first scoring that meets the latch opens it, each later one earns
    // the bonus in the scored column. A turn marks the latch open only where
    // the log's own turns left it closed and the scoring meets it.
    const bool meets = MeetsLatch(replay.person[turn.seat], dice, card);
    if (turn.latchOpen && (replay.latch || !meets)) return false;
    replay.base[turn.seat].score[turn.category][turn.column] = written;
    if (meets) {
        if (replay.latch || turn.latchOpen) ++replay.bonuses[turn.seat][turn.column];
        replay.latch = true;
    }
    ++replay.turns;
    return true;
}

bool LogMatchesCards(const TurnEntry* turns, int count, int seatCount, const PlayerRecord* cards,
                     const bool* person) {
    if (count < 0 || count > kMaxTurns || seatCount < 1 || seatCount > kSeats) return false;
    TurnReplay replay;
    StartReplay(replay, seatCount, person);
    if (!PlayScorings(replay, turns, count, cards)) return false;
    for (int seat = 0; seat < seatCount; ++seat) {
        PlayerRecord card{};
        ReplayedCard(replay, seat, card);
        for (int category = 0; category < kCategories; ++category) {
            for (int c = 0; c < kColumns; ++c) {
                if (card.score[category][c] != cards[seat].score[category][c]) return false;
            }
        }
    }
    return true;
}
