// The settings store on SQLite. One database file per user holds a table of keys
// and a table of their values. Each open key is one connection and at most one
// transaction, begun at its first read or write and ended when the key closes:
// a save killed half-way leaves the old values, and a load never sees half of a
// save running in another copy. A damaged file is moved aside under a new name,
// never deleted, and a fresh one takes its place; another program's database,
// or ours from a later release, is left exactly as it is and nothing is saved.
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/internal.h"
#include "platform/store.h"
#include "platform/store_database.h"

struct PlatformKey {
    sqlite3* db = nullptr;
    sqlite3_int64 id = 0;
    sqlite3_stmt* size = nullptr;  // a value's type and size, without its data
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    bool reading = false;  // a read transaction is open
    bool writing = false;  // a write transaction is open
    bool failed = false;   // a write failed: the whole transaction is dropped
};

namespace {

// Long enough for the other copy to finish a save, short enough not to hang the game.
constexpr int kBusyTimeoutMs = 3000;

// The values live in a plain table with a separate index of their names: a
// lookup then compares only small index entries and a value's size is known
// without reading it. The first releases kept each whole value in the index
// itself (WITHOUT ROWID), so finding any value could read a huge one whole; such
// a file is moved to this layout once. Both layouts answer the same statements,
// so the version number stays 1 and an older release still reads the file.
constexpr char kCreateSchema[] =
    "CREATE TABLE IF NOT EXISTS keys("
    "id INTEGER PRIMARY KEY, root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, UNIQUE(root, path));"
    "CREATE TABLE IF NOT EXISTS named_values("
    "key_id INTEGER NOT NULL REFERENCES keys(id), name TEXT NOT NULL COLLATE NOCASE,"
    " type INTEGER NOT NULL, data BLOB NOT NULL, UNIQUE(key_id, name));"
    "PRAGMA application_id = 1114598518;"
    "PRAGMA user_version = 1;";
constexpr char kFirstLayout[] =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'named_values'"
    " AND sql LIKE '%WITHOUT ROWID%'";
constexpr char kUpgradeFromFirstLayout[] =
    "ALTER TABLE named_values RENAME TO named_values_1;"
    "CREATE TABLE named_values("
    "key_id INTEGER NOT NULL REFERENCES keys(id), name TEXT NOT NULL COLLATE NOCASE,"
    " type INTEGER NOT NULL, data BLOB NOT NULL, UNIQUE(key_id, name));"
    "INSERT INTO named_values SELECT key_id, name, type, data FROM named_values_1;"
    "DROP TABLE named_values_1;";
static_assert(kApplicationId == 1114598518, "the schema text repeats the id");

constexpr char kFindKey[] = "SELECT id FROM keys WHERE root = ?1 AND path = ?2";
constexpr char kAddKey[] = "INSERT OR IGNORE INTO keys(root, path) VALUES(?1, ?2)";
// A value's type and size are looked at before its data: a value too large for
// the caller's buffer is never loaded, and a type column that holds a fraction
// or a number beyond 32 bits is no type code at all.
// Only typeof() and the length of a blob are known without reading a value, so
// neither column is looked at further unless it is of its one right kind (a
// text's length counts its characters, and a blob in `type` would be loaded).
constexpr char kSizeValue[] =
    "SELECT typeof(type) = 'integer' AND typeof(data) = 'blob',"
    " CASE WHEN typeof(type) = 'integer' THEN type END, CASE WHEN typeof(data) = 'blob' THEN length(data) END"
    " FROM named_values WHERE key_id = ?1 AND name = ?2";
constexpr char kReadValue[] = "SELECT data FROM named_values WHERE key_id = ?1 AND name = ?2";
constexpr char kWriteValue[] = "INSERT OR REPLACE INTO named_values(key_id, name, type, data) VALUES(?1, ?2, ?3, ?4)";

// Why the last failing call failed; empty when what was asked for is simply absent.
std::string failureReason;
// A query failed in a way that may mean damage: the next open checks the whole file.
bool checkAtNextOpen = false;

std::nullptr_t Fail(const std::string& reason) {
    failureReason = reason;
    return nullptr;
}

bool IsBusy(int code) {
    code &= 0xFF;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

StorePatience patience = StorePatience::End;
bool busyAtStartUp = false;  // a start-up wait found the file busy: the later ones do not wait
constexpr int kStartUpWaitMs = 1000;
constexpr int kPlayWaitMs = 100;  // under three frames

void NoteBusy(int code) {
    if (IsBusy(code) && patience == StorePatience::StartUp) busyAtStartUp = true;
}

// Notes why a statement failed, and whether the file should be checked.
void NoteFailure(sqlite3* db, int code) {
    failureReason = sqlite3_errmsg(db);
    NoteBusy(code);
    if (!IsBusy(code)) checkAtNextOpen = true;
}

}  // namespace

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

namespace {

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

enum class Health { Sound, Empty, Old, NoKey, Damaged, Unreachable, NotOurs };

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

// Whether the whole file reads back sound. It reads every page, which takes
// seconds on a large file, so it runs only after a query has failed.
Health CheckWholeFile(sqlite3* db) {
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
    return whole ? Health::Sound : Health::Damaged;
}

// Whether the file is our database, and whole when `thorough`. The checks run
// without a write lock; a busy or unreadable file is "unreachable", never "damaged".
Health Examine(sqlite3* db, bool thorough) {
    if (thorough) {
        const Health whole = CheckWholeFile(db);
        if (whole != Health::Sound) return whole;
    }
    int application = 0, version = 0, objects = 0;
    int code = QueryNumber(db, "PRAGMA application_id", &application);
    if (code == SQLITE_OK) code = QueryNumber(db, "PRAGMA user_version", &version);
    if (code == SQLITE_OK) code = QueryNumber(db, "SELECT count(*) FROM sqlite_schema", &objects);
    if (code != SQLITE_OK) return Failure(code);
    if (application == 0 && version == 0 && objects == 0) return Health::Empty;
    // Another program's database, or ours from a later release: not ours to move or change.
    if (application != kApplicationId || version != kSchemaVersion) return Health::NotOurs;
    int firstLayout = 0;
    code = QueryNumber(db, kFirstLayout, &firstLayout);
    if (code != SQLITE_OK) return Failure(code);
    return firstLayout ? Health::Old : Health::Sound;
}

bool Run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool RunInWriteTransaction(sqlite3* db, const char* sql) {
    if (!Run(db, "BEGIN IMMEDIATE")) return false;
    if (Run(db, sql) && Run(db, "COMMIT")) return true;
    Run(db, "ROLLBACK");
    return false;
}

// Moves the values of a file of the first layout into the present one, unless
// another copy has done it since the file was examined.
bool Upgrade(sqlite3* db) {
    if (!Run(db, "BEGIN IMMEDIATE")) return false;
    int firstLayout = 0;
    if (QueryNumber(db, kFirstLayout, &firstLayout) == SQLITE_OK &&
        (!firstLayout || Run(db, kUpgradeFromFirstLayout)) && Run(db, "COMMIT"))
        return true;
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
    sqlite3_finalize(key->size);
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
    if (!path) return Health::Sound;  // the file alone, for the saved game's own table
    Health health = RunWithKey(key->db, kFindKey, root, path, &key->id);
    if (health == Health::Sound && key->id == 0 && create) {
        sqlite3_int64 unused = 0;
        health = RunWithKey(key->db, kAddKey, root, path, &unused);
        if (health == Health::Sound) health = RunWithKey(key->db, kFindKey, root, path, &key->id);
    }
    if (health != Health::Sound) return health;
    if (key->id == 0) return create ? Health::Unreachable : Health::NoKey;
    health = Prepare(key->db, kSizeValue, &key->size);
    if (health == Health::Sound) health = Prepare(key->db, kReadValue, &key->read);
    if (health == Health::Sound) health = Prepare(key->db, kWriteValue, &key->write);
    return health;
}

// Whether this warning is yet to be said of this path: each is said once for
// the path it was last said of, not at every open.
bool FirstWarning(std::string& warned, const std::string& path) {
    if (warned == path) return false;
    warned = path;
    return true;
}

// A database that is not ours: the player hears it once, with its name; it
// is left exactly as it is, and nothing is loaded from it or saved in it.
void WarnNotOurs(const std::string& file) {
    static std::string warned;
    if (!FirstWarning(warned, file)) return;
    std::fprintf(stderr,
                 "bolvane: %s is not a settings file of this version of the game (another program's, or a later "
                 "release's): it is left as it is, and the game runs with default settings and saves nothing\n",
                 file.c_str());
}

// A config folder path that is a file: the player hears it once, then plays
// with the defaults, since nothing can be kept.
void WarnNotAFolder(const std::string& folder) {
    static std::string warned;
    if (!FirstWarning(warned, folder)) return;
    std::fprintf(stderr, "bolvane: %s is not a folder: the game runs with default settings and saves nothing\n",
                 folder.c_str());
}

// SQLite's files on Unix are named by at most 512 bytes, the write-ahead log's
// and shared memory's suffixes included: a longer path cannot keep settings,
// and the player hears why once instead of finding them gone.
constexpr size_t kLongestDatabasePath = 512 - sizeof "-wal";

void WarnPathTooLong(const std::string& file) {
    static std::string warned;
    if (!FirstWarning(warned, file)) return;
    std::fprintf(stderr,
                 "bolvane: the settings path %s is longer than %zu bytes: the game runs with default settings and "
                 "saves nothing\n",
                 file.c_str(), kLongestDatabasePath);
}

// A folder the game cannot write (read-only media, or a folder not the
// player's): SQLite cannot open a write-ahead file there at all, since it
// cannot make the shared memory file beside it. What is kept is read as it
// stands, and the player hears once that nothing more can be kept.
bool CannotWrite(const std::string& folder) {
    if (access(folder.c_str(), W_OK) == 0) return false;
    return errno == EROFS || errno == EACCES || errno == EPERM;
}

void WarnCannotWrite(const std::string& folder) {
    static std::string warned;
    if (!FirstWarning(warned, folder)) return;
    std::fprintf(stderr,
                 "bolvane: %s cannot be written (read-only media, or a folder that is not yours): the game shows what "
                 "is kept there and saves nothing\n",
                 folder.c_str());
}

// The file as an SQLite URI that reads it as it stands, without the shared
// memory file: every byte but the unreserved ones and slashes escaped.
std::string ReadAsItStands(const std::string& file) {
    std::string uri = "file:";
    for (const unsigned char c : file) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

KeyHandle Open(RootKey root, const char16_t* path, bool create, int busyTimeoutMs) {
    failureReason.clear();
    if (root != HKEY_CURRENT_USER) return nullptr;
    const std::string folder = SettingsFolder();
    if (folder.empty()) return Fail("no home folder to keep them in");
    const std::string file = folder + "/settings.db";
    if (file.size() > kLongestDatabasePath) {
        WarnPathTooLong(file);
        return Fail("the settings path is longer than " + std::to_string(kLongestDatabasePath) + " bytes");
    }
    struct stat info;
    if (stat(folder.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
        WarnNotAFolder(folder);
        return Fail(folder + " is not a folder");
    }
    if (create && !MakeFolder(folder)) return Fail("cannot make the folder " + folder);
    // A second pass only after a damaged file was moved aside. The key was there
    // as far as anyone can tell, so the fresh file gets it and a save is not lost.
    for (int pass = 0; pass < 2; ++pass) {
        // Anything but a plain file (a folder, a FIFO, a link that may point
        // outside the folder or nowhere) is damage: kept aside, never opened.
        if (lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            MoveAside(file);
            if (Exists(file)) return Fail(file + " is not a plain file and cannot be moved aside");
            create = true;
        }
        const bool readOnly = CannotWrite(folder) && Exists(file);
        if (readOnly) {
            WarnCannotWrite(folder);
            if (create) return Fail(folder + " cannot be written");
        }
        auto* key = new PlatformKey;
        const int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW
                                   : SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | (create ? SQLITE_OPEN_CREATE : 0);
        const int opened = sqlite3_open_v2(readOnly ? ReadAsItStands(file).c_str() : file.c_str(), &key->db, flags, nullptr);
        if (opened != SQLITE_OK) {
            const bool absent = !create && !Exists(file);
            if (!absent) failureReason = key->db ? sqlite3_errmsg(key->db) : sqlite3_errstr(opened);
            Release(key);
            return nullptr;
        }
        sqlite3_busy_timeout(key->db, busyTimeoutMs);
        // The game's own tables have no triggers or views: any found in the
        // file were planted there, and must not run on the game's writes.
        sqlite3_db_config(key->db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        sqlite3_db_config(key->db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
        sqlite3_db_config(key->db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(key->db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        const bool thorough = checkAtNextOpen;
        Health health = Examine(key->db, thorough);
        if (health == Health::Empty) {
            if (!create) {
                Release(key);
                return nullptr;
            }
            health = RunInWriteTransaction(key->db, kCreateSchema) ? Examine(key->db, false) : Health::Unreachable;
        }
        if (health == Health::Old) health = Upgrade(key->db) ? Examine(key->db, false) : Health::Unreachable;
        if (health == Health::Sound) health = Attach(key, root, path, create);
        if (readOnly && health == Health::Damaged) health = Health::Unreachable;  // nothing can be moved aside
        // A failure that is not plainly damage gets the whole file checked once.
        if (health == Health::Unreachable && key->db) NoteBusy(sqlite3_extended_errcode(key->db));
        if (health == Health::Unreachable && !thorough && key->db && !IsBusy(sqlite3_extended_errcode(key->db)) &&
            CheckWholeFile(key->db) == Health::Damaged)
            health = Health::Damaged;
        if (health == Health::Sound) {
            if (thorough) checkAtNextOpen = false;
            return key;
        }
        if (health == Health::NotOurs) {
            WarnNotOurs(file);
            Release(key);
            return Fail(file + " is not a settings file of this version of the game");
        }
        if (health == Health::NoKey) {
            Release(key);  // the file is sound and simply has no such key
            return nullptr;
        }
        if (failureReason.empty()) failureReason = sqlite3_errmsg(key->db);
        Release(key);
        if (health != Health::Damaged) return nullptr;
        checkAtNextOpen = false;
        MoveAside(file);
        failureReason.clear();
        create = true;
    }
    return nullptr;
}

}  // namespace

int SettingsBusyTimeoutMs() {
    const PlatformState& p = Platform();
    const int longest = p.headless && p.options.storeBusyTimeoutMs > 0 ? p.options.storeBusyTimeoutMs : kBusyTimeoutMs;
    switch (patience) {
    case StorePatience::StartUp: return busyAtStartUp ? 0 : std::min(longest, kStartUpWaitMs);
    case StorePatience::Play: return std::min(longest, kPlayWaitMs);
    case StorePatience::End: break;
    }
    return longest;
}

void SetStorePatience(StorePatience now) {
    patience = now;
    busyAtStartUp = false;
}

KeyHandle RegOpenKey(RootKey root, const char16_t* path) {
    return path ? Open(root, path, false, SettingsBusyTimeoutMs()) : nullptr;
}

KeyHandle RegCreateKey(RootKey root, const char16_t* path) {
    return path ? Open(root, path, true, SettingsBusyTimeoutMs()) : nullptr;
}

bool RegQueryValue(KeyHandle key, const char16_t* name, uint32_t* type, void* data, uint32_t* size) {
    if (!key || !name || !size || (!data && *size > 0)) return false;
    if (!key->reading && !key->writing) {
        if (!Run(key->db, "BEGIN")) {
            NoteFailure(key->db, sqlite3_extended_errcode(key->db));
            return false;
        }
        key->reading = true;
    }
    // The size first: only a value that fits is read.
    sqlite3_stmt* measure = key->size;
    sqlite3_bind_int64(measure, 1, key->id);
    sqlite3_bind_text16(measure, 2, name, -1, SQLITE_STATIC);
    int code = sqlite3_step(measure);
    const sqlite3_int64 typeCode = code == SQLITE_ROW ? sqlite3_column_int64(measure, 1) : -1;
    const bool fits = code == SQLITE_ROW && sqlite3_column_int(measure, 0) == 1 && typeCode >= 0 &&
                      typeCode <= 0xFFFFFFFFll && sqlite3_column_int64(measure, 2) <= *size;
    const uint32_t storedType = fits ? static_cast<uint32_t>(typeCode) : 0;
    if (code != SQLITE_ROW && code != SQLITE_DONE) NoteFailure(key->db, code);
    sqlite3_reset(measure);
    sqlite3_clear_bindings(measure);
    if (!fits) return false;

    sqlite3_stmt* read = key->read;
    sqlite3_bind_int64(read, 1, key->id);
    sqlite3_bind_text16(read, 2, name, -1, SQLITE_STATIC);
    bool found = false;
    code = sqlite3_step(read);
    if (code == SQLITE_ROW && sqlite3_column_type(read, 0) == SQLITE_BLOB) {
        const int bytes = sqlite3_column_bytes(read, 0);
        if (bytes >= 0 && static_cast<uint32_t>(bytes) <= *size) {
            if (bytes > 0) std::memcpy(data, sqlite3_column_blob(read, 0), static_cast<size_t>(bytes));
            *size = static_cast<uint32_t>(bytes);
            if (type) *type = storedType;
            found = true;
        }
    } else if (code != SQLITE_ROW && code != SQLITE_DONE) {
        NoteFailure(key->db, code);
    }
    sqlite3_reset(read);
    sqlite3_clear_bindings(read);
    return found;
}

bool RegLockForWrite(KeyHandle key) {
    if (!key || key->failed) return false;
    if (key->writing) return true;
    // A read-only transaction is ended first: taking the write lock from the start
    // lets a second copy wait its turn instead of failing.
    if (key->reading) Run(key->db, "COMMIT");
    key->reading = false;
    if (!Run(key->db, "BEGIN IMMEDIATE")) {
        NoteFailure(key->db, sqlite3_extended_errcode(key->db));
        key->failed = true;
        return false;
    }
    key->writing = true;
    return true;
}

bool RegSetValue(KeyHandle key, const char16_t* name, uint32_t type, const void* data, uint32_t size) {
    if (!RegLockForWrite(key)) return false;
    if (!name || (!data && size > 0) || size > 0x7FFFFFFF) {
        failureReason = "a value that cannot be stored";
        key->failed = true;
        return false;
    }
    sqlite3_stmt* write = key->write;
    sqlite3_bind_int64(write, 1, key->id);
    sqlite3_bind_text16(write, 2, name, -1, SQLITE_STATIC);
    sqlite3_bind_int64(write, 3, type);
    sqlite3_bind_blob(write, 4, size > 0 ? data : "", static_cast<int>(size), SQLITE_STATIC);
    const int code = sqlite3_step(write);
    sqlite3_reset(write);
    sqlite3_clear_bindings(write);
    if (code == SQLITE_DONE) return true;
    NoteFailure(key->db, code);
    key->failed = true;
    return false;
}

bool RegCloseKey(KeyHandle key) {
    if (!key) return false;
    sqlite3_finalize(key->size);
    sqlite3_finalize(key->read);
    sqlite3_finalize(key->write);
    key->size = key->read = key->write = nullptr;
    bool kept = !key->failed;
    if (key->writing && !key->failed) {
        if (!Run(key->db, "COMMIT")) {
            NoteFailure(key->db, sqlite3_extended_errcode(key->db));
            Run(key->db, "ROLLBACK");
            kept = false;
        }
    } else if (key->writing || key->reading) {
        Run(key->db, key->writing ? "ROLLBACK" : "COMMIT");
    }
    Release(key);
    return kept;
}

bool ChangeWithKey(KeyHandle key, const std::function<bool(sqlite3* db)>& change) {
    if (!RegLockForWrite(key)) return false;
    if (change(key->db)) return true;
    NoteFailure(key->db, sqlite3_extended_errcode(key->db));
    key->failed = true;
    return false;
}

const char* RegFailureReason() { return failureReason.empty() ? nullptr : failureReason.c_str(); }

// The saved game keeps its own table in this database file: it opens the file
// through the same checks, so a damaged or odd file is moved aside by the same rule.
sqlite3* OpenSettingsDatabase(bool create, int busyTimeoutMs) {
    PlatformKey* file = Open(HKEY_CURRENT_USER, nullptr, create, busyTimeoutMs);
    if (!file) return nullptr;
    sqlite3* db = file->db;
    file->db = nullptr;
    Release(file);
    return db;
}

std::string SettingsDatabasePath() {
    const std::string folder = SettingsFolder();
    return folder.empty() ? "" : folder + "/settings.db";
}
