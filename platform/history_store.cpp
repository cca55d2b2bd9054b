// The history tables. A game is a row of `history_game` (when it ended, its
// seat count, its turn log) and a row of `history_seat` per seat; the seat's
// compact columns carry every figure of the statistics, so they are made by
// SQL over an index that holds those columns, without reading a card or a log.
//
// The tables are made on first use with CREATE ... IF NOT EXISTS and leave the
// file's version alone: an older release never looks at them and still opens
// the file. Nothing reads them at start-up.
#include "platform/history_store.h"

#include <sqlite3.h>

#include <functional>

#include "platform/internal.h"
#include "platform/store_database.h"

namespace {

// A seat row only a hand could have written: a column of the wrong kind, or a
// value no game reaches (a total past the largest card, a place past the seats).
#define HISTORY_SEAT_SOUND                                                                                      \
    "(typeof(name) = 'text' AND length(name) BETWEEN 1 AND 13 AND typeof(kind) = 'integer' AND kind BETWEEN 0" \
    " AND 2 AND typeof(total) = 'integer' AND total BETWEEN 0 AND 99999 AND typeof(seat_count) = 'integer'"   \
    " AND seat_count BETWEEN 1 AND 8 AND typeof(place) = 'integer' AND place BETWEEN 1 AND seat_count"         \
    " AND typeof(bonuses) = 'integer' AND bonuses BETWEEN 0 AND 3 AND typeof(quintaros) = 'integer'"           \
    " AND quintaros BETWEEN 0 AND 3)"

constexpr char kCreateTables[] =
    "CREATE TABLE IF NOT EXISTS history_game("
    "id INTEGER PRIMARY KEY, ended_at INTEGER NOT NULL, seat_count INTEGER NOT NULL, turn_log BLOB);"
    "CREATE TABLE IF NOT EXISTS history_seat("
    "game INTEGER NOT NULL, seat INTEGER NOT NULL, name TEXT NOT NULL, kind INTEGER NOT NULL,"
    " total INTEGER NOT NULL, place INTEGER NOT NULL, seat_count INTEGER NOT NULL,"
    " bonuses INTEGER NOT NULL, quintaros INTEGER NOT NULL, card BLOB NOT NULL, PRIMARY KEY(game, seat));"
    // The figures' index holds whether each row is sound, worked out by SQLite
    // whenever the row is written, by the game or by a hand: reading the
    // statistics then costs a scan of the index and no check per row.
    "CREATE INDEX IF NOT EXISTS history_seat_figures"
    " ON history_seat(name, kind, total, " HISTORY_SEAT_SOUND ", seat_count, place, bonuses, quintaros);"
    "CREATE INDEX IF NOT EXISTS history_seat_games ON history_seat(name, game);";

// The sound rows and the others apart, in the figures' index order.
constexpr char kTotals[] =
    "SELECT name, kind, total, " HISTORY_SEAT_SOUND ", count(*), sum(seat_count >= 2),"
    " sum(seat_count >= 2 AND place = 1), sum(bonuses), sum(quintaros)"
    " FROM history_seat GROUP BY name, kind, total, " HISTORY_SEAT_SOUND;
constexpr char kRecent[] =
    "SELECT total FROM history_seat INDEXED BY history_seat_games WHERE name = ?1 AND (kind > 0) = ?2 AND "
    HISTORY_SEAT_SOUND " ORDER BY game DESC LIMIT ?3";
constexpr char kGamesOf[] = "SELECT DISTINCT game FROM history_seat WHERE name = ?1 ORDER BY game DESC";
constexpr char kAllGames[] = "SELECT id FROM history_game ORDER BY id DESC";
// Sizes are asked first: a value too large is never read.
constexpr char kGame[] =
    "SELECT ended_at, seat_count, typeof(turn_log), length(turn_log) FROM history_game WHERE id = ?1";
constexpr char kGameLog[] = "SELECT turn_log FROM history_game WHERE id = ?1";
constexpr char kSeats[] =
    "SELECT seat, name, kind, total, place, bonuses, quintaros, typeof(card) = 'blob' AND length(card) <= 256,"
    " CASE WHEN typeof(card) = 'blob' AND length(card) <= 256 THEN card END, typeof(name) = 'text'"
    " AND length(name) <= 13 FROM history_seat WHERE game = ?1 ORDER BY seat";
constexpr char kInsertGame[] = "INSERT INTO history_game(ended_at, seat_count, turn_log) VALUES(?1, ?2, ?3)";
constexpr char kInsertSeat[] =
    "INSERT INTO history_seat(game, seat, name, kind, total, place, seat_count, bonuses, quintaros, card)"
    " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";
constexpr char kClearAll[] = "DELETE FROM history_seat; DELETE FROM history_game";
constexpr int kLargestLog = 4096;

bool Run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// A statement finalized when it goes out of scope.
struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) s = nullptr;
    }
    ~Statement() { sqlite3_finalize(s); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return s != nullptr; }
};

// A reading connection that cannot write: the file is opened read-only and
// only when it is ours (its id and version), with the game's usual guards.
struct Reader {
    sqlite3* db = nullptr;
    Reader() {
        const std::string path = SettingsDatabasePath();
        if (path.empty() ||
            sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
            Close();
            return;
        }
        sqlite3_busy_timeout(db, SettingsBusyTimeoutMs());
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        Statement id(db, "SELECT (SELECT application_id FROM pragma_application_id) = ?1 AND"
                         " (SELECT user_version FROM pragma_user_version) = ?2");
        if (id) {
            sqlite3_bind_int(id.s, 1, kApplicationId);
            sqlite3_bind_int(id.s, 2, kSchemaVersion);
        }
        const bool ours = id && sqlite3_step(id.s) == SQLITE_ROW && sqlite3_column_int(id.s, 0) == 1;
        sqlite3_finalize(id.s);
        id.s = nullptr;
        if (!ours) Close();
    }
    ~Reader() { Close(); }
    void Close() {
        sqlite3_close(db);
        db = nullptr;
    }
};

std::u16string Text16(sqlite3_stmt* s, int column) {
    const void* text = sqlite3_column_text16(s, column);
    const int bytes = sqlite3_column_bytes16(s, column);
    if (!text || bytes <= 0) return u"";
    return std::u16string(static_cast<const char16_t*>(text), static_cast<size_t>(bytes) / 2);
}

bool IsInteger(sqlite3_stmt* s, int column) { return sqlite3_column_type(s, column) == SQLITE_INTEGER; }

const HistoryGameRow* pending = nullptr;  // the game WriteHistoryWith adds

bool InsertPending(sqlite3* db) {
    const HistoryGameRow& game = *pending;
    if (!Run(db, kCreateTables)) return false;
    Statement insertGame(db, kInsertGame), insertSeat(db, kInsertSeat);
    if (!insertGame || !insertSeat) return false;
    sqlite3_bind_int64(insertGame.s, 1, game.endedAt);
    sqlite3_bind_int(insertGame.s, 2, static_cast<int>(game.seats.size()));
    if (game.hasLog)
        sqlite3_bind_blob(insertGame.s, 3, game.log.data(), static_cast<int>(game.log.size()), SQLITE_STATIC);
    if (sqlite3_step(insertGame.s) != SQLITE_DONE) return false;
    const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
    for (size_t seat = 0; seat < game.seats.size(); ++seat) {
        const HistorySeatRow& row = game.seats[seat];
        sqlite3_reset(insertSeat.s);
        sqlite3_bind_int64(insertSeat.s, 1, id);
        sqlite3_bind_int(insertSeat.s, 2, static_cast<int>(seat));
        sqlite3_bind_text16(insertSeat.s, 3, row.name.data(), static_cast<int>(row.name.size() * 2), SQLITE_STATIC);
        sqlite3_bind_int(insertSeat.s, 4, row.kind);
        sqlite3_bind_int(insertSeat.s, 5, row.total);
        sqlite3_bind_int(insertSeat.s, 6, row.place);
        sqlite3_bind_int(insertSeat.s, 7, static_cast<int>(game.seats.size()));
        sqlite3_bind_int(insertSeat.s, 8, row.bonuses);
        sqlite3_bind_int(insertSeat.s, 9, row.quintaros);
        sqlite3_bind_blob(insertSeat.s, 10, row.card.data(), static_cast<int>(row.card.size()), SQLITE_STATIC);
        if (sqlite3_step(insertSeat.s) != SQLITE_DONE) return false;
    }
    return true;
}

bool HasTables(sqlite3* db) {
    Statement find(db, "SELECT count(*) = 2 FROM sqlite_schema WHERE type = 'table'"
                       " AND name IN ('history_game', 'history_seat')");
    return find && sqlite3_step(find.s) == SQLITE_ROW && sqlite3_column_int(find.s, 0) == 1;
}

}  // namespace

bool WriteHistoryWith(KeyHandle key, const HistoryGameRow& game) {
    pending = &game;
    const bool written = ChangeWithKey(key, InsertPending);
    pending = nullptr;
    return written;
}

bool WriteHistoryGames(const std::vector<HistoryGameRow>& games) {
    sqlite3* db = OpenSettingsDatabase(true, SettingsBusyTimeoutMs());
    if (!db) return false;
    bool done = Run(db, "BEGIN IMMEDIATE");
    for (size_t i = 0; done && i < games.size(); ++i) {
        pending = &games[i];
        done = InsertPending(db);
    }
    pending = nullptr;
    done = done && Run(db, "COMMIT");
    if (!done) Run(db, "ROLLBACK");
    sqlite3_close(db);
    return done;
}

bool ReadHistoryTotals(std::vector<HistoryTotalsRow>& rows, int* skipped) {
    rows.clear();
    *skipped = 0;
    Reader reader;
    if (!reader.db || !HasTables(reader.db)) return false;
    Statement totals(reader.db, kTotals);
    if (!totals) return false;
    int code;
    while ((code = sqlite3_step(totals.s)) == SQLITE_ROW) {
        if (sqlite3_column_int(totals.s, 3) != 1) {
            *skipped += sqlite3_column_int(totals.s, 4);
            continue;
        }
        HistoryTotalsRow row;
        row.name = Text16(totals.s, 0);
        row.kind = sqlite3_column_int(totals.s, 1);
        row.total = sqlite3_column_int(totals.s, 2);
        row.games = sqlite3_column_int(totals.s, 4);
        row.multiPlayerGames = sqlite3_column_int(totals.s, 5);
        row.wins = sqlite3_column_int(totals.s, 6);
        row.bonuses = sqlite3_column_int(totals.s, 7);
        row.quintaros = sqlite3_column_int(totals.s, 8);
        rows.push_back(std::move(row));
    }
    return code == SQLITE_DONE;
}

bool ReadRecentTotals(const std::u16string& name, bool computer, int room, std::vector<int>& totals) {
    totals.clear();
    Reader reader;
    if (!reader.db || !HasTables(reader.db)) return false;
    Statement recent(reader.db, kRecent);
    if (!recent) return false;
    sqlite3_bind_text16(recent.s, 1, name.data(), static_cast<int>(name.size() * 2), SQLITE_STATIC);
    sqlite3_bind_int(recent.s, 2, computer ? 1 : 0);
    sqlite3_bind_int(recent.s, 3, room);
    int code;
    while ((code = sqlite3_step(recent.s)) == SQLITE_ROW) totals.push_back(sqlite3_column_int(recent.s, 0));
    return code == SQLITE_DONE;
}

bool ReadGameIds(const std::u16string* name, std::vector<int64_t>& ids) {
    ids.clear();
    Reader reader;
    if (!reader.db || !HasTables(reader.db)) return false;
    Statement games(reader.db, name ? kGamesOf : kAllGames);
    if (!games) return false;
    if (name) sqlite3_bind_text16(games.s, 1, name->data(), static_cast<int>(name->size() * 2), SQLITE_STATIC);
    int code;
    while ((code = sqlite3_step(games.s)) == SQLITE_ROW) {
        if (IsInteger(games.s, 0)) ids.push_back(sqlite3_column_int64(games.s, 0));
    }
    return code == SQLITE_DONE;
}

namespace {

// The statements that read one game, prepared once for many.
struct GameReader {
    Reader reader;
    Statement head{reader.db, kGame}, log{reader.db, kGameLog}, seats{reader.db, kSeats};
    bool ready = reader.db && HasTables(reader.db) && head && log && seats;

    bool Read(int64_t id, HistoryGameRow& game) {
        game = HistoryGameRow{};
        game.id = id;
        for (sqlite3_stmt* s : {head.s, log.s, seats.s}) {
            sqlite3_reset(s);
            sqlite3_bind_int64(s, 1, id);
        }
        if (sqlite3_step(head.s) != SQLITE_ROW) return false;
        game.damaged = !IsInteger(head.s, 0) || !IsInteger(head.s, 1);
        game.endedAt = sqlite3_column_int64(head.s, 0);
        const int seatCount = sqlite3_column_int(head.s, 1);
        const std::string logType = reinterpret_cast<const char*>(sqlite3_column_text(head.s, 2));
        const sqlite3_int64 logSize = sqlite3_column_int64(head.s, 3);
        if (logType == "blob" && logSize <= kLargestLog) {
            if (sqlite3_step(log.s) != SQLITE_ROW) return false;
            const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(log.s, 0));
            if (bytes) game.log.assign(bytes, bytes + sqlite3_column_bytes(log.s, 0));
            game.hasLog = true;
        } else if (logType != "null") {
            game.damaged = true;
        }
        int code;
        while ((code = sqlite3_step(seats.s)) == SQLITE_ROW && game.seats.size() <= 8) {
            HistorySeatRow row;
            const bool nameSound = sqlite3_column_int(seats.s, 9) == 1;
            const bool cardSound = sqlite3_column_int(seats.s, 7) == 1;
            if (!nameSound || !cardSound || sqlite3_column_int64(seats.s, 0) != static_cast<int64_t>(game.seats.size()))
                game.damaged = true;
            for (int column = 2; column <= 6; ++column) game.damaged = game.damaged || !IsInteger(seats.s, column);
            if (nameSound) row.name = Text16(seats.s, 1);
            row.kind = sqlite3_column_int(seats.s, 2);
            row.total = sqlite3_column_int(seats.s, 3);
            row.place = sqlite3_column_int(seats.s, 4);
            row.bonuses = sqlite3_column_int(seats.s, 5);
            row.quintaros = sqlite3_column_int(seats.s, 6);
            if (cardSound) {
                const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(seats.s, 8));
                if (bytes) row.card.assign(bytes, bytes + sqlite3_column_bytes(seats.s, 8));
            }
            game.seats.push_back(std::move(row));
        }
        if (static_cast<int>(game.seats.size()) != seatCount) game.damaged = true;
        return true;
    }
};

}  // namespace

bool ReadHistoryGame(int64_t id, HistoryGameRow& game) {
    GameReader reader;
    return reader.ready && reader.Read(id, game);
}

bool ReadEveryHistoryGame(const std::function<void(const HistoryGameRow&)>& each) {
    GameReader reader;
    if (!reader.ready) return false;
    Statement ids(reader.reader.db, "SELECT id FROM history_game ORDER BY id");
    if (!ids) return false;
    HistoryGameRow game;
    int code;
    while ((code = sqlite3_step(ids.s)) == SQLITE_ROW) {
        if (reader.Read(sqlite3_column_int64(ids.s, 0), game)) each(game);
    }
    return code == SQLITE_DONE;
}

bool ClearHistory(const std::u16string* name) {
    sqlite3* db = OpenSettingsDatabase(false, SettingsBusyTimeoutMs());
    if (!db) return !RegFailureReason();  // no file: nothing to clear
    bool done = true;
    if (HasTables(db)) {
        done = Run(db, "BEGIN IMMEDIATE");
        if (done && name) {
            Statement first(db, "DELETE FROM history_seat WHERE name = ?1");
            done = first && sqlite3_bind_text16(first.s, 1, name->data(), static_cast<int>(name->size() * 2),
                                                SQLITE_STATIC) == SQLITE_OK &&
                   sqlite3_step(first.s) == SQLITE_DONE &&
                   Run(db, "DELETE FROM history_game WHERE id NOT IN (SELECT game FROM history_seat)");
        } else if (done) {
            done = Run(db, kClearAll);
        }
        done = done && Run(db, "COMMIT");
        if (!done) Run(db, "ROLLBACK");
    }
    sqlite3_close(db);
    return done;
}
