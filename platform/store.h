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
// `data` untouched, when the value is absent or larger than *size.
bool RegQueryValue(KeyHandle key, const char16_t* name, uint32_t* type, void* data, uint32_t* size);
// Writes value `name` with a type code and `size` bytes of data; false on failure.
bool RegSetValue(KeyHandle key, const char16_t* name, uint32_t type, const void* data, uint32_t size);
// Closes the key. Its writes are kept together, or all dropped when one failed.
void RegCloseKey(KeyHandle key);
