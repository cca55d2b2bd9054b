// Options, the high-score table and the player lists, as stored in the settings
// key: defaults, what hand-edited or damaged values read as, the exact layout
// written, and that a save killed at any moment leaves the old table or the new.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <dirent.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/store.h"
#include "platform/text.h"
#include "store/settings.h"
#include "tests/settings_folder.h"

namespace {

// Checks the settings functions from both ends: tests plant raw bytes under the key with Put and
// look at raw bytes with Get, while the Load and Save calls move the same values to and from the
// global `game`. Before a load, a test usually sets `game` to something the load must change, so a
// load that does nothing fails. Saves write nothing until the key exists, so a test that expects a
// save to land first runs a load or a Put, which creates it. The later tests spoil the database
// file itself, or fork children that keep saving while the parent kills them or reads alongside.
constexpr char16_t kPath[] = u"\\software\\microsoft\\QZ\\QuintaroT";
// Differs from the REG_DWORD type that stored values carry, so a value of the right size can still
// be planted with the wrong type.
constexpr uint32_t kStringType = 1;

using Bytes = std::vector<uint8_t>;

// The four bytes of a stored number, lowest first: 0x01020304 gives 4, 3, 2, 1, and -2 gives FE FF
// FF FF. The shifts work on the unsigned copy, so negative numbers split the same way.
Bytes Number(int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}

// A text block of `size` bytes: the text in UTF-16LE and, when it fits, its zero.
Bytes Block(const std::u16string& text, size_t size = 520) {
    // Starting from zeros supplies both the terminator and the padding, so a saved block can be
    // compared whole.
    Bytes bytes(size, 0);
    // Only whole units that fit are copied. With 260 units in 520 bytes the last one ends at byte
    // 519 and no zero is left, which is how the tests make an unterminated block.
    for (size_t i = 0; i < text.size() && 2 * i + 1 < size; ++i) {
        bytes[2 * i] = static_cast<uint8_t>(text[i]);
        bytes[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
    }
    return bytes;
}

// Plants a value without going through the save code. The default type serves text as well as
// numbers, because text blocks are stored under REG_DWORD too. It creates a missing key, so one
// Put is enough for later saves to take effect.
void Put(const std::u16string& name, const Bytes& bytes, uint32_t type = REG_DWORD) {
    KeyHandle key = RegCreateKey(HKEY_CURRENT_USER, kPath);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(RegSetValue(key, name.c_str(), type, bytes.data(), static_cast<uint32_t>(bytes.size())));
    RegCloseKey(key);
}

struct Stored {
    uint32_t type;
    Bytes bytes;
};

// Opens the key without creating it, so looking changes nothing. An absent key and an absent value
// both give nullopt.
std::optional<Stored> Get(const std::u16string& name) {
    KeyHandle key = RegOpenKey(HKEY_CURRENT_USER, kPath);
    if (!key) return std::nullopt;
    // The buffer is larger than the 520 bytes of a text block, so a block written too long would
    // show in its size.
    Stored stored{0, Bytes(1024)};
    uint32_t size = static_cast<uint32_t>(stored.bytes.size());
    const bool found = RegQueryValue(key, name.c_str(), &stored.type, stored.bytes.data(), &size);
    RegCloseKey(key);
    if (!found) return std::nullopt;
    // The query has replaced the buffer's capacity in `size` with the value's stored length;
    // cutting to it lets tests compare sizes and bytes exactly.
    stored.bytes.resize(size);
    return stored;
}

// The text at the start of a stored block.
std::u16string TextOf(const Bytes& bytes) {
    std::u16string text;
    // Stops at the first zero unit or at the end of the block, and an odd last byte is ignored.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t c = static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
        if (c == 0) break;
        text += c;
    }
    return text;
}

// `field` must have room for kNameLength units; the pointer itself carries no size.
void SetName(char16_t* field, const std::u16string& name) { WideCopy(field, kNameLength, name.c_str()); }

// Each comparison made through this also checks that the field is terminated. With 14 units a name
// has at most 13 characters, which is where the long names in the tests are cut.
std::u16string NameOf(const char16_t* field) {
    EXPECT_EQ(field[kNameLength - 1], 0) << "the name field must end inside its 14 units";
    return std::u16string(field, std::char_traits<char16_t>::length(field));
}

std::u16string Repeat(char16_t c, size_t n) { return std::u16string(n, c); }

using Settings = SettingsFolderTest;

TEST_F(Settings, AFirstRunCreatesTheKeyAndKeepsEveryDefault) {
    game.playerCount = 4;
    SetName(game.players[0].name, u"ANN");
    // This load has to come first: it is the one that meets a missing key. The loads further down
    // find the key present but empty and must reach the defaults from there.
    LoadPlayerList(LastPlayersSlot);
    EXPECT_EQ(game.playerCount, 4) << "no player is loaded when the key had to be created";
    EXPECT_EQ(NameOf(game.players[0].name), u"ANN");
    KeyHandle key = RegOpenKey(HKEY_CURRENT_USER, kPath);
    EXPECT_NE(key, nullptr) << "the load created the key";
    RegCloseKey(key);

    // 7 is neither on nor off, so an option that the load skipped would show.
    std::memset(game.options, 7, sizeof game.options);
    LoadOptions();
    EXPECT_EQ(game.options[PlaySound], 1);
    EXPECT_EQ(game.options[ShowAnimation], 1);
    EXPECT_EQ(game.options[ShowTurns], 1);
    EXPECT_EQ(game.options[HoldOn], 0);
    LoadHighScores();
    for (const HighScoreEntry& entry : game.highScores) {
        EXPECT_EQ(NameOf(entry.name), u"PLAYER");
        EXPECT_EQ(entry.score, 0);
    }
}

// Two outcomes are kept apart. A well-formed number other than 1 means off even where the default
// is on: ShowTurns holding -1 reads as 0. A value of the wrong size or type gives the default:
// ShowTurns holding eight zero bytes reads as 1.
TEST_F(Settings, StoredOptionsReadAsOnOnlyWhenTheyHoldOne) {
    struct Case {
        Option option;
        std::optional<Bytes> stored;  // nullopt: absent
        uint32_t type;
        uint8_t expected;
    };
    const Case cases[] = {
        {PlaySound, std::nullopt, REG_DWORD, 1},
        {PlaySound, Number(0), REG_DWORD, 0},
        {PlaySound, Number(1), REG_DWORD, 1},
        {HoldOn, std::nullopt, REG_DWORD, 0},
        {HoldOn, Number(1), REG_DWORD, 1},
        {HoldOn, Number(2), REG_DWORD, 0},
        {ShowTurns, Number(-1), REG_DWORD, 0},
        {ShowAnimation, Number(0), REG_DWORD, 0},
        // Values the program never writes read as absent: another size, another type.
        {ShowAnimation, Bytes{0, 0, 0}, REG_DWORD, 1},
        {HoldOn, Bytes{1, 0, 0}, REG_DWORD, 0},
        {ShowTurns, Bytes(8, 0), REG_DWORD, 1},
        {PlaySound, Number(0), kStringType, 1},
        {HoldOn, Number(1), kStringType, 0},
    };
    // Indexed by Option, so the order here must follow the values of the enum.
    const char16_t* names[] = {u"PlaySound", u"ShowAnimation", u"ShowTurns", u"HoldOn"};
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(row++));
        // Each row starts without a database; otherwise a value from an earlier row would still be
        // there for a row that needs it absent.
        std::remove(Database().c_str());
        if (c.stored) Put(names[c.option], *c.stored, c.type);
        // Starts from the opposite of the expected value, so the load has to change it.
        game.options[c.option] = static_cast<uint8_t>(1 - c.expected);
        LoadOptions();
        EXPECT_EQ(game.options[c.option], c.expected);
    }
}

// StrongPlayers came after the four: a store written without it (by an older
// program) loads its four values as they are and the new option off; saved, the
// new value sits beside the four, which keep their names and layout.
TEST_F(Settings, StrongPlayersIsAFifthValueBesideTheFour) {
    const char16_t* names[] = {u"PlaySound", u"ShowAnimation", u"ShowTurns", u"HoldOn"};
    const int32_t older[] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i) Put(names[i], Number(older[i]));
    // Everything starts on, so the missing fifth value must be actively turned off by the load.
    std::memset(game.options, 1, sizeof game.options);
    LoadOptions();
    // Elements past the listed ones are zero, so any option after the fifth must read as 0 here as
    // well.
    const uint8_t loaded[kOptions] = {0, 1, 0, 1, 0};
    EXPECT_EQ(std::memcmp(game.options, loaded, kOptions), 0);
    EXPECT_FALSE(Get(u"StrongPlayers")) << "a load writes nothing";

    game.options[StrongPlayers] = 1;
    SaveOptions();
    const auto strong = Get(u"StrongPlayers");
    ASSERT_TRUE(strong);
    EXPECT_EQ(strong->type, REG_DWORD);
    EXPECT_EQ(strong->bytes, Number(1));
    // SaveOptions writes the four again from `game`; they must come out with the numbers they were
    // loaded from.
    for (int i = 0; i < 4; ++i) {
        const auto value = Get(names[i]);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->type, REG_DWORD);
        EXPECT_EQ(value->bytes, Number(older[i]));
    }

    // Round trip, on and off.
    for (uint8_t on : {1, 0}) {
        game.options[StrongPlayers] = on;
        SaveOptions();
        // Flipped after the save, so only the stored value can bring `on` back.
        game.options[StrongPlayers] = static_cast<uint8_t>(1 - on);
        LoadOptions();
        EXPECT_EQ(game.options[StrongPlayers], on);
        EXPECT_EQ(std::memcmp(game.options, loaded, 4), 0);
    }
    // Only 1 is on, as for the four.
    Put(u"StrongPlayers", Number(2));
    LoadOptions();
    EXPECT_EQ(game.options[StrongPlayers], 0);
}

// The pace is stored as its choice, 0 to 2, beside the others; any other
// number reads as the pace as it always was.
TEST_F(Settings, ComputerPaceIsStoredAsItsChoice) {
    const struct {
        std::optional<Bytes> stored;
        uint8_t expected;
    } cases[] = {
        {std::nullopt, PaceAsNow}, {Number(0), PaceAsNow}, {Number(1), PaceFast}, {Number(2), PaceInstant},
        {Number(3), PaceAsNow},    {Number(-1), PaceAsNow},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("case " + std::to_string(row++));
        std::remove(Database().c_str());
        if (c.stored) Put(u"ComputerPace", *c.stored);
        // 7 is no valid pace, so even the rows that expect the default need the load to write it.
        game.options[ComputerPace] = 7;
        LoadOptions();
        EXPECT_EQ(game.options[ComputerPace], c.expected);
    }
    game.options[ComputerPace] = PaceInstant;
    // A second option goes through the same save and load, to show that storing a pace as 2 leaves
    // the on/off values working.
    game.options[HoldOn] = 1;
    SaveOptions();
    const auto pace = Get(u"ComputerPace");
    ASSERT_TRUE(pace);
    EXPECT_EQ(pace->bytes, Number(2));
    game.options[ComputerPace] = PaceAsNow;
    game.options[HoldOn] = 0;
    LoadOptions();
    EXPECT_EQ(game.options[ComputerPace], PaceInstant);
    EXPECT_EQ(game.options[HoldOn], 1);
}

// The name decides whether an entry counts. Without a usable name the whole entry reads as PLAYER
// with 0, even when its score is good, as with the stored 55; with a usable name and a bad score,
// the name stays and the score is 0.
TEST_F(Settings, StoredHighScoresReadEntryByEntry) {
    struct Case {
        std::optional<Bytes> name;
        uint32_t nameType;
        std::optional<Bytes> score;
        std::u16string expectedName;
        int32_t expectedScore;
    };
    // Longer than a name field: the first 13 characters, A to M, are what must remain.
    const std::u16string forty = u"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN";
    // A row's index is its position in the table, so the third row is planted as hsn2 and hsp2.
    const Case cases[kHighScores] = {
        {Block(u"ANN"), REG_DWORD, Number(1234), u"ANN", 1234},
        {Block(u"BEN"), REG_DWORD, std::nullopt, u"BEN", 0},     // a name without its score
        {std::nullopt, REG_DWORD, Number(55), u"PLAYER", 0},     // a score without a name
        {Block(u" SP "), REG_DWORD, Number(-5), u" SP ", -5},    // names are not trimmed
        {Block(forty), REG_DWORD, Number(7), forty.substr(0, 13), 7},
        {Block(Repeat(u'Z', 260)), REG_DWORD, Number(9), Repeat(u'Z', 13), 9},  // no terminator in the block
        {Block(u"SHORT", 26), REG_DWORD, Number(3), u"PLAYER", 0},  // a block of another size
        {Block(u"ODD"), REG_DWORD, Bytes{3, 0, 0}, u"ODD", 0},      // a score of another size
        {Block(u"TYPED"), kStringType, Number(8), u"PLAYER", 0},    // a name of another type
        {std::nullopt, REG_DWORD, std::nullopt, u"PLAYER", 0},
    };
    char16_t name[16];
    for (int i = 0; i < kHighScores; ++i) {
        WideFormat(name, 16, u"hsn%d", i);
        if (cases[i].name) Put(name, *cases[i].name, cases[i].nameType);
        WideFormat(name, 16, u"hsp%d", i);
        if (cases[i].score) Put(name, *cases[i].score);
    }
    // 77 appears in no row, so the rows expecting 0 pass only if the load writes the zero.
    for (HighScoreEntry& entry : game.highScores) entry.score = 77;
    LoadHighScores();
    for (int i = 0; i < kHighScores; ++i) {
        SCOPED_TRACE("position " + std::to_string(i));
        EXPECT_EQ(NameOf(game.highScores[i].name), cases[i].expectedName);
        EXPECT_EQ(game.highScores[i].score, cases[i].expectedScore);
    }
}

// Player lists follow other rules than the high scores: names are trimmed, and an absent or
// malformed value leaves the seat's field as it was instead of giving a default.
TEST_F(Settings, AStoredSlotLoadsItsNamesTrimmedAndCountsThem) {
    // Seats 0, 1 and 5 have names; the others only flags or nothing at all.
    SetName(game.players[2].name, u"KEEP");
    // Seats 2, 6 and 7 start as computers to tell "left alone" from "read as 0": seat 2 has no
    // flag and seat 7 a blank one, so both stay 1, while the stored 0 of seat 6 clears it.
    game.players[2].isComputer = 1;
    game.players[6].isComputer = 1;
    game.players[7].isComputer = 1;
    struct Case {
        std::optional<Bytes> name;
        std::optional<Bytes> flag;
        std::u16string expectedName;
        uint8_t expectedComputer;
    };
    // Spaces around a flag are ignored, but the rest must be exactly 1: " 1" is a computer, while
    // "2" and "1x" are persons.
    const Case cases[kSeats] = {
        {Block(u"  ANN  "), Block(u" 1"), u"ANN", 1},
        {Block(u"BENJAMIN FRANKLIN THE THIRD"), Block(u"2"), u"BENJAMIN FRAN", 0},
        {std::nullopt, std::nullopt, u"KEEP", 1},  // absent values leave the seat alone
        {Block(u"     "), Block(u"1x"), u"", 0},    // only spaces: no name, not counted
        {Block(u""), Block(u"0 "), u"", 0},
        {Block(Repeat(u'Q', 260)), Block(u"1"), Repeat(u'Q', 13), 1},  // no terminator in the block
        {std::nullopt, Block(u"0"), u"", 0},
        {Block(u"GHOST", 26), Block(u"   "), u"", 1},  // a block of another size; a blank flag
    };
    char16_t name[24];
    for (int seat = 0; seat < kSeats; ++seat) {
        // The slot number leads the value name, so slot 3 keeps seat 0 in 3ply0 and 3ai0.
        WideFormat(name, 24, u"%dply%d", 3, seat);
        if (cases[seat].name) Put(name, *cases[seat].name);
        WideFormat(name, 24, u"%dai%d", 3, seat);
        if (cases[seat].flag) Put(name, *cases[seat].flag);
    }
    // A wrong count to start with, so the load must count afresh.
    game.playerCount = 8;
    LoadPlayerList(3);
    // Seat 2 still shows KEEP but is not counted: only names read from the slot are.
    EXPECT_EQ(game.playerCount, 3);
    for (int seat = 0; seat < kSeats; ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        EXPECT_EQ(NameOf(game.players[seat].name), cases[seat].expectedName);
        EXPECT_EQ(game.players[seat].isComputer, cases[seat].expectedComputer);
    }
}

TEST_F(Settings, SavingASlotWritesSixteenTextBlocks) {
    LoadHighScores();  // creates the key, as start-up does
    SetName(game.players[0].name, u"ANN");
    SetName(game.players[1].name, u"CPU 2");
    game.players[1].isComputer = 1;
    game.players[2].isComputer = 2;  // not 1: stored as a person
    // The count does not limit the save. All the seats are written, those from 2 on with an empty
    // name and flag 0, so no older name can linger in the slot.
    game.playerCount = 2;
    SavePlayerList(7);
    char16_t name[24];
    for (int seat = 0; seat < kSeats; ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        WideFormat(name, 24, u"7ply%d", seat);
        const auto player = Get(name);
        WideFormat(name, 24, u"7ai%d", seat);
        const auto flag = Get(name);
        // Both are dereferenced below, so a missing value has to end the test here.
        ASSERT_TRUE(player && flag);
        EXPECT_EQ(player->type, REG_DWORD);
        EXPECT_EQ(flag->type, REG_DWORD);
        EXPECT_EQ(player->bytes.size(), 520u);
        EXPECT_EQ(flag->bytes.size(), 520u);
        EXPECT_EQ(TextOf(player->bytes), seat == 0 ? u"ANN" : seat == 1 ? u"CPU 2" : u"");
        EXPECT_EQ(TextOf(flag->bytes), seat == 1 ? u"1" : u"0");
    }
    // Seats run from 0 to 7, so this would be one past the last.
    EXPECT_FALSE(Get(u"7ply8"));
}

TEST_F(Settings, TheTableAndTheOptionsAreSavedInTheirLayout) {
    LoadHighScores();
    SetName(game.highScores[0].name, u"TOP");
    // Four different bytes make the byte order visible in the stored value.
    game.highScores[0].score = 0x01020304;
    game.highScores[9].score = -2;
    const uint8_t options[4] = {1, 0, 2, 1};
    std::memcpy(game.options, options, 4);
    SaveHighScores();
    SaveOptions();

    const auto topName = Get(u"hsn0");
    ASSERT_TRUE(topName);
    EXPECT_EQ(topName->type, REG_DWORD);
    // Compares the whole block: 6 bytes of text and then 514 zeros, so leftovers behind the
    // terminator would fail too.
    EXPECT_EQ(topName->bytes, Block(u"TOP"));
    const auto lastName = Get(u"hsn9");
    ASSERT_TRUE(lastName);
    EXPECT_EQ(lastName->bytes, Block(u"PLAYER"));
    const auto top = Get(u"hsp0");
    const auto last = Get(u"hsp9");
    ASSERT_TRUE(top && last);
    EXPECT_EQ(top->type, REG_DWORD);
    EXPECT_EQ(top->bytes, (Bytes{4, 3, 2, 1}));
    EXPECT_EQ(last->bytes, (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));

    const char16_t* names[] = {u"PlaySound", u"ShowAnimation", u"ShowTurns", u"HoldOn"};
    const int32_t stored[] = {1, 0, 0, 1};  // only a byte of 1 is saved as on
    for (int i = 0; i < 4; ++i) {
        const auto value = Get(names[i]);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->type, REG_DWORD);
        EXPECT_EQ(value->bytes, Number(stored[i]));
    }
}

// Only loads create the key. A save that finds none gives up without even making the database
// file.
TEST_F(Settings, SavesWithoutTheKeyWriteNothing) {
    game.options[HoldOn] = 1;
    SaveOptions();
    SaveHighScores();
    SavePlayerList(LastPlayersSlot);
    EXPECT_FALSE(Exists(Database()));
}

TEST_F(Settings, WhatIsSavedLoadsBackTheSame) {
    LoadHighScores();
    const uint8_t options[4] = {0, 1, 0, 1};
    std::memcpy(game.options, options, 4);
    for (int i = 0; i < kHighScores; ++i) {
        // With its digit the name has 13 characters and fills the field exactly, so a cut one
        // character too early would show.
        WideFormat(game.highScores[i].name, kNameLength, u"ENTRY NUMBER%d", i);
        game.highScores[i].score = 500 - 37 * i;
    }
    for (int seat = 0; seat < kSeats; ++seat) {
        // Seats 2 and 5 become computers, named CPU 3 and CPU 6; the others are persons.
        WideFormat(game.players[seat].name, kNameLength, seat % 3 == 2 ? u"CPU %d" : u"PERSON %d", seat + 1);
        game.players[seat].isComputer = seat % 3 == 2;
    }
    SaveOptions();
    SaveHighScores();
    SavePlayerList(4);
    // The expected values are copied here, before the names are overwritten for the other slot.
    const GameState saved = game;
    // The automatic slot is another list altogether.
    for (PlayerRecord& player : game.players) SetName(player.name, u"LAST RUN");
    // Saved after slot 4, so if the two lists shared values, loading slot 4 below would bring back
    // LAST RUN.
    SavePlayerList(LastPlayersSlot);

    game = GameState{};
    LoadOptions();
    LoadHighScores();
    LoadPlayerList(4);
    EXPECT_EQ(std::memcmp(game.options, saved.options, 4), 0);
    for (int i = 0; i < kHighScores; ++i) {
        EXPECT_EQ(NameOf(game.highScores[i].name), NameOf(saved.highScores[i].name));
        EXPECT_EQ(game.highScores[i].score, saved.highScores[i].score);
    }
    EXPECT_EQ(game.playerCount, kSeats);
    for (int seat = 0; seat < kSeats; ++seat) {
        EXPECT_EQ(NameOf(game.players[seat].name), NameOf(saved.players[seat].name));
        EXPECT_EQ(game.players[seat].isComputer, saved.players[seat].isComputer);
    }
    LoadPlayerList(LastPlayersSlot);
    EXPECT_EQ(NameOf(game.players[5].name), u"LAST RUN");
}

TEST_F(Settings, ADamagedFileIsKeptAsideAndTheGameStartsFromDefaults) {
    // Another program's database is no damage: it is left alone (GameStoreHardening).
    enum Damage { NotADatabase, TornPages };
    for (Damage damage : {NotADatabase, TornPages}) {
        SCOPED_TRACE("damage " + std::to_string(damage));
        // The prefix also matches files set aside in the previous round, which would otherwise
        // break the count of exactly one below.
        for (const std::string& old : FilesStartingWith(Folder(), "settings.db")) std::remove(old.c_str());
        game = GameState{};
        LoadHighScores();
        game.highScores[0].score = 999;
        game.options[HoldOn] = 1;
        SaveHighScores();
        SaveOptions();

        std::vector<char> bytes = ReadBytes(Database());
        ASSERT_GE(bytes.size(), 4096u);
        // The first kind overwrites the file from its first byte. The second leaves the first 4096
        // bytes intact, so the file still begins as it should and the damage lies further in.
        if (damage == NotADatabase) {
            const std::string note = "these are not the settings you are looking for\n";
            for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = note[i % note.size()];
        } else {
            for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
        }
        WriteBytes(Database(), bytes);

        // Neither the saved 999 nor the default 0, so the 0 expected below can only come from the
        // load.
        game.highScores[0].score = 1;
        game.options[HoldOn] = 1;
        LoadHighScores();
        LoadOptions();
        EXPECT_EQ(game.highScores[0].score, 0);
        EXPECT_EQ(NameOf(game.highScores[0].name), u"PLAYER");
        EXPECT_EQ(game.options[HoldOn], 0);

        const auto aside = FilesStartingWith(Folder(), "settings.db.damaged-");
        // Two loads have run since the damage, yet one file is set aside: the second load already
        // works on the fresh database.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), bytes) << "the damaged file is kept as it was";

        game.highScores[3].score = 42;
        SaveHighScores();
        game.highScores[3].score = 0;
        LoadHighScores();
        EXPECT_EQ(game.highScores[3].score, 42) << "saves go to a fresh file";
    }
}

// Here a save, not a load, is the first to meet the damage. It must set the file aside and still
// store its table, although a save that merely finds no key writes nothing.
TEST_F(Settings, ASaveThatMeetsADamagedFileSavesIntoAFreshOne) {
    LoadHighScores();
    SaveHighScores();
    const std::vector<char> junk(5000, '#');
    WriteBytes(Database(), junk);
    game.highScores[0].score = 123;
    SaveHighScores();
    game.highScores[0].score = 0;
    LoadHighScores();
    EXPECT_EQ(game.highScores[0].score, 123);
    const auto aside = FilesStartingWith(Folder(), "settings.db.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), junk);
}

TEST_F(Settings, AFolderThatCannotBeWrittenGivesDefaultsAndSavesNothing) {
    // A file where the folder should be: no settings can be created there.
    WriteBytes(Folder(), {'x'});
    // Set against its default of 1, so the load must supply the default although nothing can be
    // stored.
    game.options[ShowTurns] = 0;
    game.playerCount = 2;
    LoadHighScores();
    LoadOptions();
    LoadPlayerList(LastPlayersSlot);
    EXPECT_EQ(NameOf(game.highScores[9].name), u"PLAYER");
    EXPECT_EQ(game.options[ShowTurns], 1);
    EXPECT_EQ(game.playerCount, 2);
    SaveHighScores();
    SaveOptions();
    SavePlayerList(LastPlayersSlot);
    // The file in the folder's place must come through untouched, not be removed to make room.
    EXPECT_EQ(ReadBytes(Folder()), std::vector<char>{'x'});
}

TEST_F(Settings, AValueOfTheWrongTypeLosesNothingElse) {
    LoadHighScores();
    game.highScores[2].score = 321;
    game.options[HoldOn] = 1;
    SaveHighScores();
    SaveOptions();
    Put(u"PlaySound", Block(u"0"), kStringType);
    // The type is right this time and the size is wrong: a 520-byte block where four bytes belong.
    // The score reads as 0, not 12.
    Put(u"hsp4", Block(u"12"));

    game = GameState{};
    game.options[PlaySound] = 0;
    LoadOptions();
    LoadHighScores();
    EXPECT_EQ(game.options[PlaySound], 1);
    EXPECT_EQ(game.options[HoldOn], 1);
    EXPECT_EQ(game.highScores[2].score, 321);
    EXPECT_EQ(game.highScores[4].score, 0);
    // One bad value is not a damaged file, so the database stays in place with its other values.
    EXPECT_TRUE(FilesStartingWith(Folder(), "settings.db.damaged-").empty());
}

// Generation g of the table: every entry named "G<g>" with score g.
void FillTable(int generation) {
    for (HighScoreEntry& entry : game.highScores) {
        // The number goes into both name and score, so a name from one save beside a score from
        // another is noticed as well as a mix of entries.
        WideFormat(entry.name, kNameLength, u"G%d", generation);
        entry.score = generation;
    }
}

// The generation every entry agrees on, or -1 for a mixed table.
int TableGeneration() {
    // The first score is the candidate that every name and score must match. A table of defaults
    // also gives -1, since PLAYER is not G0; that is why the tests save generation 0 before they
    // start a child.
    const int generation = game.highScores[0].score;
    char16_t expected[kNameLength];
    WideFormat(expected, kNameLength, u"G%d", generation);
    for (const HighScoreEntry& entry : game.highScores)
        if (entry.score != generation || WideCompare(entry.name, expected) != 0) return -1;
    return generation;
}

// A child that saves ever newer tables until it is killed, resting between saves
// for the given time.
pid_t StartSavingChild(int firstGeneration, useconds_t rest = 0) {
    // The child has its own copy of `game`, so filling tables there leaves the parent's alone. It
    // does not return from this function and ends only by a signal: the caller must kill it and
    // wait for it.
    const pid_t child = fork();
    if (child == 0) {
        for (int generation = firstGeneration;; ++generation) {
            FillTable(generation);
            SaveHighScores();
            if (rest) usleep(rest);
        }
    }
    return child;
}

TEST_F(Settings, ASaveKilledAtAnyMomentLeavesTheOldTableOrTheNew) {
    LoadHighScores();
    FillTable(0);
    SaveHighScores();
    const unsigned seed = std::random_device{}();
    // Shown with a failure so the same waits can be drawn again, though where a kill lands still
    // depends on scheduling.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Microseconds, so a child gets up to 15 ms before it is killed.
    std::uniform_int_distribution<int> wait(0, 15000);

    int generation = 0;
    int rounds = 0;
    int killedMidSave = 0;
    // About 1.5 s; on a slow machine (a child can take longer to start saving
    // than the longest wait) it goes on until a kill has landed inside a save.
    const auto start = std::chrono::steady_clock::now();
    // Ends early after 10 rounds with 3 kills inside a save. Past 1.5 s one such kill is enough,
    // and after 30 s the loop stops regardless, leaving the check after it to fail if there was
    // none.
    const auto enough = [&] {
        const auto spent = std::chrono::steady_clock::now() - start;
        return (rounds >= 10 && killedMidSave >= 3) || (spent > std::chrono::milliseconds(1500) && killedMidSave > 0) ||
               spent > std::chrono::seconds(30);
    };
    while (!enough()) {
        const pid_t child = StartSavingChild(generation + 1);
        // Must stay ahead of the kill: a failed fork returns -1, and kill with -1 signals every
        // process this user may signal.
        ASSERT_GT(child, 0);
        usleep(static_cast<useconds_t>(wait(random)));
        kill(child, SIGKILL);
        // Waits until the child is really gone, so it can no longer write while the files are
        // examined.
        waitpid(child, nullptr, 0);
        ++rounds;
        // A journal left behind means that the save was cut short. It is looked for before the
        // load below opens the store.
        if (Exists(Database() + "-journal")) ++killedMidSave;

        LoadHighScores();
        const int found = TableGeneration();
        ASSERT_NE(found, -1) << "a mixed table after " << rounds << " kills";
        // The parent cannot know how far the child got, so it only demands no step back. With 4
        // found last time, a child killed while saving 7 may leave 6 or 7, and the next child
        // starts one above whichever is found.
        ASSERT_GE(found, generation) << "a saved table was lost";
        generation = found;
    }
    EXPECT_GT(killedMidSave, 0) << "no kill landed inside a save in " << rounds << " rounds";
    // A save cut short must not be taken for damage, which would put the table aside.
    EXPECT_TRUE(FilesStartingWith(Folder(), "settings.db.damaged-").empty());
}

TEST_F(Settings, ALoadNeverSeesHalfOfAnotherCopysSave) {
    LoadHighScores();
    FillTable(0);
    SaveHighScores();
    // Saves as close together as a person could never make them, with room for loads between.
    const pid_t child = StartSavingChild(1, 2000);
    // As above, a failed fork must not reach the kill.
    ASSERT_GT(child, 0);
    int last = 0;
    // Half a second of loads, and on a slow machine until the other copy's
    // saves have got through a few times.
    const auto start = std::chrono::steady_clock::now();
    const auto enough = [&] {
        const auto spent = std::chrono::steady_clock::now() - start;
        return (spent > std::chrono::milliseconds(500) && last >= 3) || spent > std::chrono::seconds(30);
    };
    bool mixed = false;
    while (!enough() && !mixed) {
        LoadHighScores();
        const int found = TableGeneration();
        // `last` starts at 0, so -1 is below it from the first load on. Finding the same
        // generation twice is fine: no save finished in between.
        mixed = found < last;  // -1 for a mixed table, or an older one
        if (!mixed) last = found;
    }
    // The child is stopped before the checks, and the loop only records a bad table instead of
    // leaving the test, so no child is left running.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_FALSE(mixed);
    // Had only generation 0 been seen, the loads would not have met any save at all.
    EXPECT_GT(last, 0) << "the other copy's saves never got through";
}

}  // namespace
