// The settings key and its values. Every value is stored with type code 4, the
// numbers as 4 little-endian bytes and the texts as 520-byte blocks of UTF-16LE
// with a terminating zero. A value of any other type or size was not written by
// this program and reads as absent.
//
// Stored values that could not be read (a busy file, another copy's lock) are
// never written over blindly: a save first reads what is stored and merges,
// and a save that cannot get through waits for the next save point, and for
// the end of the run.
#include "store/settings.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "gfx/text.h"
#include "store/game_in_progress.h"
#include "platform/game_store.h"
#include "platform/store.h"
#include "platform/text.h"

namespace {

// Deliberate: the odd path, leading backslash and folders included, is the one
// every earlier version wrote, so their settings are still found.
constexpr char16_t kKeyPath[] = u"\\software\\microsoft\\QZ\\QuintaroT";
constexpr uint32_t kNumberSize = 4;
constexpr uint32_t kTextBlockSize = 520;
constexpr int kTextUnits = kTextBlockSize / 2;
constexpr size_t kValueNameLength = 32;

// StrongPlayers and SpeakGame came later: a store without them reads as off,
// and a program that knows only the first four finds them unchanged.
const char16_t* const kOptionNames[kOptions] = {u"PlaySound",     u"ShowAnimation", u"ShowTurns",
                                                u"HoldOn",        u"StrongPlayers", u"SpeakGame"};

// A text block read back, with one unit more than the block so that a stored
// block without its terminator still ends.
struct TextBlock {
    char16_t text[kTextUnits + 1];
};

// Opens the key for a load; when it does not exist yet the load creates it and
// gets null, keeping the defaults it has put in place. *unread is set when the
// stored values exist but cannot be reached now.
KeyHandle OpenForLoad(bool* unread) {
    *unread = false;
    KeyHandle key = RegOpenKey(HKEY_CURRENT_USER, kKeyPath);
    if (key) return key;
    if (RegFailureReason()) {
        *unread = true;
        return nullptr;
    }
    KeyHandle created = RegCreateKey(HKEY_CURRENT_USER, kKeyPath);
    if (created) RegCloseKey(created);
    return nullptr;
}

// Whether a read since the key was opened failed for a reason other than absence.
bool ReadFailed() { return RegFailureReason() != nullptr; }

bool ReadExactly(KeyHandle key, const char16_t* name, uint8_t* bytes, uint32_t size) {
    uint32_t type = 0;
    uint32_t got = size;
    return RegQueryValue(key, name, &type, bytes, &got) && type == REG_DWORD && got == size;
}

bool ReadNumber(KeyHandle key, const char16_t* name, int32_t* value) {
    uint8_t bytes[kNumberSize];
    if (!ReadExactly(key, name, bytes, kNumberSize)) return false;
    *value = static_cast<int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24);
    return true;
}

// An absent value gives the empty text.
void ReadText(KeyHandle key, const char16_t* name, TextBlock* block) {
    uint8_t bytes[kTextBlockSize];
    if (!ReadExactly(key, name, bytes, kTextBlockSize)) std::fill(bytes, bytes + kTextBlockSize, uint8_t{0});
    for (int i = 0; i < kTextUnits; ++i)
        block->text[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    block->text[kTextUnits] = 0;
}

void WriteNumber(KeyHandle key, const char16_t* name, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    const uint8_t bytes[kNumberSize] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                                        static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
    RegSetValue(key, name, REG_DWORD, bytes, kNumberSize);
}

// Writes the text of a name field (at most its 13 characters) as a text block.
void WriteText(KeyHandle key, const char16_t* name, const char16_t* text) {
    uint8_t bytes[kTextBlockSize] = {};
    for (int i = 0; i < kNameLength - 1 && text[i]; ++i) {
        bytes[2 * i] = static_cast<uint8_t>(text[i]);
        bytes[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
    }
    RegSetValue(key, name, REG_DWORD, bytes, kTextBlockSize);
}

// Where one part of the settings stands against the store.
struct Area {
    bool unread = false;   // the last load failed for a reason other than absence
    bool pending = false;  // a save has not got through yet
};

Area optionsArea;
uint8_t optionsAtLoad[kOptions] = {kOptionDefaults[PlaySound],     kOptionDefaults[ShowAnimation],
                                   kOptionDefaults[ShowTurns],     kOptionDefaults[HoldOn],
                                   kOptionDefaults[StrongPlayers], kOptionDefaults[SpeakGame]};  // what the options were when loaded
Area highScoresArea;
bool tableCleared = false;  // the table waiting to be saved replaces the stored one
bool endedGame = false;     // the table waiting to be saved holds a finished game's entries

// A player list as saved: the names and the computer flags of the eight seats.
struct SlotList {
    char16_t names[kSeats][kNameLength] = {};
    uint8_t computer[kSeats] = {};

    bool operator==(const SlotList& other) const {
        for (int seat = 0; seat < kSeats; ++seat)
            if (WideCompare(names[seat], other.names[seat]) != 0 || computer[seat] != other.computer[seat])
                return false;
        return true;
    }
};

struct Slot {
    Area area;
    SlotList atLoad;   // the seats as the last load left them
    SlotList unsaved;  // the list waiting to be saved
};

std::map<int, Slot> slots;
std::string saveFailure;  // why the last save that failed did

SlotList CurrentSeats() {
    SlotList list;
    for (int seat = 0; seat < kSeats; ++seat) {
        WideCopy(list.names[seat], kNameLength, game.players[seat].name);
        list.computer[seat] = game.players[seat].isComputer == 1 ? 1 : 0;
    }
    return list;
}

bool IsFiller(const HighScoreEntry& entry) { return entry.score == 0 && WideCompare(entry.name, u"PLAYER") == 0; }

bool SameEntry(const HighScoreEntry& a, const HighScoreEntry& b) {
    return a.score == b.score && WideCompare(a.name, b.name) == 0;
}

// Fills `table` from the stored entries; an entry without a name keeps "PLAYER" and 0.
void ReadTable(KeyHandle key, HighScoreEntry* table) {
    char16_t valueName[kValueNameLength];
    TextBlock block;
    for (int i = 0; i < kHighScores; ++i) {
        HighScoreEntry& entry = table[i];
        entry = HighScoreEntry{};
        WideCopy(entry.name, kNameLength, u"PLAYER");
        entry.score = 0;
        WideFormat(valueName, kValueNameLength, u"hsn%d", i);
        ReadText(key, valueName, &block);
        // An entry without a name keeps "PLAYER" and 0; its score is not looked at.
        if (block.text[0] == 0) continue;
        WideCopy(entry.name, kNameLength, block.text);  // names are not trimmed
        WideFormat(valueName, kValueNameLength, u"hsp%d", i);
        ReadNumber(key, valueName, &entry.score);  // a missing score stays 0
    }
}

// Merges the stored table into the one in play, keeping the best ten. The table
// holds no game of origin, so an entry found in both may be one game saved twice
// (read at start-up, or saved by this copy before) or two games that ended with
// the same name and score. Each (name, score) is kept as many times as the table
// that holds it most often: one game never shows twice and no entry either table
// holds is dropped, at the price of two copies' equal results showing once.
// The ("PLAYER", 0) filler is no result and is never merged in. The table in
// play keeps its order; a stored entry goes below those of equal score.
void MergeStoredTable(const HighScoreEntry* stored) {
    struct Row {
        HighScoreEntry entry;
        bool matched;
    };
    std::vector<Row> rows;
    for (const HighScoreEntry& entry : game.highScores) rows.push_back({entry, false});
    const size_t inPlay = rows.size();
    for (int i = 0; i < kHighScores; ++i) {
        if (IsFiller(stored[i])) continue;
        auto same = std::find_if(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(inPlay),
                                 [&](const Row& row) { return !row.matched && SameEntry(row.entry, stored[i]); });
        if (same != rows.begin() + static_cast<std::ptrdiff_t>(inPlay)) {
            same->matched = true;
            continue;
        }
        auto below = std::find_if(rows.begin(), rows.end(),
                                  [&](const Row& row) { return row.entry.score < stored[i].score; });
        rows.insert(below, Row{stored[i], true});
    }
    for (int i = 0; i < kHighScores; ++i) game.highScores[i] = rows[static_cast<size_t>(i)].entry;
}

// Each Write gives true when its values are stored, or when there is no key to
// store them in (a save never creates it); false when they must wait.
bool WriteOptions() {
    KeyHandle key = RegOpenKey(HKEY_CURRENT_USER, kKeyPath);
    if (!key) return !RegFailureReason();
    if (optionsArea.unread && RegLockForWrite(key)) {
        // The stored options were never read: they stand, except those the player changed.
        for (int i = 0; i < kOptions; ++i) {
            int32_t stored = 0;
            if (ReadNumber(key, kOptionNames[i], &stored) && game.options[i] == optionsAtLoad[i])
                game.options[i] = stored == 1 ? 1 : 0;
        }
    }
    if (!ReadFailed())
        for (int i = 0; i < kOptions; ++i) WriteNumber(key, kOptionNames[i], game.options[i] == 1 ? 1 : 0);
    if (!RegCloseKey(key) || ReadFailed()) return false;
    optionsArea.unread = false;
    std::copy(game.options, game.options + kOptions, optionsAtLoad);
    return true;
}

// The saved game of a finished game goes in the table's own transaction: a
// table saved with the game still kept would let a restart end it, and enter
// it, a second time.
bool WriteHighScores() {
    KeyHandle key = RegOpenKey(HKEY_CURRENT_USER, kKeyPath);
    if (!key) {
        if (RegFailureReason()) return false;
        // No table is kept to enter the game in twice.
        if (endedGame && ClearGameInProgress()) ForgetGameInProgress();
        endedGame = false;
        return true;
    }
    // Read, merge and write in one transaction: no entry another copy saved in
    // between is lost. A table the player cleared replaces the stored one.
    if (RegLockForWrite(key) && !tableCleared) {
        HighScoreEntry stored[kHighScores];
        ReadTable(key, stored);
        if (!ReadFailed()) MergeStoredTable(stored);
    }
    if (!ReadFailed()) {
        char16_t valueName[kValueNameLength];
        for (int i = 0; i < kHighScores; ++i) {
            WideFormat(valueName, kValueNameLength, u"hsn%d", i);
            WriteText(key, valueName, game.highScores[i].name);
            WideFormat(valueName, kValueNameLength, u"hsp%d", i);
            WriteNumber(key, valueName, game.highScores[i].score);
        }
        if (endedGame) ClearGameInProgressWith(key);
    }
    if (!RegCloseKey(key) || ReadFailed()) return false;
    highScoresArea.unread = false;
    tableCleared = false;
    if (endedGame) ForgetGameInProgress();
    endedGame = false;
    return true;
}

bool WriteSlot(int slot, const SlotList& list) {
    KeyHandle key = RegOpenKey(HKEY_CURRENT_USER, kKeyPath);
    if (!key) return !RegFailureReason();
    char16_t valueName[kValueNameLength];
    for (int seat = 0; seat < kSeats; ++seat) {
        WideFormat(valueName, kValueNameLength, u"%dply%d", slot, seat);
        WriteText(key, valueName, list.names[seat]);
        WideFormat(valueName, kValueNameLength, u"%dai%d", slot, seat);
        WriteText(key, valueName, list.computer[seat] == 1 ? u"1" : u"0");
    }
    if (!RegCloseKey(key)) return false;
    slots[slot].area.unread = false;
    return true;
}

// Tries every save still waiting, the oldest part first; the first that cannot
// get through ends the round, since the rest would wait as long for nothing.
bool SaveWhatIsWaiting() {
    auto attempt = [](Area& area, auto write) {
        if (!area.pending) return true;
        area.pending = !write();
        if (area.pending) saveFailure = RegFailureReason() ? RegFailureReason() : "unknown";
        return !area.pending;
    };
    if (!attempt(optionsArea, WriteOptions)) return false;
    if (!attempt(highScoresArea, WriteHighScores)) return false;
    for (auto& [number, slot] : slots)
        if (!attempt(slot.area, [n = number, &list = slot.unsaved] { return WriteSlot(n, list); })) return false;
    return true;
}

}  // namespace

void LoadOptions() {
    for (int i = 0; i < kOptions; ++i) game.options[i] = static_cast<uint8_t>(kOptionDefaults[i]);
    KeyHandle key = OpenForLoad(&optionsArea.unread);
    if (key) {
        int32_t values[kOptions];
        for (int i = 0; i < kOptions; ++i) {
            values[i] = kOptionDefaults[i];  // a failed read leaves the default
            ReadNumber(key, kOptionNames[i], &values[i]);
        }
        optionsArea.unread = ReadFailed();
        // Only 1 is on: any other stored number reads as off.
        if (!optionsArea.unread)
            for (int i = 0; i < kOptions; ++i) game.options[i] = values[i] == 1 ? 1 : 0;
        RegCloseKey(key);
    }
    std::copy(game.options, game.options + kOptions, optionsAtLoad);
}

void SaveOptions() {
    optionsArea.pending = true;
    SaveWhatIsWaiting();
}

void LoadHighScores() {
    for (HighScoreEntry& entry : game.highScores) {
        WideCopy(entry.name, kNameLength, u"PLAYER");
        entry.score = 0;
    }
    KeyHandle key = OpenForLoad(&highScoresArea.unread);
    if (!key) return;
    HighScoreEntry stored[kHighScores];
    ReadTable(key, stored);
    highScoresArea.unread = ReadFailed();
    if (!highScoresArea.unread) std::copy(stored, stored + kHighScores, game.highScores);
    RegCloseKey(key);
}

void SaveHighScores() {
    highScoresArea.pending = true;
    SaveWhatIsWaiting();
}

void SaveHighScoresOfEndedGame() {
    endedGame = true;
    SaveHighScores();
}

bool EndedGameWaits(bool retry) {
    if (endedGame && retry) SaveWhatIsWaiting();
    return endedGame;
}

void SaveClearedHighScores() {
    tableCleared = true;
    SaveHighScores();
}

void LoadPlayerList(int slot) {
    Slot& state = slots[slot];
    KeyHandle key = OpenForLoad(&state.area.unread);
    if (key) {
        TextBlock names[kSeats], flags[kSeats];
        char16_t valueName[kValueNameLength];
        for (int seat = 0; seat < kSeats; ++seat) {
            WideFormat(valueName, kValueNameLength, u"%dply%d", slot, seat);
            ReadText(key, valueName, &names[seat]);
            WideFormat(valueName, kValueNameLength, u"%dai%d", slot, seat);
            ReadText(key, valueName, &flags[seat]);
        }
        state.area.unread = ReadFailed();
        RegCloseKey(key);
        if (!state.area.unread) {
            game.playerCount = 0;
            for (int seat = 0; seat < kSeats; ++seat) {
                PlayerRecord& player = game.players[seat];
                TrimSpaces(names[seat].text);
                // A name edited in by hand that the font cannot draw would make
                // every game it plays one its saved form refuses: the seat stays
                // empty, and the player hears why.
                if (!NameDrawable(names[seat].text, kNameLength - 1)) {
                    char list[24];
                    std::snprintf(list, sizeof list, slot == LastPlayersSlot ? "the last players" : "player list %d",
                                  slot);
                    std::fprintf(stderr,
                                 "bolvane: %s, seat %d: the stored name has characters the game cannot draw; the "
                                 "seat is left empty\n",
                                 list, seat + 1);
                    names[seat].text[0] = 0;
                }
                // Seats are not compacted: the count is of names, wherever they sit.
                if (names[seat].text[0] != 0) {
                    ++game.playerCount;
                    WideCopy(player.name, kNameLength, names[seat].text);
                }
                TrimSpaces(flags[seat].text);
                if (flags[seat].text[0] != 0) player.isComputer = WideCompare(flags[seat].text, u"1") == 0 ? 1 : 0;
            }
        }
    }
    state.atLoad = CurrentSeats();
}

bool SavePlayerList(int slot) {
    Slot& state = slots[slot];
    const SlotList list = CurrentSeats();
    // A list is the player's own choice of seats and is saved whole; only a list
    // that could not be read and was not changed since leaves the stored one be.
    if (state.area.unread && !state.area.pending && list == state.atLoad) return false;
    state.unsaved = list;
    state.area.pending = true;
    SaveWhatIsWaiting();
    return !slots[slot].area.pending;
}

bool SettingsWaiting() {
    if (optionsArea.pending || highScoresArea.pending) return true;
    for (const auto& [number, slot] : slots)
        if (slot.area.pending) return true;
    return false;
}

namespace {
int retryIn = kSettingsRetryTicks;
}  // namespace

int TicksUntilSettingsRetry() { return SettingsWaiting() ? retryIn : 0; }

void KeepSettings() {
    if (!SettingsWaiting()) {
        retryIn = kSettingsRetryTicks;
        return;
    }
    if (--retryIn > 0) return;
    retryIn = kSettingsRetryTicks;
    SaveWhatIsWaiting();
}

void SaveUnsavedSettings() {
    if (!SaveWhatIsWaiting())
        std::fprintf(stderr, "bolvane: the settings could not be saved: %s\n", saveFailure.c_str());
}
