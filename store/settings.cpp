// The settings key and its values. Every value is stored with type code 4, the
// numbers as 4 little-endian bytes and the texts as 520-byte blocks of UTF-16LE
// with a terminating zero. A value of any other type or size was not written by
// this program and reads as absent.
#include "store/settings.h"

#include <algorithm>
#include <cstdint>

#include "game/game_state.h"
#include "gfx/text.h"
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

// StrongPlayers came later: a store without it reads as off, and a program
// that knows only the first four finds them unchanged.
const char16_t* const kOptionNames[kOptions] = {u"PlaySound", u"ShowAnimation", u"ShowTurns", u"HoldOn",
                                                u"StrongPlayers"};
constexpr int32_t kOptionDefaults[kOptions] = {1, 1, 1, 0, 0};

// A text block read back, with one unit more than the block so that a stored
// block without its terminator still ends.
struct TextBlock {
    char16_t text[kTextUnits + 1];
};

// Opens the key for a load; when it does not exist yet the load creates it and
// gets null, keeping the defaults it has put in place.
KeyHandle OpenForLoad() {
    KeyHandle key = RegOpenKey(HKEY_CURRENT_USER, kKeyPath);
    if (key) return key;
    KeyHandle created = RegCreateKey(HKEY_CURRENT_USER, kKeyPath);
    if (created) RegCloseKey(created);
    return nullptr;
}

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

}  // namespace

void LoadOptions() {
    for (int i = 0; i < kOptions; ++i) game.options[i] = static_cast<uint8_t>(kOptionDefaults[i]);
    KeyHandle key = OpenForLoad();
    if (!key) return;
    for (int i = 0; i < kOptions; ++i) {
        int32_t value = kOptionDefaults[i];  // a failed read leaves the default
        ReadNumber(key, kOptionNames[i], &value);
        // Only 1 is on: any other stored number reads as off.
        game.options[i] = value == 1 ? 1 : 0;
    }
    RegCloseKey(key);
}

void SaveOptions() {
    KeyHandle key = RegOpenKey(HKEY_CURRENT_USER, kKeyPath);
    if (!key) return;
    for (int i = 0; i < kOptions; ++i) WriteNumber(key, kOptionNames[i], game.options[i] == 1 ? 1 : 0);
    RegCloseKey(key);
}

void LoadHighScores() {
    for (HighScoreEntry& entry : game.highScores) {
        WideCopy(entry.name, kNameLength, u"PLAYER");
        entry.score = 0;
    }
    KeyHandle key = OpenForLoad();
    if (!key) return;
    char16_t valueName[kValueNameLength];
    TextBlock block;
    for (int i = 0; i < kHighScores; ++i) {
        HighScoreEntry& entry = game.highScores[i];
        WideFormat(valueName, kValueNameLength, u"hsn%d", i);
        ReadText(key, valueName, &block);
        // An entry without a name keeps "PLAYER" and 0; its score is not looked at.
        if (block.text[0] == 0) continue;
        WideCopy(entry.name, kNameLength, block.text);  // names are not trimmed
        WideFormat(valueName, kValueNameLength, u"hsp%d", i);
        ReadNumber(key, valueName, &entry.score);  // a missing score stays 0
    }
    RegCloseKey(key);
}

void SaveHighScores() {
    KeyHandle key = RegOpenKey(HKEY_CURRENT_USER, kKeyPath);
    if (!key) return;
    char16_t valueName[kValueNameLength];
    for (int i = 0; i < kHighScores; ++i) {
        WideFormat(valueName, kValueNameLength, u"hsn%d", i);
        WriteText(key, valueName, game.highScores[i].name);
        WideFormat(valueName, kValueNameLength, u"hsp%d", i);
        WriteNumber(key, valueName, game.highScores[i].score);
    }
    RegCloseKey(key);
}

void LoadPlayerList(int slot) {
    KeyHandle key = OpenForLoad();
    if (!key) return;
    game.playerCount = 0;
    char16_t valueName[kValueNameLength];
    TextBlock block;
    for (int seat = 0; seat < kSeats; ++seat) {
        PlayerRecord& player = game.players[seat];
        WideFormat(valueName, kValueNameLength, u"%dply%d", slot, seat);
        ReadText(key, valueName, &block);
        TrimSpaces(block.text);
        // Seats are not compacted: the count is of names, wherever they sit.
        if (block.text[0] != 0) {
            ++game.playerCount;
            WideCopy(player.name, kNameLength, block.text);
        }
        WideFormat(valueName, kValueNameLength, u"%dai%d", slot, seat);
        ReadText(key, valueName, &block);
        TrimSpaces(block.text);
        if (block.text[0] != 0) player.isComputer = WideCompare(block.text, u"1") == 0 ? 1 : 0;
    }
    RegCloseKey(key);
}

void SavePlayerList(int slot) {
    KeyHandle key = RegOpenKey(HKEY_CURRENT_USER, kKeyPath);
    if (!key) return;
    char16_t valueName[kValueNameLength];
    for (int seat = 0; seat < kSeats; ++seat) {
        const PlayerRecord& player = game.players[seat];
        WideFormat(valueName, kValueNameLength, u"%dply%d", slot, seat);
        WriteText(key, valueName, player.name);
        WideFormat(valueName, kValueNameLength, u"%dai%d", slot, seat);
        WriteText(key, valueName, player.isComputer == 1 ? u"1" : u"0");
    }
    RegCloseKey(key);
}
