// The record of finished games: every seat's card and place and the game's
// turn log, kept by the store (store/history.h) and read back for the
// statistics screen, the review of a game and the command line's --stats and
// --history. Plain values: the rules write a turn log as they play, the store
// keeps it, nothing here saves or draws.
#pragma once
#include <cstdint>

#include "game/game_state.h"

enum class SeatKind : uint8_t { Person = 0, Computer = 1, StrongComputer = 2 };

// TurnEntry and kMaxTurns, the turn log as the rules write it, are in
// game/game_state.h: the game in play keeps one.

struct SeatResult {
    char16_t name[kNameLength] = {};
    SeatKind kind = SeatKind::Person;
    int32_t score[kCategories][kColumns] = {};  // every cell filled in a finished game
    int32_t upperBonus[kColumns] = {};
    int32_t total = 0;
    int32_t place = 0;  // 1 = first; equal totals share a place
};

struct GameRecord {
    int64_t id = 0;       // the store's number for the game
    int64_t endedAt = 0;  // seconds since 1970, UTC
    int32_t seatCount = 0;
    SeatResult seats[kSeats] = {};
    int32_t turnCount = 0;
    TurnEntry turns[kMaxTurns] = {};
};

// One player name's figures over every recorded game it sat in.
constexpr int kRecentTotals = 20;  // the line chart's last totals
constexpr int kHistogramBins = 12;
struct PlayerStatistics {
    char16_t name[kNameLength] = {};
    bool computer = false;  // people first, computers apart
    int32_t games = 0;
    int32_t multiPlayerGames = 0;
    int32_t wins = 0;  // first place (shared or not) in a game of two seats or more
    double meanTotal = 0;
    int32_t best = 0;
    int32_t worst = 0;
    double upperBonusRate = 0;  // bonuses made / columns played, 0..1
    int32_t fiveOfAKinds = 0;   // Quintaro cells scored 50 or more (any column)
    int32_t recentCount = 0;
    int32_t recentTotals[kRecentTotals] = {};  // oldest first
    int32_t histogramLow = 0;                  // the first bin's lowest total
    int32_t histogramStep = 1;                 // totals per bin
    int32_t histogram[kHistogramBins] = {};    // games per bin
};
