// The turn log: every turn as it is played (the dice after each roll, the dice
// kept, the cell scored), written by the rules into game.turnLog so that a
// finished game can be recorded whole and reviewed; and its replay, which
// checks a log against the cards it must have written.
#pragma once
#include <cstdint>

#include "game/game_state.h"

// At the end of every roll, with the new dice in place and before HoldOn
// holds them all: a turn's first roll opens its entry.
void LogRollEnded();
// At every scoring, with the cell written: the cell closes the turn's entry,
// which also says when the scoring meets a latch that an undone scoring opened.
void LogScoring(int category, int column);
// At an undo, before the rolls left are put back: a scoring undone reopens its
// entry. The latch it may have opened stays open, as in the rules.
void LogUndoneScoring();
// A new game starts an empty, whole log.
void ClearTurnLog();

// What the rules write in this category (Aces to Chance) for these dice
// (faces 1..6) on this card, the joker's values included.
int32_t CellValue(const PlayerRecord& card, const uint8_t dice[kDice], int category);
// Whether the dice are five of a kind.
bool FiveOfAKind(const uint8_t dice[kDice]);

// A log played again, turn by turn, onto empty cards. `base` holds what each
// scoring wrote and `bonuses` the later-Quintaro bonuses each Quintaro cell has
// gained since; the bonus latch is the game's, shared by every seat.
struct TurnReplay {
    int seatCount = 0;
    PlayerRecord base[kSeats] = {};
    int32_t bonuses[kSeats][kColumns] = {};
    bool person[kSeats] = {};
    bool latch = false;
    int turns = 0;
};

// Empty cards for this many seats; `person[seat]` says who scores by a
// person's rules (the later-Quintaro bonus).
void StartReplay(TurnReplay& replay, int seatCount, const bool* person);
// Whether the turn can be played next: its seat's turn, faces 1..6, kept dice
// unchanged by the next roll, never all five kept, and (when `scored`) a cell
// of the card that is still empty.
bool TurnPlayable(const TurnReplay& replay, const TurnEntry& turn, bool scored);
// Plays a playable, scored turn, writing `written` in its cell: the value the
// dice score there or 0 (a tap before the card showed the new dice). False,
// with nothing changed, when `written` is neither, or when the turn marks the
// latch open where the replay has it open already or the scoring does not meet it.
bool PlayTurn(TurnReplay& replay, const TurnEntry& turn, int32_t written);
// The card as the game shows it: each cell's scoring with the bonuses on top,
// upper bonuses worked out.
void ReplayedCard(const TurnReplay& replay, int seat, PlayerRecord& card);

// Whether the log's `count` scored turns, played in order, write exactly the
// cells of these cards (the cells they do not reach stay empty), names aside.
bool LogMatchesCards(const TurnEntry* turns, int count, int seatCount, const PlayerRecord* cards,
                     const bool* person);
