// The history tables. A game is a row of `history_game` (when it ended, its
// seat count, its turn log) and a row of `history_seat` per seat; the seat's
// compact columns carry every figure of the statistics, and `history_figures`
// keeps their sums by name, kind and total, so the statistics of a long
// history read a few thousand rows, not every seat.
//
// The tables are made on first use with CREATE ... IF NOT EXISTS and leave the
// file's version alone: an older release never looks at them and still opens
// the file. Nothing reads them at start-up.
#include "platform/history_store.h"

#include <sqlite3.h>

#include <functional>
#include <string>
#include <string_view>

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
    // whenever the row is written, by the game or by a hand: working the
    // figures out from the seats costs a scan of the index and no check per row.
    "CREATE INDEX IF NOT EXISTS history_seat_figures"
    " ON history_seat(name, kind, total, " HISTORY_SEAT_SOUND ", seat_count, place, bonuses, quintaros);"
    "CREATE INDEX IF NOT EXISTS history_seat_games ON history_seat(name, game);"
    // The rows no game wrote, kept apart by SQLite whatever writes them: counted
    // in a step, so a hand's damage is seen without reading every seat.
    "CREATE INDEX IF NOT EXISTS history_seat_unsound ON history_seat(game) WHERE NOT " HISTORY_SEAT_SOUND ";"
    // The seats' figures summed by (name, kind, total, soundness): what the
    // statistics show, a few thousand rows however long the history. The game
    // adds each game's seats to it as it records them; history_figures_kept
    // says how many seat rows (and unsound ones) the sums are of, so sums out of
    // step with the seats (a hand's insert, delete or damage, a file an older
    // release recorded games in) are seen and made again from the seats. A
    // hand's edit in place that leaves a row sound changes no count: the
    // statistics then show the game as it was recorded.
    "CREATE TABLE IF NOT EXISTS history_figures("
    "name TEXT NOT NULL, kind INTEGER NOT NULL, total INTEGER NOT NULL, sound INTEGER NOT NULL,"
    " games INTEGER NOT NULL, multi_player INTEGER NOT NULL, wins INTEGER NOT NULL, bonuses INTEGER NOT NULL,"
    " quintaros INTEGER NOT NULL, PRIMARY KEY(name, kind, total, sound)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS history_figures_kept(seats INTEGER NOT NULL, unsound INTEGER NOT NULL);"
    // A history begun here: its sums are kept from its first game.
    "INSERT INTO history_figures_kept SELECT 0, 0 WHERE NOT EXISTS (SELECT 1 FROM history_figures_kept)"
    " AND NOT EXISTS (SELECT 1 FROM history_seat) AND NOT EXISTS (SELECT 1 FROM history_figures);";

// A seat row's share of its group's sums.
#define HISTORY_SEAT_FIGURES                                                                    \
    "name, kind, total, " HISTORY_SEAT_SOUND ", count(*), sum(seat_count >= 2),"               \
    " sum(seat_count >= 2 AND place = 1), sum(bonuses), sum(quintaros)"
#define HISTORY_UNSOUND_SEATS \
    "SELECT count(*) FROM history_seat INDEXED BY history_seat_unsound WHERE NOT " HISTORY_SEAT_SOUND

// The figures worked out from the seats, in the figures' index order.
constexpr char kTotals[] =
    "SELECT " HISTORY_SEAT_FIGURES " FROM history_seat GROUP BY name, kind, total, " HISTORY_SEAT_SOUND;
// The kept sums, when they are of the seats there are now: their counts agree.
constexpr char kKeptSeats[] =
    "SELECT seats FROM history_figures_kept WHERE (SELECT count(*) FROM history_figures_kept) = 1"
    " AND seats = (SELECT count(*) FROM history_seat) AND unsound = (" HISTORY_UNSOUND_SEATS ")";
// Checked here rather than in SQL: a few thousand rows, read as they are.
constexpr char kKeptFigures[] =
    "SELECT name, kind, total, sound, games, multi_player, wins, bonuses, quintaros FROM history_figures";
constexpr char kMakeFigures[] =
    "DELETE FROM history_figures;"
    "INSERT INTO history_figures SELECT " HISTORY_SEAT_FIGURES
    " FROM history_seat GROUP BY name, kind, total, " HISTORY_SEAT_SOUND ";"
    "DELETE FROM history_figures_kept;"
    "INSERT INTO history_figures_kept SELECT count(*), (" HISTORY_UNSOUND_SEATS ") FROM history_seat;";
// A recorded seat added to the sums. The game writes only sound rows, so it
// adds to the sound groups; were a row of its own unsound, the counts would
// disagree at the next reading and the sums be made again from the seats.
constexpr char kAddFigures[] =
    "INSERT INTO history_figures VALUES(?1, ?2, ?3, 1, 1, ?4, ?5, ?6, ?7) ON CONFLICT DO UPDATE SET"
    " games = games + 1, multi_player = multi_player + excluded.multi_player, wins = wins + excluded.wins,"
    " bonuses = bonuses + excluded.bonuses, quintaros = quintaros + excluded.quintaros";
constexpr char kAddKept[] = "UPDATE history_figures_kept SET seats = seats + ?1";
// A name's seats taken out of the sums before they go.
constexpr char kTakeKept[] =
    "UPDATE history_figures_kept SET seats = seats - (SELECT count(*) FROM history_seat WHERE name = ?1),"
    " unsound = unsound - (" HISTORY_UNSOUND_SEATS " AND name = ?1)";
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
constexpr char kClearAll[] =
    "DELETE FROM history_seat; DELETE FROM history_game; DELETE FROM history_figures;"
    " DELETE FROM history_figures_kept; INSERT INTO history_figures_kept VALUES(0, 0)";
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

// The settings file through the store's own checks (another program's file is
// never read, a file on read-only media is read as it stands), closed when it
// goes out of scope; null when there is none. Nothing is made here.
struct Connection {
    sqlite3* db = OpenSettingsDatabase(false, SettingsBusyTimeoutMs());
    Connection() = default;
    ~Connection() { sqlite3_close(db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
};

std::u16string Text16(sqlite3_stmt* s, int column) {
    const void* text = sqlite3_column_text16(s, column);
    const int bytes = sqlite3_column_bytes16(s, column);
    if (!text || bytes <= 0) return u"";
    return std::u16string(static_cast<const char16_t*>(text), static_cast<size_t>(bytes) / 2);
}

bool IsInteger(sqlite3_stmt* s, int column) { return sqlite3_column_type(s, column) == SQLITE_INTEGER; }

// The tables made where any is missing; where all are there, asking costs
// less than parsing their long definitions at every game's end.
bool MakeTables(sqlite3* db) {
    Statement count(db, "SELECT count(*) = 7 FROM sqlite_schema WHERE name IN ('history_game', 'history_seat',"
                        " 'history_seat_figures', 'history_seat_games', 'history_seat_unsound', 'history_figures',"
                        " 'history_figures_kept')");
    if (count && sqlite3_step(count.s) == SQLITE_ROW && sqlite3_column_int(count.s, 0) == 1) return true;
    return Run(db, kCreateTables);
}

bool InsertGame(sqlite3* db, const HistoryGameRow& game) {
    if (!MakeTables(db)) return false;
    Statement insertGame(db, kInsertGame), insertSeat(db, kInsertSeat), addFigures(db, kAddFigures);
    if (!insertGame || !insertSeat || !addFigures) return false;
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
        const bool multiPlayer = game.seats.size() >= 2;
        sqlite3_reset(addFigures.s);
        sqlite3_bind_text16(addFigures.s, 1, row.name.data(), static_cast<int>(row.name.size() * 2), SQLITE_STATIC);
        sqlite3_bind_int(addFigures.s, 2, row.kind);
        sqlite3_bind_int(addFigures.s, 3, row.total);
        sqlite3_bind_int(addFigures.s, 4, multiPlayer);
        sqlite3_bind_int(addFigures.s, 5, multiPlayer && row.place == 1);
        sqlite3_bind_int(addFigures.s, 6, row.bonuses);
        sqlite3_bind_int(addFigures.s, 7, row.quintaros);
        if (sqlite3_step(addFigures.s) != SQLITE_DONE) return false;
    }
    Statement addKept(db, kAddKept);
    if (!addKept) return false;
    sqlite3_bind_int(addKept.s, 1, static_cast<int>(game.seats.size()));
    return sqlite3_step(addKept.s) == SQLITE_DONE;
}

bool HasTables(sqlite3* db) {
    Statement find(db, "SELECT count(*) = 2 FROM sqlite_schema WHERE type = 'table'"
                       " AND name IN ('history_game', 'history_seat')");
    return find && sqlite3_step(find.s) == SQLITE_ROW && sqlite3_column_int(find.s, 0) == 1;
}

// The number of characters of UTF-8 text.
int Characters(const unsigned char* text, int bytes) {
    int characters = 0;
    for (int i = 0; i < bytes; ++i) characters += (text[i] & 0xC0) != 0x80;
    return characters;
}

// The kept sums into `rows`, when they are of the seats there are now and
// every value in them is one the game could have summed; false otherwise.
bool ReadKeptFigures(sqlite3* db, std::vector<HistoryTotalsRow>& rows, int* skipped) {
    Statement kept(db, kKeptSeats), figures(db, kKeptFigures);
    if (!kept || !figures || sqlite3_step(kept.s) != SQLITE_ROW || !IsInteger(kept.s, 0)) return false;
    const sqlite3_int64 seats = sqlite3_column_int64(kept.s, 0);
    sqlite3_int64 summed = 0;
    std::string lastName;  // the rows come by name: each name is made wide once
    std::u16string lastWide;
    int code;
    while ((code = sqlite3_step(figures.s)) == SQLITE_ROW) {
        sqlite3_stmt* f = figures.s;
        for (int column = 1; column <= 8; ++column) {
            if (!IsInteger(f, column)) return false;
        }
        const sqlite3_int64 games = sqlite3_column_int64(f, 4), sound = sqlite3_column_int64(f, 3);
        if (games < 1 || (sound != 0 && sound != 1)) return false;
        summed += games;
        if (sound == 0) {
            *skipped += static_cast<int>(games);
            continue;
        }
        // A group said to be of sound rows holds what a game could have summed.
        const sqlite3_int64 kind = sqlite3_column_int64(f, 1), total = sqlite3_column_int64(f, 2);
        const sqlite3_int64 multi = sqlite3_column_int64(f, 5), wins = sqlite3_column_int64(f, 6),
                            bonuses = sqlite3_column_int64(f, 7), quintaros = sqlite3_column_int64(f, 8);
        if (sqlite3_column_type(f, 0) != SQLITE_TEXT || kind < 0 || kind > 2 || total < 0 || total > 99999 ||
            multi < 0 || multi > games || wins < 0 || wins > multi || bonuses < 0 || bonuses > 3 * games ||
            quintaros < 0 || quintaros > 3 * games)
            return false;
        const auto* name = sqlite3_column_text(f, 0);
        const int bytes = sqlite3_column_bytes(f, 0);
        const std::string_view text(reinterpret_cast<const char*>(name), static_cast<size_t>(bytes));
        if (text != lastName) {
            const int characters = Characters(name, bytes);
            if (characters < 1 || characters > 13) return false;
            lastName.assign(text);
            lastWide = Text16(f, 0);
        }
        HistoryTotalsRow row;
        row.name = lastWide;
        row.kind = static_cast<int>(kind);
        row.total = static_cast<int>(total);
        row.games = static_cast<int>(games);
        row.multiPlayerGames = static_cast<int>(multi);
        row.wins = static_cast<int>(wins);
        row.bonuses = static_cast<int>(bonuses);
        row.quintaros = static_cast<int>(quintaros);
        rows.push_back(std::move(row));
    }
    return code == SQLITE_DONE && summed == seats;
}

// The sums made again from the seats, in one write; false when the file cannot
// be written (read-only media, another program's lock held past the patience).
bool MakeFigures(sqlite3* db) {
    if (!Run(db, "BEGIN IMMEDIATE")) return false;
    if (MakeTables(db) && Run(db, kMakeFigures) && Run(db, "COMMIT")) return true;
    Run(db, "ROLLBACK");
    return false;
}

// The figures worked out from the seats themselves: a scan of every seat.
bool ReadSeatFigures(sqlite3* db, std::vector<HistoryTotalsRow>& rows, int* skipped) {
    Statement totals(db, kTotals);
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

}  // namespace

bool WriteHistoryWith(KeyHandle key, const HistoryGameRow& game) {
    return ChangeWithKey(key, [&](sqlite3* db) { return InsertGame(db, game); });
}

bool WriteHistoryGames(const std::vector<HistoryGameRow>& games) {
    sqlite3* db = OpenSettingsDatabase(true, SettingsBusyTimeoutMs());
    if (!db) return false;
    bool done = Run(db, "BEGIN IMMEDIATE");
    for (size_t i = 0; done && i < games.size(); ++i) done = InsertGame(db, games[i]);
    done = done && Run(db, "COMMIT");
    if (!done) Run(db, "ROLLBACK");
    sqlite3_close(db);
    return done;
}

bool ReadHistoryTotals(std::vector<HistoryTotalsRow>& rows, int* skipped) {
    auto reset = [&] {
        rows.clear();
        *skipped = 0;
    };
    reset();
    Connection file;
    if (!file.db || !HasTables(file.db)) return false;
    if (ReadKeptFigures(file.db, rows, skipped)) return true;
    reset();
    if (MakeFigures(file.db) && ReadKeptFigures(file.db, rows, skipped)) return true;
    reset();
    return ReadSeatFigures(file.db, rows, skipped);
}

bool ReadRecentTotals(std::vector<RecentTotals>& names, int room) {
    for (RecentTotals& name : names) name.totals.clear();
    Connection file;
    if (!file.db || !HasTables(file.db)) return false;
    Statement recent(file.db, kRecent);
    if (!recent) return false;
    for (RecentTotals& name : names) {
        sqlite3_reset(recent.s);
        sqlite3_bind_text16(recent.s, 1, name.name.data(), static_cast<int>(name.name.size() * 2), SQLITE_STATIC);
        sqlite3_bind_int(recent.s, 2, name.computer ? 1 : 0);
        sqlite3_bind_int(recent.s, 3, room);
        int code;
        while ((code = sqlite3_step(recent.s)) == SQLITE_ROW) name.totals.push_back(sqlite3_column_int(recent.s, 0));
        if (code != SQLITE_DONE) return false;
    }
    return true;
}

bool ReadGameIds(const std::u16string* name, std::vector<int64_t>& ids) {
    ids.clear();
    Connection file;
    if (!file.db || !HasTables(file.db)) return false;
    Statement games(file.db, name ? kGamesOf : kAllGames);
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
    Connection file;
    Statement head{file.db, kGame}, log{file.db, kGameLog}, seats{file.db, kSeats};
    bool ready = file.db && HasTables(file.db) && head && log && seats;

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
    Statement ids(reader.file.db, "SELECT id FROM history_game ORDER BY id");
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
        done = Run(db, "BEGIN IMMEDIATE") && MakeTables(db);
        if (done && name) {
            // Every statement takes the name as ?1; the sums are taken down
            // before the seats they are of go.
            for (const char* sql : {kTakeKept, "DELETE FROM history_figures WHERE name = ?1",
                                    "DELETE FROM history_seat WHERE name = ?1"}) {
                Statement step(db, sql);
                done = done && step &&
                       sqlite3_bind_text16(step.s, 1, name->data(), static_cast<int>(name->size() * 2),
                                           SQLITE_STATIC) == SQLITE_OK &&
                       sqlite3_step(step.s) == SQLITE_DONE;
            }
            done = done && Run(db, "DELETE FROM history_game WHERE id NOT IN (SELECT game FROM history_seat)");
        } else if (done) {
            done = Run(db, kClearAll);
        }
        done = done && Run(db, "COMMIT");
        if (!done) Run(db, "ROLLBACK");
    }
    sqlite3_close(db);
    return done;
}
