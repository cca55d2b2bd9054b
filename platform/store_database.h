// The settings database itself, for the platform's own stores that keep tables
// beside the keys; nothing outside platform/ includes this.
#pragma once

#include <functional>
#include <string>

#include "platform/store.h"

struct sqlite3;

// "Bolv": marks the file as ours, so another program's database is never taken for it.
constexpr int kApplicationId = 0x426F6C76;
// The file's version: an older release refuses a file of another, so tables
// added later leave it as it is.
constexpr int kSchemaVersion = 1;

// Opens the settings database after the checks every key open makes (a damaged
// file is moved aside and, as when `create` is set, a fresh one is made); null
// when there is no file to open or it cannot be reached (RegFailureReason says
// why). Another program's lock is waited for at most `busyTimeoutMs`, then and
// at every later statement. Close with sqlite3_close.
sqlite3* OpenSettingsDatabase(bool create, int busyTimeoutMs);
// How long the settings store waits for another program's lock.
int SettingsBusyTimeoutMs();
// Where the settings database of this user is; empty when no folder is known.
std::string SettingsDatabasePath();
// Runs `change` on the key's own connection inside its write transaction (taken
// now when not yet held), so it is kept with the key's writes or dropped with
// them; false, with all of them dropped, when the key cannot write or `change` fails.
bool ChangeWithKey(KeyHandle key, const std::function<bool(sqlite3* db)>& change);
