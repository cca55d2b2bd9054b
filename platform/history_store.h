// The history of finished games on SQLite: a row per game and a row per seat in
// the settings database, beside the keys. Written only inside the high-score
// table's own transaction at a game's end; read only when asked for, through a
// connection of its own opened by the settings' own checks.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/store.h"

// A finished game as the history keeps it: compact columns for the figures,
// the cards and the turn log as bytes the store does not look into.
struct HistorySeatRow {
    std::u16string name;
    int kind = 0;  // 0 person, 1 computer, 2 strong computer
    int total = 0;
    int place = 0;
    int bonuses = 0;    // upper bonuses made, 0..3
    int quintaros = 0;  // Quintaro cells of 50 or more, 0..3
    std::vector<uint8_t> card;
};

struct HistoryGameRow {
    int64_t id = 0;
    int64_t endedAt = 0;
    std::vector<HistorySeatRow> seats;
    bool hasLog = false;  // a game resumed from a save without a log has none
    std::vector<uint8_t> log;
    bool damaged = false;  // read back: a column of the wrong kind or size
};

// Everything one (name, kind, total) holds: the rows the statistics are made of.
struct HistoryTotalsRow {
    std::u16string name;
    int kind = 0;
    int total = 0;
    int games = 0;
    int multiPlayerGames = 0;
    int wins = 0;
    int bonuses = 0;
    int quintaros = 0;
};

// Adds the game inside the key's write transaction (the tables are made on
// first use), so it is kept with the key's writes or dropped with them; false,
// with all of them dropped, when it cannot be written.
bool WriteHistoryWith(KeyHandle key, const HistoryGameRow& game);

// Adds many games in one transaction of a connection of its own (the
// database made when absent): for the benchmarks' generator of a long history.
bool WriteHistoryGames(const std::vector<HistoryGameRow>& games);

// The seats' figures grouped by name, kind and total, people and computers
// alike; *skipped counts the seat rows whose columns no game could have written.
// Read from the sums kept as games are recorded; sums out of step with the
// seats are made again from them first (or, where the file cannot be written,
// the figures are worked out from every seat). False when the history cannot
// be read (no file, no tables: an empty history).
bool ReadHistoryTotals(std::vector<HistoryTotalsRow>& rows, int* skipped);
// The last totals (newest first) of each name of its kind class, at most
// `room` each, through one connection.
struct RecentTotals {
    std::u16string name;
    bool computer = false;
    std::vector<int> totals;
};
bool ReadRecentTotals(std::vector<RecentTotals>& names, int room);
// The ids of the games a name sat in, newest first; every game with no name given.
bool ReadGameIds(const std::u16string* name, std::vector<int64_t>& ids);
// One game; false when absent. Values of the wrong kind read as absent or
// empty, for the caller's checks to refuse.
bool ReadHistoryGame(int64_t id, HistoryGameRow& game);
// Every game, oldest first, through one connection.
bool ReadEveryHistoryGame(const std::function<void(const HistoryGameRow&)>& each);
// Forgets a name's seats and any game left with none; every game when name is null.
bool ClearHistory(const std::u16string* name);
