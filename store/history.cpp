/*
 * Turns finished games into history rows and back, and works out player statistics. A game's end
 * builds a GameRecord, packs it into a row and queues it in endedGames; the queue is written later
 * under the caller's key and emptied by a separate call. On the way back DecodeGame works the
 * figures out again from the cards and checks the log against them, and a row that disagrees is
 * skipped and reported or counted. Statistics come from the store's totals rows instead, without
 * passing through DecodeGame.
 */
#include "store/history.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <utility>

#include "game/scoring.h"
#include "game/turn_log.h"
#include "platform/history_store.h"
#include "platform/text.h"
#include "store/saved_game.h"
#include "store/turn_bytes.h"

namespace {

constexpr size_t kCardBytes = 2 * kCategories * kColumns;

std::vector<HistoryGameRow> endedGames;  // waiting for the high-score table's transaction

// Low byte first, category by category, in the order ReadCard expects: 260 becomes 4, 1, and -1
// becomes 255, 255.
std::vector<uint8_t> CardBytes(const PlayerRecord& player) {
    std::vector<uint8_t> bytes;
    for (int category = 0; category < kCategories; ++category) {
        for (int c = 0; c < kColumns; ++c) {
            const int32_t cell = player.score[category][c];
            bytes.push_back(static_cast<uint8_t>(cell & 0xFF));
            bytes.push_back(static_cast<uint8_t>(cell >> 8 & 0xFF));
        }
    }
    return bytes;
}

bool ReadCard(const std::vector<uint8_t>& bytes, SeatResult& seat) {
    // Checked first, since the loop indexes two bytes per cell without looking again.
    if (bytes.size() != kCardBytes) return false;
    size_t at = 0;
    for (int category = 0; category < kCategories; ++category) {
        for (int c = 0; c < kColumns; ++c) {
            // The cast brings the sign back: 255, 255 joins to 65535 and reads as -1.
            const auto cell = static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8);
            at += 2;
            // A finished game's card has every cell written.
            if (cell == kEmptyCell || !PossibleCell(category, cell)) return false;
            seat.score[category][c] = cell;
        }
    }
    return true;
}

PlayerRecord AsPlayer(const SeatResult& seat) {
    PlayerRecord player{};
    std::memcpy(player.score, seat.score, sizeof player.score);
    return player;
}

// The record as the rows hold it, when every part of it could have been
// written by a game: sound columns, possible cards whose figures agree with
// them, and a turn log (when there is one) that plays to the cards.
bool DecodeGame(const HistoryGameRow& row, GameRecord& out) {
    // Cleared first: the name copy below writes no terminator and relies on the zero already
    // there. After a false return out may be half filled.
    out = GameRecord{};
    if (row.damaged || row.seats.empty() || row.seats.size() > kSeats) return false;
    out.id = row.id;
    out.endedAt = row.endedAt;
    out.seatCount = static_cast<int32_t>(row.seats.size());
    int32_t totals[kSeats] = {};
    for (int s = 0; s < out.seatCount; ++s) {
        const HistorySeatRow& from = row.seats[static_cast<size_t>(s)];
        SeatResult& seat = out.seats[s];
        if (from.name.empty() || from.name.size() >= kNameLength || from.kind < 0 || from.kind > 2) return false;
        std::copy(from.name.begin(), from.name.end(), seat.name);
        seat.kind = static_cast<SeatKind>(from.kind);
        if (!ReadCard(from.card, seat)) return false;
        const PlayerRecord player = AsPlayer(seat);
        // Both count columns, by the same tests as RowOf; a change to one side alone would make
        // its rows fail here.
        int bonuses = 0, quintaros = 0;
        for (int c = 0; c < kColumns; ++c) {
            seat.upperBonus[c] = UpperBonus(player, c);
            bonuses += seat.upperBonus[c] > 0;
            quintaros += seat.score[Quintaro][c] >= kQuintaroScore;
        }
        seat.total = GrandTotal(player);
        if (seat.total != from.total || bonuses != from.bonuses || quintaros != from.quintaros) return false;
        totals[s] = seat.total;
    }
    // A place depends on the totals of the whole table, so it needs a second loop.
    for (int s = 0; s < out.seatCount; ++s) {
        out.seats[s].place = Place(totals, out.seatCount, s);
        if (out.seats[s].place != row.seats[static_cast<size_t>(s)].place) return false;
    }
    if (!row.hasLog) return true;  // a game resumed from a save without a log
    int count = 0;
    if (!UnpackTurns(row.log.data(), row.log.size(), out.turns, kMaxTurns, &count)) return false;
    // A finished game has one turn for each cell of each card.
    if (count != out.seatCount * kCategories * kColumns) return false;
    PlayerRecord cards[kSeats] = {};
    bool person[kSeats] = {};
    for (int s = 0; s < out.seatCount; ++s) {
        cards[s] = AsPlayer(out.seats[s]);
        person[s] = out.seats[s].kind == SeatKind::Person;
    }
    if (!LogMatchesCards(out.turns, count, out.seatCount, cards, person)) return false;
    out.turnCount = count;
    return true;
}

std::u16string NameOf(const char16_t* name) { return std::u16string(name, WideLength(name)); }

HistoryGameRow RowOf(const GameRecord& record, bool hasLog) {
    HistoryGameRow row;
    row.endedAt = record.endedAt;
    for (int s = 0; s < record.seatCount; ++s) {
        const SeatResult& from = record.seats[s];
        HistorySeatRow seat;
        seat.name = NameOf(from.name);
        seat.kind = static_cast<int>(from.kind);
        seat.total = from.total;
        seat.place = from.place;
        PlayerRecord player = AsPlayer(from);
        for (int c = 0; c < kColumns; ++c) {
            seat.bonuses += UpperBonus(player, c) > 0;
            seat.quintaros += from.score[Quintaro][c] >= kQuintaroScore;
        }
        seat.card = CardBytes(player);
        row.seats.push_back(std::move(seat));
    }
    row.hasLog = hasLog;
    if (hasLog) {
        // Sized for the longest packing, then cut to the length PackTurns returns.
        row.log.resize(static_cast<size_t>(record.turnCount) * kTurnBytesMax);
        row.log.resize(PackTurns(record.turns, record.turnCount, row.log.data()));
    }
    return row;
}

}  // namespace

void TellSkipped(int skipped) {
    if (skipped == 1)
        std::fprintf(stderr, "bolvane: 1 damaged history row was skipped\n");
    else if (skipped > 1)
        std::fprintf(stderr, "bolvane: %d damaged history rows were skipped\n", skipped);
}

// Totals come before places, as Place compares a seat with the others. Seats past seatCount and
// turns past turnCount keep what out held before, so readers must go by the counts.
void MakeGameRecord(const GameState& state, GameRecord& out) {
    out.id = 0;
    out.endedAt = static_cast<int64_t>(std::time(nullptr));
    out.seatCount = state.playerCount;
    int32_t totals[kSeats] = {};
    for (int s = 0; s < state.playerCount; ++s) totals[s] = GrandTotal(state.players[s]);
    for (int s = 0; s < state.playerCount; ++s) {
        const PlayerRecord& player = state.players[s];
        SeatResult& seat = out.seats[s];
        seat = SeatResult{};
        WideCopy(seat.name, kNameLength, player.name);
        // StrongPlayers is one option for the whole game, so its value at this moment labels the
        // computer seats alike.
        seat.kind = player.isComputer != 1                     ? SeatKind::Person
                    : state.options[StrongPlayers] == 1 ? SeatKind::StrongComputer
                                                              : SeatKind::Computer;
        std::memcpy(seat.score, player.score, sizeof seat.score);
        for (int c = 0; c < kColumns; ++c) seat.upperBonus[c] = UpperBonus(player, c);
        seat.total = totals[s];
        seat.place = Place(totals, state.playerCount, s);
    }
    out.turnCount = state.turnLogWhole ? state.turnLogCount : 0;
    std::copy(state.turnLog, state.turnLog + out.turnCount, out.turns);
}

void KeepEndedGameRecord() {
    if (game.playerCount < 1 || game.playerCount > kSeats) return;
    static GameRecord record;  // large: kept off the stack
    MakeGameRecord(game, record);
    endedGames.push_back(RowOf(record, game.turnLogWhole));
}

bool RecordGames(const GameRecord* records, int count) {
    std::vector<HistoryGameRow> rows;
    // A turn count above 0 stands for having a log; MakeGameRecord sets 0 when the log is not
    // whole.
    for (int i = 0; i < count; ++i) rows.push_back(RowOf(records[i], records[i].turnCount > 0));
    return WriteHistoryGames(rows);
}

// Stops at the first failure and leaves the queue as it was, even on success. A failed transaction
// can so be tried again with the same rows; after one that held, ForgetEndedGameRecords must run
// or the next call writes them again.
bool WriteEndedGameRecordsWith(KeyHandle key) {
    for (const HistoryGameRow& row : endedGames) {
        if (!WriteHistoryWith(key, row)) return false;
    }
    return true;
}

void ForgetEndedGameRecords() { endedGames.clear(); }

bool LoadStatistics(std::vector<PlayerStatistics>& out) {
    out.clear();
    std::vector<HistoryTotalsRow> rows;
    int skipped = 0;
    const bool read = ReadHistoryTotals(rows, &skipped);
    TellSkipped(skipped);
    if (!read) return false;

    struct Figures {
        PlayerStatistics stats;
        int64_t sum = 0;
        int64_t bonuses = 0;
        std::vector<std::pair<int, int>> totals;  // (total, games)
    };
    // People first, then computers, each by name.
    std::map<std::pair<bool, std::u16string>, Figures> byName;
    for (const HistoryTotalsRow& row : rows) {
        // Every kind but 0 counts as a computer, so computers of different kinds under one name
        // share an entry, while a person of that name keeps a separate one.
        const bool computer = row.kind != 0;
        Figures& f = byName[{computer, row.name}];
        PlayerStatistics& s = f.stats;
        // Zero games marks an entry the map has just made. Best and worst start from its first
        // total; a worst starting at 0 would stay there.
        if (s.games == 0) {
            std::copy_n(row.name.begin(), std::min<size_t>(row.name.size(), kNameLength - 1), s.name);
            s.computer = computer;
            s.best = s.worst = row.total;
        }
        s.games += row.games;
        s.multiPlayerGames += row.multiPlayerGames;
        s.wins += row.wins;
        s.fiveOfAKinds += row.quintaros;
        s.best = std::max(s.best, row.total);
        s.worst = std::min(s.worst, row.total);
        // A row stands for row.games games with the same total: 250 over 3 games adds 750.
        f.sum += static_cast<int64_t>(row.total) * row.games;
        f.bonuses += row.bonuses;
        f.totals.emplace_back(row.total, row.games);
    }
    std::vector<RecentTotals> recent;
    // The loop below matches answers to players by position, so byName must not change in between.
    // If this read fails, recentCount stays 0 and the other figures are still returned.
    for (const auto& [key, f] : byName) recent.push_back({key.second, key.first, {}});
    const bool recentRead = ReadRecentTotals(recent, kRecentTotals);
    size_t next = 0;
    for (auto& [key, f] : byName) {
        PlayerStatistics& s = f.stats;
        s.meanTotal = static_cast<double>(f.sum) / s.games;
        s.upperBonusRate = static_cast<double>(f.bonuses) / (static_cast<double>(s.games) * kColumns);
        s.histogramLow = s.worst;
        // The range divided by the bins, rounded down, plus one, so that the best total still
        // lands in the last bin or before it. With 10 bins and totals from 200 to 300 the step is
        // 110 / 10 = 11, and 300 falls in bin 100 / 11 = 9. When all totals are equal the step is
        // 1 and they share bin 0.
        s.histogramStep = std::max(1, (s.best - s.worst + kHistogramBins) / kHistogramBins);
        for (const auto& [total, games] : f.totals) {
            const int bin = std::min(kHistogramBins - 1, (total - s.histogramLow) / s.histogramStep);
            s.histogram[bin] += games;
        }
        const std::vector<int>& last = recent[next++].totals;
        if (recentRead) {
            s.recentCount = static_cast<int32_t>(std::min<size_t>(last.size(), kRecentTotals));
            // The totals arrive newest first, so the front is the part to keep: 300, 280, 260 is
            // stored as 260, 280, 300.
            std::reverse_copy(last.begin(), last.begin() + s.recentCount, s.recentTotals);  // oldest first
        }
        out.push_back(s);
    }
    return true;
}

bool LoadGamesOf(const char16_t* name, std::vector<int64_t>& ids) {
    const std::u16string wanted = NameOf(name);
    return ReadGameIds(&wanted, ids);
}

bool LoadGameRecord(int64_t id, GameRecord& out) {
    HistoryGameRow row;
    if (!ReadHistoryGame(id, row)) return false;
    if (DecodeGame(row, out)) return true;
    TellSkipped(1);
    return false;
}

bool LoadLastGameRecord(GameRecord& out) {
    std::vector<int64_t> ids;
    // The first id is taken as the latest game. If that game is damaged the call fails; it does
    // not fall back to an older one.
    if (!ReadGameIds(nullptr, ids) || ids.empty()) return false;
    return LoadGameRecord(ids.front(), out);
}

bool ClearStatisticsOf(const char16_t* name) {
    const std::u16string wanted = NameOf(name);
    return ClearHistory(&wanted);
}

bool ClearAllStatistics() { return ClearHistory(nullptr); }

bool ForEveryRecordedGame(const std::function<void(const GameRecord&)>& each, int* skipped) {
    *skipped = 0;
    static GameRecord record;  // large: kept off the stack
    // The static record is overwritten by the next good row, so the callback must copy what it
    // keeps and must not start another such pass. Damaged rows are only counted here; telling the
    // player is left to the caller.
    return ReadEveryHistoryGame([&](const HistoryGameRow& row) {
        if (DecodeGame(row, record))
            each(record);
        else
            ++*skipped;
    });
}
