// The game in progress on SQLite: a table of at most one row in the settings
// database. Each write is one transaction, so a save killed half-way leaves the
// game saved before it.
//
// A save comes at every roll and must not wait for the disk. So the file is
// kept in write-ahead mode, where a commit that is not synced at once still
// survives the program being killed or crashing, and a power cut can only take
// the last saves back, never damage the file; the high scores and options keep
// their own fully synced commits. The writing connection stays open between
// saves (a write-ahead log is only cheap to open while someone holds it), and
// is opened afresh whenever the file at the settings path is no longer the one
// it holds (moved aside, removed, another folder) or after a fork.
#include "platform/game_store.h"

#include <sqlite3.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/internal.h"
#include "platform/store_database.h"

namespace {

// No frame takes memory from the heap, and a save runs inside a frame. SQLite
// takes a cursor and a record buffer from its allocator at every write, so
// while a save runs its allocator hands out blocks of a fixed arena, kept on a
// free list per size, and gives them back there; everything else (and any block
// the arena cannot hold) comes from SQLite's own allocator as before.
namespace pool {

constexpr size_t kArenaSize = 256 * 1024;
constexpr int kClasses = 12;  // blocks of 32 bytes to 64 KB
constexpr size_t kHeader = 16;  // the block's class, kept before it, alignment kept

alignas(16) unsigned char arena[kArenaSize];
size_t used = 0;
void* freeBlocks[kClasses] = {};
bool active = false;  // a save is running
sqlite3_mem_methods system{};

size_t ClassSize(int c) { return size_t{32} << c; }

bool Owns(const void* block) {
    const auto* p = static_cast<const unsigned char*>(block);
    return p >= arena && p < arena + kArenaSize;
}

int& ClassOf(void* block) { return *reinterpret_cast<int*>(static_cast<unsigned char*>(block) - kHeader); }

void* Take(int size) {
    if (!active || size <= 0) return nullptr;
    int c = 0;
    while (c < kClasses && ClassSize(c) < static_cast<size_t>(size)) ++c;
    if (c == kClasses) return nullptr;
    if (void* block = freeBlocks[c]) {
        freeBlocks[c] = *static_cast<void**>(block);
        return block;
    }
    if (used + kHeader + ClassSize(c) > kArenaSize) return nullptr;
    void* block = arena + used + kHeader;
    used += kHeader + ClassSize(c);
    ClassOf(block) = c;
    return block;
}

void* Malloc(int size) {
    if (void* block = Take(size)) return block;
    return system.xMalloc(size);
}

void Free(void* block) {
    if (!Owns(block)) return system.xFree(block);
    const int c = ClassOf(block);
    *static_cast<void**>(block) = freeBlocks[c];
    freeBlocks[c] = block;
}

int Size(void* block) { return Owns(block) ? static_cast<int>(ClassSize(ClassOf(block))) : system.xSize(block); }

void* Realloc(void* block, int size) {
    if (!Owns(block)) return system.xRealloc(block, size);
    if (size > 0 && static_cast<size_t>(size) <= ClassSize(ClassOf(block))) return block;
    void* grown = Malloc(size);
    if (!grown) return nullptr;
    std::memcpy(grown, block, ClassSize(ClassOf(block)));
    Free(block);
    return grown;
}

int Roundup(int size) { return system.xRoundup(size); }
int Init(void* data) { return system.xInit(data); }
void Shutdown(void* data) { system.xShutdown(data); }

// Before SQLite's first use in the program: its allocator is set once, at load.
bool Install() {
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &system) != SQLITE_OK) return false;
    static const sqlite3_mem_methods methods{Malloc, Free, Realloc, Size, Roundup, Init, Shutdown, nullptr};
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
}
[[maybe_unused]] const bool installed = Install();

// Blocks of a save come from the arena while one of these lives.
struct Saving {
    Saving() { active = installed; }
    ~Saving() { active = false; }
};

}  // namespace pool

// One row per copy of the game that plays one: a copy's id is drawn at its
// first save, or taken over with the game it restores, so ending one copy's
// game never deletes another's. `saved` orders the rows: a start offers the
// game saved last. A row refused at a start is set aside under its negated id.
//
// The first releases kept one row, id 1, with a check that allowed no other.
// Their table is moved to this one once, in a write transaction; an older
// release still finds its statements work here: it writes and reads only its
// row 1 (seeing no game of a newer copy) and, at a game's end, clears every row.
constexpr char kCreateTable[] =
    "CREATE TABLE IF NOT EXISTS saved_game("
    "id INTEGER PRIMARY KEY, saved INTEGER NOT NULL DEFAULT 0, data BLOB NOT NULL)";
constexpr char kFirstShape[] =
    "SELECT count(*) = 0 FROM pragma_table_info('saved_game') WHERE name = 'saved'";
constexpr char kMoveFromFirstShape[] =
    "ALTER TABLE saved_game RENAME TO saved_game_1;"
    "CREATE TABLE saved_game(id INTEGER PRIMARY KEY, saved INTEGER NOT NULL DEFAULT 0, data BLOB NOT NULL);"
    "INSERT INTO saved_game(id, saved, data) SELECT id, 0, data FROM saved_game_1;"
    "DROP TABLE saved_game_1;";
constexpr char kWrite[] =
    "INSERT OR REPLACE INTO saved_game(id, saved, data)"
    " VALUES(?2, (SELECT coalesce(max(saved), 0) + 1 FROM saved_game), ?1)";
// The latest row's size is asked first: a value too large is never read.
// Neither column is read unless it is of its one right kind: a text's length
// counts its characters, and a blob in `saved` would be read to reach `data`
// (such a row is not ours and is passed over).
constexpr char kFindLatest[] =
    "SELECT id, typeof(data) = 'blob', CASE WHEN typeof(data) = 'blob' THEN length(data) END FROM saved_game"
    " WHERE id > 0 AND typeof(saved) = 'integer' ORDER BY saved DESC, id DESC LIMIT 1";
constexpr char kFindInFirstShape[] =
    "SELECT id, typeof(data) = 'blob', CASE WHEN typeof(data) = 'blob' THEN length(data) END FROM saved_game"
    " WHERE id = 1";
constexpr char kRead[] = "SELECT data FROM saved_game WHERE id = ?1";
constexpr char kClear[] = "DELETE FROM saved_game WHERE id = ?1";
constexpr char kSetAside[] = "INSERT OR REPLACE INTO saved_game(id, saved, data) SELECT -id, saved, data FROM saved_game"
                             " WHERE id = ?1; DELETE FROM saved_game WHERE id = ?1";

// This copy's row; 0 until it saves or restores a game. A forked child draws its own.
sqlite3_int64 ownId = 0;
pid_t ownIdPid = 0;

// This copy's row if it has one, else 0 (which names no row).
sqlite3_int64 KnownId() { return ownIdPid == getpid() ? ownId : 0; }

sqlite3_int64 OwnId() {
    if (ownId != 0 && ownIdPid == getpid()) return ownId;
    uint64_t drawn = 0;
    if (getrandom(&drawn, sizeof drawn, 0) != static_cast<ssize_t>(sizeof drawn))
        drawn = static_cast<uint64_t>(time(nullptr)) << 20 ^ static_cast<uint64_t>(getpid());
    // Positive, and never the first releases' 1.
    ownId = static_cast<sqlite3_int64>(drawn >> 2) + 2;
    ownIdPid = getpid();
    return ownId;
}

// The settings folder follows these variables; the connection is only reused
// while they are unchanged.
bool SameVariable(const std::string& kept, bool wasSet, const char* name) {
    const char* now = std::getenv(name);
    return wasSet ? now && kept == now : !now;
}

struct Writer {
    sqlite3* db = nullptr;
    pid_t owner = 0;
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    std::string configHome, home;
    bool configHomeSet = false, homeSet = false;
    // Prepared once per connection, so a save in the steady state allocates nothing.
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* write = nullptr;
    sqlite3_stmt* clear = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
};
Writer writer;

bool Run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Why the last save or clearing failed, kept in place: a save runs inside a frame.
char failure[200] = "";

void NoteFailure(const char* reason) {
    std::snprintf(failure, sizeof failure, "%s", reason && reason[0] ? reason : "unknown");
}

bool IsBusy(int code) {
    code &= 0xFF;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

int StepCode(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code;
}

bool Step(sqlite3_stmt* statement) { return StepCode(statement) == SQLITE_DONE; }

void Drop() {
    // A connection inherited through fork belongs to the parent: it is forgotten, not closed.
    if (writer.db && writer.owner == getpid()) {
        for (sqlite3_stmt* statement : {writer.begin, writer.write, writer.clear, writer.commit, writer.rollback})
            sqlite3_finalize(statement);
        sqlite3_close(writer.db);
    }
    writer = Writer{};
}

bool StillInPlace() {
    if (!writer.db || writer.owner != getpid()) return false;
    if (!SameVariable(writer.configHome, writer.configHomeSet, "XDG_CONFIG_HOME")) return false;
    if (!SameVariable(writer.home, writer.homeSet, "HOME")) return false;
    struct stat info;
    return stat(writer.path.c_str(), &info) == 0 && info.st_dev == writer.device && info.st_ino == writer.inode;
}

// One number from a statement without parameters.
bool Number(sqlite3* db, const char* sql, int* value) {
    sqlite3_stmt* statement = nullptr;
    bool done = false;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
        *value = sqlite3_column_int(statement, 0);
        done = true;
    }
    sqlite3_finalize(statement);
    return done;
}

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
}

// The open writing connection to the settings file that is in place now.
sqlite3* Connection(int busyTimeoutMs) {
    if (StillInPlace()) return writer.db;
    Drop();
    const std::string path = SettingsDatabasePath();
    sqlite3* db = OpenSettingsDatabase(true, busyTimeoutMs);
    struct stat info;
    if (!db || stat(path.c_str(), &info) != 0) {
        sqlite3_close(db);
        return nullptr;
    }
    writer.db = db;
    writer.owner = getpid();
    writer.path = path;
    writer.device = info.st_dev;
    writer.inode = info.st_ino;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    writer.configHomeSet = configHome != nullptr;
    writer.configHome = configHome ? configHome : "";
    writer.homeSet = home != nullptr;
    writer.home = home ? home : "";
    Run(db, "PRAGMA journal_mode = WAL");
    Run(db, "PRAGMA synchronous = NORMAL");
    // The first releases' table is moved to this shape once, unless another
    // copy has done it since; a table of another shape under our name (edited
    // by hand) is replaced.
    int firstShape = 0;
    if (Run(db, kCreateTable) && Number(db, kFirstShape, &firstShape) && firstShape) {
        if (Run(db, "BEGIN IMMEDIATE")) {
            if (Number(db, kFirstShape, &firstShape) && (!firstShape || Run(db, kMoveFromFirstShape)))
                Run(db, "COMMIT");
            else
                Run(db, "ROLLBACK");
        }
    }
    bool ready = Run(db, kCreateTable) && Prepare(db, kWrite, &writer.write);
    if (!ready) {
        ready = Run(db, "DROP TABLE IF EXISTS saved_game") && Run(db, kCreateTable) &&
                Prepare(db, kWrite, &writer.write);
    }
    ready = ready && Prepare(db, "BEGIN IMMEDIATE", &writer.begin) && Prepare(db, kClear, &writer.clear) &&
            Prepare(db, "COMMIT", &writer.commit) && Prepare(db, "ROLLBACK", &writer.rollback);
    if (!ready) {
        Drop();
        return nullptr;
    }
    return db;
}

void TellHeadless(const uint8_t* bytes, uint32_t size) {
    const PlatformState& p = Platform();
    if (p.headless && p.options.beforeGameStoreWrite) p.options.beforeGameStoreWrite(bytes, size);
}

// Runs one statement in a write transaction of its own; false, with nothing
// changed, on failure. Unless `wait`, another program's lock fails the save at
// once: the frame goes on and the caller tries again later.
bool Transaction(sqlite3_stmt* Writer::*change, bool wait, const uint8_t* bytes = nullptr, uint32_t size = 0) {
    const pool::Saving saving;
    const int timeout = wait ? SettingsBusyTimeoutMs() : 0;
    if (!Connection(timeout)) {
        NoteFailure(RegFailureReason() ? RegFailureReason() : "the settings folder cannot be reached");
        return false;
    }
    sqlite3_busy_timeout(writer.db, timeout);
    const int began = StepCode(writer.begin);
    if (began != SQLITE_DONE) {
        NoteFailure(sqlite3_errmsg(writer.db));
        if (!IsBusy(began)) Drop();  // the next save starts from a fresh open
        return false;
    }
    sqlite3_stmt* statement = writer.*change;
    if (bytes) {
        sqlite3_bind_blob(statement, 1, bytes, static_cast<int>(size), SQLITE_STATIC);
        sqlite3_bind_int64(statement, 2, OwnId());
    } else {
        sqlite3_bind_int64(statement, 1, KnownId());
    }
    int code = StepCode(statement);
    if (code == SQLITE_DONE) code = StepCode(writer.commit);
    sqlite3_clear_bindings(statement);
    if (code != SQLITE_DONE) {
        NoteFailure(sqlite3_errmsg(writer.db));
        Step(writer.rollback);
        if (!IsBusy(code)) Drop();
        return false;
    }
    return true;
}

// Two copies that restore the same game (started at once, each past its own
// copy check) would otherwise save over each other's play in one row, and the
// first to end would delete the other's game. So the row read is moved under a
// fresh id of this copy's in one write: a copy that restores it after plays
// on in a row of its own, and this copy's next save makes its row again. The
// first releases' row 1 stays where those releases look for it.
void Claim(sqlite3* db) {
    const sqlite3_int64 read = ownId;
    if (read < 2) return;
    ownId = 0;
    const sqlite3_int64 fresh = OwnId();
    sqlite3_stmt* move = nullptr;
    bool moved = false;
    if (sqlite3_prepare_v2(db, "UPDATE saved_game SET id = ?1 WHERE id = ?2", -1, &move, nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(move, 1, fresh);
        sqlite3_bind_int64(move, 2, read);
        moved = sqlite3_step(move) == SQLITE_DONE && sqlite3_changes(db) == 1;
    }
    sqlite3_finalize(move);
    // A file that cannot be written keeps the row where it is, and so does this copy.
    if (!moved) ownId = read;
}

}  // namespace

bool WriteGameInProgress(const uint8_t* bytes, uint32_t size, bool wait) {
    static const uint8_t kNothing[1] = {0};  // an empty blob still needs an address
    if ((!bytes && size > 0) || size > 0x7FFFFFFF) return false;
    TellHeadless(bytes, size);
    return Transaction(&Writer::write, wait, size > 0 ? bytes : kNothing, size);
}

bool ReadGameInProgress(uint8_t* bytes, uint32_t* size) {
    if (!size || (!bytes && *size > 0)) return false;
    sqlite3* db = OpenSettingsDatabase(false, SettingsBusyTimeoutMs());
    if (!db) return false;
    sqlite3_stmt* find = nullptr;
    bool found = false;
    // A file no copy of this version has saved in yet may still hold the first shape.
    if (sqlite3_prepare_v2(db, kFindLatest, -1, &find, nullptr) == SQLITE_OK ||
        sqlite3_prepare_v2(db, kFindInFirstShape, -1, &find, nullptr) == SQLITE_OK) {
        if (sqlite3_step(find) == SQLITE_ROW && sqlite3_column_int(find, 1) == 1 &&
            sqlite3_column_int64(find, 2) <= *size) {
            const sqlite3_int64 id = sqlite3_column_int64(find, 0);
            sqlite3_stmt* read = nullptr;
            if (sqlite3_prepare_v2(db, kRead, -1, &read, nullptr) == SQLITE_OK) {
                sqlite3_bind_int64(read, 1, id);
                if (sqlite3_step(read) == SQLITE_ROW && sqlite3_column_type(read, 0) == SQLITE_BLOB) {
                    const void* stored = sqlite3_column_blob(read, 0);
                    const int storedSize = sqlite3_column_bytes(read, 0);
                    if (storedSize >= 0 && static_cast<uint32_t>(storedSize) <= *size) {
                        if (storedSize > 0) std::memcpy(bytes, stored, static_cast<size_t>(storedSize));
                        *size = static_cast<uint32_t>(storedSize);
                        found = true;
                        // The game read is this copy's from now on: its saves replace it.
                        ownId = id;
                        ownIdPid = getpid();
                    }
                }
            }
            sqlite3_finalize(read);
        }
    }
    sqlite3_finalize(find);
    if (found) Claim(db);
    sqlite3_close(db);
    return found;
}

bool SetAsideGameInProgress() {
    if (KnownId() == 0) return false;
    sqlite3* db = OpenSettingsDatabase(false, SettingsBusyTimeoutMs());
    if (!db) return false;
    sqlite3_stmt* first = nullptr;
    sqlite3_stmt* second = nullptr;
    const char* rest = nullptr;
    bool done = Run(db, "BEGIN IMMEDIATE");
    if (done) {
        done = sqlite3_prepare_v2(db, kSetAside, -1, &first, &rest) == SQLITE_OK &&
               sqlite3_prepare_v2(db, rest, -1, &second, nullptr) == SQLITE_OK;
        for (sqlite3_stmt* statement : {first, second}) {
            if (!done) break;
            sqlite3_bind_int64(statement, 1, ownId);
            done = sqlite3_step(statement) == SQLITE_DONE;
        }
        done = done && Run(db, "COMMIT");
        if (!done) Run(db, "ROLLBACK");
    }
    sqlite3_finalize(first);
    sqlite3_finalize(second);
    sqlite3_close(db);
    if (done) ownId = 0;
    return done;
}

bool ClearGameInProgress(bool wait) {
    TellHeadless(nullptr, 0);
    return Transaction(&Writer::clear, wait);
}

bool ClearGameInProgressWith(KeyHandle key) {
    TellHeadless(nullptr, 0);
    return ChangeWithKey(key, [](sqlite3* db) {
        // A file that never kept a game has no table to clear.
        sqlite3_stmt* find = nullptr;
        bool found = false, done = false;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'saved_game'",
                               -1, &find, nullptr) == SQLITE_OK &&
            sqlite3_step(find) == SQLITE_ROW) {
            found = sqlite3_column_int(find, 0) > 0;
            done = true;
        }
        sqlite3_finalize(find);
        if (!done || !found) return done;
        sqlite3_stmt* clear = nullptr;
        done = sqlite3_prepare_v2(db, kClear, -1, &clear, nullptr) == SQLITE_OK;
        if (done) {
            sqlite3_bind_int64(clear, 1, KnownId());
            done = sqlite3_step(clear) == SQLITE_DONE;
        }
        sqlite3_finalize(clear);
        return done;
    });
}

void CloseGameStore() { Drop(); }

const char* GameStoreFailure() { return failure; }
