// The settings store on SQLite. One database file per user holds a table of keys
// and a table of their values. Each open key is one connection and at most one
// transaction, begun at its first read or write and ended when the key closes:
// a save killed half-way leaves the old values, and a load never sees half of a
// save running in another copy. A file that is not our database is moved aside
// under a new name, never deleted, and a fresh one takes its place.
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/store.h"
#include "platform/store_database.h"

struct PlatformKey {
    sqlite3* db = nullptr;
    sqlite3_int64 id = 0;
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    bool reading = false;  // a read transaction is open
    bool writing = false;  // a write transaction is open
    bool failed = false;   // a write failed: the whole transaction is dropped
};

namespace {

// "Bolv": marks the file as ours, so another program's database is never taken for it.
constexpr int kApplicationId = 0x426F6C76;
constexpr int kSchemaVersion = 1;
// Long enough for the other copy to finish a save, short enough not to hang the game.
constexpr int kBusyTimeoutMs = 3000;

constexpr char kCreateSchema[] =
    "CREATE TABLE IF NOT EXISTS keys("
    "id INTEGER PRIMARY KEY, root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, UNIQUE(root, path));"
    "CREATE TABLE IF NOT EXISTS named_values("
    "key_id INTEGER NOT NULL REFERENCES keys(id), name TEXT NOT NULL COLLATE NOCASE,"
    " type INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY(key_id, name)) WITHOUT ROWID;"
    "PRAGMA application_id = 1114598518;"
    "PRAGMA user_version = 1;";
static_assert(kApplicationId == 1114598518, "the schema text repeats the id");

constexpr char kFindKey[] = "SELECT id FROM keys WHERE root = ?1 AND path = ?2";
constexpr char kAddKey[] = "INSERT OR IGNORE INTO keys(root, path) VALUES(?1, ?2)";
constexpr char kReadValue[] = "SELECT type, data FROM named_values WHERE key_id = ?1 AND name = ?2";
constexpr char kWriteValue[] = "INSERT OR REPLACE INTO named_values(key_id, name, type, data) VALUES(?1, ?2, ?3, ?4)";

// The folder of this user's settings, looked up afresh at every open.
std::string SettingsFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/bolvane";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!home || home[0] != '/') return "";
    return std::string(home) + "/.config/bolvane";
}

// Creates the folder and any missing parents, private to the user.
bool MakeFolder(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
    mkdir(path.c_str(), 0700);
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// Keeps a damaged file, and the journal that belongs with it, under a new name
// beside it: the player's data is never thrown away.
void MoveAside(const std::string& path) {
    char stamp[32];
    const time_t now = time(nullptr);
    tm utc{};
    gmtime_r(&now, &utc);
    strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string aside = path + ".damaged-" + stamp;
    for (int n = 1; Exists(aside) && n < 1000; ++n) aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
    if (Exists(aside)) return;
    if (std::rename(path.c_str(), aside.c_str()) != 0) return;
    for (const char* companion : {"-journal", "-wal", "-shm"})
        if (Exists(path + companion)) std::rename((path + companion).c_str(), (aside + companion).c_str());
}

bool IsDamage(int code) {
    code &= 0xFF;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

enum class Health { Sound, Empty, Damaged, Unreachable };

Health Failure(int code) { return IsDamage(code) ? Health::Damaged : Health::Unreachable; }

// One number from a statement without parameters.
int QueryNumber(sqlite3* db, const char* sql, int* value) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            *value = sqlite3_column_int(statement, 0);
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code;
}

// Whether the file is our database and whole. The checks run without a write
// lock; a busy or unreadable file is "unreachable", never "damaged".
Health Examine(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr);
    bool whole = false;
    if (code == SQLITE_OK) {
        code = sqlite3_step(check);
        if (code == SQLITE_ROW) {
            const unsigned char* verdict = sqlite3_column_text(check, 0);
            whole = verdict && std::strcmp(reinterpret_cast<const char*>(verdict), "ok") == 0;
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(check);
    if (code != SQLITE_OK) return Failure(code);
    if (!whole) return Health::Damaged;

    int application = 0, version = 0, objects = 0;
    code = QueryNumber(db, "PRAGMA application_id", &application);
    if (code == SQLITE_OK) code = QueryNumber(db, "PRAGMA user_version", &version);
    if (code == SQLITE_OK) code = QueryNumber(db, "SELECT count(*) FROM sqlite_schema", &objects);
    if (code != SQLITE_OK) return Failure(code);
    if (application == 0 && version == 0 && objects == 0) return Health::Empty;
    if (application != kApplicationId || version != kSchemaVersion) return Health::Damaged;
    return Health::Sound;
}

bool Run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool CreateSchema(sqlite3* db) {
    if (!Run(db, "BEGIN IMMEDIATE")) return false;
    if (Run(db, kCreateSchema) && Run(db, "COMMIT")) return true;
    Run(db, "ROLLBACK");
    return false;
}

// Prepares a statement; a statement that does not fit the file's tables means a
// file of another shape, which counts as damaged.
Health Prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement) {
    const int code = sqlite3_prepare_v2(db, sql, -1, statement, nullptr);
    if (code == SQLITE_OK) return Health::Sound;
    return code == SQLITE_ERROR ? Health::Damaged : Failure(code);
}

void Release(PlatformKey* key) {
    sqlite3_finalize(key->read);
    sqlite3_finalize(key->write);
    sqlite3_close(key->db);
    delete key;
}

// Runs a statement that takes the root and the path; *id gets the first column
// of its row, when it gives one.
Health RunWithKey(sqlite3* db, const char* sql, RootKey root, const char16_t* path, sqlite3_int64* id) {
    sqlite3_stmt* statement = nullptr;
    Health health = Prepare(db, sql, &statement);
    if (health != Health::Sound) return health;
    sqlite3_bind_int64(statement, 1, root);
    sqlite3_bind_text16(statement, 2, path, -1, SQLITE_STATIC);
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW)
        *id = sqlite3_column_int64(statement, 0);
    else if (code != SQLITE_DONE)
        health = Failure(code);
    sqlite3_finalize(statement);
    return health;
}

// Finds the key in the file, adding it first when `create` says so, and
// prepares the statements of its values.
Health Attach(PlatformKey* key, RootKey root, const char16_t* path, bool create) {
    Health health = RunWithKey(key->db, kFindKey, root, path, &key->id);
    if (health == Health::Sound && key->id == 0 && create) {
        sqlite3_int64 unused = 0;
        health = RunWithKey(key->db, kAddKey, root, path, &unused);
        if (health == Health::Sound) health = RunWithKey(key->db, kFindKey, root, path, &key->id);
    }
    if (health != Health::Sound) return health;
    if (key->id == 0) return Health::Unreachable;
    health = Prepare(key->db, kReadValue, &key->read);
    if (health == Health::Sound) health = Prepare(key->db, kWriteValue, &key->write);
    return health;
}

KeyHandle Open(RootKey root, const char16_t* path, bool create) {
    if (root != HKEY_CURRENT_USER || !path) return nullptr;
    const std::string folder = SettingsFolder();
    if (folder.empty()) return nullptr;
    if (create && !MakeFolder(folder)) return nullptr;
    const std::string file = folder + "/settings.db";
    // A second pass only after a damaged file was moved aside. The key was there
    // as far as anyone can tell, so the fresh file gets it and a save is not lost.
    for (int pass = 0; pass < 2; ++pass) {
        auto* key = new PlatformKey;
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(file.c_str(), &key->db, flags, nullptr) != SQLITE_OK) {
            Release(key);
            return nullptr;
        }
        sqlite3_busy_timeout(key->db, kBusyTimeoutMs);
        Health health = Examine(key->db);
        if (health == Health::Empty) {
            if (!create) {
                Release(key);
                return nullptr;
            }
            health = CreateSchema(key->db) ? Examine(key->db) : Health::Unreachable;
        }
        if (health == Health::Sound) health = Attach(key, root, path, create);
        if (health == Health::Sound) return key;
        Release(key);
        if (health != Health::Damaged) return nullptr;
        MoveAside(file);
        create = true;
    }
    return nullptr;
}

}  // namespace

KeyHandle RegOpenKey(RootKey root, const char16_t* path) { return Open(root, path, false); }

KeyHandle RegCreateKey(RootKey root, const char16_t* path) { return Open(root, path, true); }

bool RegQueryValue(KeyHandle key, const char16_t* name, uint32_t* type, void* data, uint32_t* size) {
    if (!key || !name || !size || (!data && *size > 0)) return false;
    if (!key->reading && !key->writing) {
        if (!Run(key->db, "BEGIN")) return false;
        key->reading = true;
    }
    sqlite3_stmt* read = key->read;
    sqlite3_bind_int64(read, 1, key->id);
    sqlite3_bind_text16(read, 2, name, -1, SQLITE_STATIC);
    bool found = false;
    if (sqlite3_step(read) == SQLITE_ROW && sqlite3_column_type(read, 1) == SQLITE_BLOB) {
        const void* stored = sqlite3_column_blob(read, 1);
        const int bytes = sqlite3_column_bytes(read, 1);
        if (bytes >= 0 && static_cast<uint32_t>(bytes) <= *size) {
            if (bytes > 0) std::memcpy(data, stored, static_cast<size_t>(bytes));
            *size = static_cast<uint32_t>(bytes);
            if (type) *type = static_cast<uint32_t>(sqlite3_column_int64(read, 0));
            found = true;
        }
    }
    sqlite3_reset(read);
    sqlite3_clear_bindings(read);
    return found;
}

bool RegSetValue(KeyHandle key, const char16_t* name, uint32_t type, const void* data, uint32_t size) {
    if (!key) return false;
    if (key->failed) return false;
    if (!key->writing) {
        // A read-only transaction is ended first: taking the write lock from the start
        // lets a second copy wait its turn instead of failing.
        if (key->reading) Run(key->db, "COMMIT");
        key->reading = false;
        if (!Run(key->db, "BEGIN IMMEDIATE")) {
            key->failed = true;
            return false;
        }
        key->writing = true;
    }
    if (!name || (!data && size > 0) || size > 0x7FFFFFFF) {
        key->failed = true;
        return false;
    }
    sqlite3_stmt* write = key->write;
    sqlite3_bind_int64(write, 1, key->id);
    sqlite3_bind_text16(write, 2, name, -1, SQLITE_STATIC);
    sqlite3_bind_int64(write, 3, type);
    sqlite3_bind_blob(write, 4, size > 0 ? data : "", static_cast<int>(size), SQLITE_STATIC);
    const bool written = sqlite3_step(write) == SQLITE_DONE;
    sqlite3_reset(write);
    sqlite3_clear_bindings(write);
    if (!written) key->failed = true;
    return written;
}

void RegCloseKey(KeyHandle key) {
    if (!key) return;
    sqlite3_finalize(key->read);
    sqlite3_finalize(key->write);
    key->read = key->write = nullptr;
    if (key->writing && !key->failed) {
        if (!Run(key->db, "COMMIT")) Run(key->db, "ROLLBACK");
    } else if (key->writing || key->reading) {
        Run(key->db, key->writing ? "ROLLBACK" : "COMMIT");
    }
    Release(key);
}

// The saved game keeps its own table in this database file: it opens the file
// through the same checks, so a damaged file is moved aside by the same rule.
sqlite3* OpenSettingsDatabase(bool create) {
    const std::string folder = SettingsFolder();
    if (folder.empty()) return nullptr;
    if (create && !MakeFolder(folder)) return nullptr;
    const std::string file = folder + "/settings.db";
    for (int pass = 0; pass < 2; ++pass) {
        sqlite3* db = nullptr;
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return nullptr;
        }
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        Health health = Examine(db);
        if (health == Health::Empty) {
            if (!create) {
                sqlite3_close(db);
                return nullptr;
            }
            health = CreateSchema(db) ? Examine(db) : Health::Unreachable;
        }
        if (health == Health::Sound) return db;
        sqlite3_close(db);
        if (health != Health::Damaged) return nullptr;
        MoveAside(file);
        create = true;
    }
    return nullptr;
}

std::string SettingsDatabasePath() {
    const std::string folder = SettingsFolder();
    return folder.empty() ? "" : folder + "/settings.db";
}
