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
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/store_database.h"

namespace {

constexpr char kCreateTable[] =
    "CREATE TABLE IF NOT EXISTS saved_game(id INTEGER PRIMARY KEY CHECK(id = 1), data BLOB NOT NULL)";
constexpr char kWrite[] = "INSERT OR REPLACE INTO saved_game(id, data) VALUES(1, ?1)";
constexpr char kRead[] = "SELECT data FROM saved_game WHERE id = 1";
constexpr char kClear[] = "DELETE FROM saved_game";

struct Writer {
    sqlite3* db = nullptr;
    pid_t owner = 0;
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
};
Writer writer;

bool Run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool SameFile(const std::string& path, dev_t device, ino_t inode) {
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0 && info.st_dev == device && info.st_ino == inode;
}

void Drop() {
    // A connection inherited through fork belongs to the parent: it is forgotten, not closed.
    if (writer.db && writer.owner == getpid()) sqlite3_close(writer.db);
    writer = Writer{};
}

// The open writing connection to the settings file that is in place now.
sqlite3* Connection() {
    const std::string path = SettingsDatabasePath();
    if (writer.db && writer.owner == getpid() && path == writer.path && SameFile(path, writer.device, writer.inode))
        return writer.db;
    Drop();
    sqlite3* db = OpenSettingsDatabase(true);
    struct stat info;
    if (!db || stat(path.c_str(), &info) != 0) {
        sqlite3_close(db);
        return nullptr;
    }
    Run(db, "PRAGMA journal_mode = WAL");
    Run(db, "PRAGMA synchronous = NORMAL");
    writer = Writer{db, getpid(), path, info.st_dev, info.st_ino};
    return db;
}

bool Insert(sqlite3* db, const uint8_t* bytes, uint32_t size) {
    sqlite3_stmt* write = nullptr;
    if (sqlite3_prepare_v2(db, kWrite, -1, &write, nullptr) != SQLITE_OK) return false;
    sqlite3_bind_blob(write, 1, size > 0 ? bytes : reinterpret_cast<const uint8_t*>(""), static_cast<int>(size),
                      SQLITE_STATIC);
    const bool written = sqlite3_step(write) == SQLITE_DONE;
    sqlite3_finalize(write);
    return written;
}

// Runs `change` in one write transaction; false, with nothing changed, on failure.
template <typename Change>
bool Transaction(Change change) {
    sqlite3* db = Connection();
    if (!db) return false;
    if (!Run(db, "BEGIN IMMEDIATE")) {
        Drop();  // the next save starts from a fresh open
        return false;
    }
    const bool done = change(db) && Run(db, "COMMIT");
    if (!done) {
        Run(db, "ROLLBACK");
        Drop();
    }
    return done;
}

}  // namespace

bool WriteGameInProgress(const uint8_t* bytes, uint32_t size) {
    if ((!bytes && size > 0) || size > 0x7FFFFFFF) return false;
    return Transaction([&](sqlite3* db) {
        if (Run(db, kCreateTable) && Insert(db, bytes, size)) return true;
        // A table of another shape under our name (edited by hand) is replaced.
        return Run(db, "DROP TABLE IF EXISTS saved_game") && Run(db, kCreateTable) && Insert(db, bytes, size);
    });
}

bool ReadGameInProgress(uint8_t* bytes, uint32_t* size) {
    if (!size || (!bytes && *size > 0)) return false;
    sqlite3* db = OpenSettingsDatabase(false);
    if (!db) return false;
    sqlite3_stmt* read = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db, kRead, -1, &read, nullptr) == SQLITE_OK && sqlite3_step(read) == SQLITE_ROW &&
        sqlite3_column_type(read, 0) == SQLITE_BLOB) {
        const void* stored = sqlite3_column_blob(read, 0);
        const int storedSize = sqlite3_column_bytes(read, 0);
        if (storedSize >= 0 && static_cast<uint32_t>(storedSize) <= *size) {
            if (storedSize > 0) std::memcpy(bytes, stored, static_cast<size_t>(storedSize));
            *size = static_cast<uint32_t>(storedSize);
            found = true;
        }
    }
    sqlite3_finalize(read);
    sqlite3_close(db);
    return found;
}

bool ClearGameInProgress() {
    return Transaction([](sqlite3* db) { return Run(db, kCreateTable) && Run(db, kClear); });
}

void CloseGameStore() { Drop(); }
