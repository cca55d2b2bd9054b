// The settings store: keys of named, typed values, kept for each user in one
// database file, $XDG_CONFIG_HOME/bolvane/settings.db (~/.config/bolvane/ when
// the variable is unset). Everything written through one open key is kept all
// together or not at all.
#pragma once
#include <cstdint>

using KeyHandle = struct PlatformKey*;

// The only root the program uses: settings of the current user.
enum RootKey : uint32_t { HKEY_CURRENT_USER = 0x80000001u };

// The 32-bit number type; the program stores every value under it.
constexpr uint32_t REG_DWORD = 4;

// Opens an existing key; null when there is no such key or no store to read.
// A store file found damaged is moved aside (never deleted) and a fresh one with
// the key takes its place.
KeyHandle RegOpenKey(RootKey root, const char16_t* path);
// Opens the key, first creating it (and the store with its private folder) when
// it does not exist; null when that cannot be done.
KeyHandle RegCreateKey(RootKey root, const char16_t* path);
// Copies value `name` into `data` when it holds at most *size bytes, then sets
// *size to its stored size and *type (unless null) to its type code. False, with
// `data` untouched, when the value is absent, larger than *size, or of a type that
// is no 32-bit number; a value too large is never read.
bool RegQueryValue(KeyHandle key, const char16_t* name, uint32_t* type, void* data, uint32_t* size);
// Takes the write lock now, so that the reads that follow and the writes are one
// transaction that no other copy can change in between; false when it cannot.
bool RegLockForWrite(KeyHandle key);
// Writes value `name` with a type code and `size` bytes of data; false on failure.
bool RegSetValue(KeyHandle key, const char16_t* name, uint32_t type, const void* data, uint32_t size);
// Closes the key. Its writes are kept together, or all dropped when one failed;
// false when writes were dropped.
bool RegCloseKey(KeyHandle key);
// Why the last open, read or write that failed did, for a person to read; null
// when what was asked for is simply absent (no store yet, no such key or value).
const char* RegFailureReason();

// How long the store waits for another program's lock, by the moment of the
// run: at start-up once a while (then, the file known busy, not again), in
// play hardly at all since the frame's thread waits (a save that cannot get
// through is kept and tried again), at the end long enough to get the last
// saves through. Outside a run it waits as at the end.
enum class StorePatience { StartUp, Play, End };
void SetStorePatience(StorePatience patience);
