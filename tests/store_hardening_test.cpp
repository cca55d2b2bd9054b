// The settings against a busy, shared or odd settings file: another program
// holding the file's lock while the game loads or saves, two copies saving
// their tables, a settings.db that is no plain file, and stored values too large
// or of the wrong type. The lock is held by the sqlite3 shell, as a person or a
// backup would hold it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/store.h"
#include "platform/text.h"
#include "store/settings.h"
#include "tests/harness.h"
#include "tests/other_program.h"
#include "tests/settings_folder.h"

extern char** environ;

namespace {

// The key under HKEY_CURRENT_USER that holds the game's settings. The tests open it directly to
// look behind the game's own load and save calls, and the hand-built file in the first-layout test
// must contain the same path for its values to be found.
constexpr char16_t kPath[] = u"\\software\\microsoft\\QZ\\QuintaroT";

class Hardening : public SettingsFolderTest {
protected:
    void SetUp() override {
        SettingsFolderTest::SetUp();
        // The store waits this long for another program's lock before giving up.
        HeadlessOptions options;
        options.storeBusyTimeoutMs = 200;
        HeadlessStart(options);
    }
    // The waiting saves are made first, while this test's settings folder is still the one in use;
    // only then is the platform started again with default options in place of the 200 ms wait,
    // and the folder fixture taken down.
    void TearDown() override {
        SaveUnsavedSettings();  // nothing waiting carries over to the next test
        HeadlessStart();
        SettingsFolderTest::TearDown();
    }
};

// Changes only the table in memory. Nothing reaches the file until a test calls SaveHighScores or
// SaveClearedHighScores, and no sorting happens here, so callers place entries best first
// themselves.
void SetEntry(int position, const std::u16string& name, int32_t score) {
    WideCopy(game.highScores[position].name, kNameLength, name.c_str());
    game.highScores[position].score = score;
}

// The table as "NAME score" lines, best first.
std::vector<std::string> Table() {
    std::vector<std::string> rows;
    for (const HighScoreEntry& entry : game.highScores) {
        std::string name;
        // Narrows each UTF-16 unit to one char, which is enough because the names used in these
        // tests are plain ASCII.
        for (const char16_t* c = entry.name; *c; ++c) name += static_cast<char>(*c);
        rows.push_back(name + " " + std::to_string(entry.score));
    }
    return rows;
}

// A stored table of ten results, S0 900 down to S9 0.
void StoreTenResults() {
    LoadHighScores();
    for (int i = 0; i < kHighScores; ++i) {
        char16_t name[kNameLength];
        WideFormat(name, kNameLength, u"S%d", i);
        SetEntry(i, name, 900 - 100 * i);
    }
    SaveHighScores();
}

// Reads one text value straight from the store, so a test can tell what the file holds from what
// the game has in memory. The result is empty when the key or the value cannot be read, which
// includes a file that is locked at that moment.
std::optional<std::string> StoredText(const std::u16string& name) {
    KeyHandle key = RegOpenKey(HKEY_CURRENT_USER, kPath);
    if (!key) return std::nullopt;
    std::vector<uint8_t> bytes(520);
    uint32_t size = 520;
    const bool found = RegQueryValue(key, name.c_str(), nullptr, bytes.data(), &size);
    RegCloseKey(key);
    if (!found) return std::nullopt;
    std::string text;
    // Takes the low byte of each two-byte unit and stops at the first one that is zero. The bytes
    // 42 00 4F 00 42 00 00 00 give "BOB". Testing i + 1 against size keeps an odd last byte from
    // being taken for half a character.
    for (uint32_t i = 0; i + 1 < size && bytes[i]; i += 2) text += static_cast<char>(bytes[i]);
    return text;
}

TEST_F(Hardening, ABusyFileAtStartUpLosesNoStoredTableOptionOrList) {
    StoreTenResults();
    game.options[HoldOn] = 1;
    game.options[ShowTurns] = 0;
    SaveOptions();
    WideCopy(game.players[0].name, kNameLength, u"ANN");
    WideCopy(game.players[1].name, kNameLength, u"BOB");
    SavePlayerList(LastPlayersSlot);

    // The game starts while another program holds the file.
    game = GameState{};
    OtherProgram other(Database(), kExclusive);
    ASSERT_TRUE(other.Holding());
    LoadHighScores();
    LoadOptions();
    LoadPlayerList(LastPlayersSlot);
    EXPECT_EQ(Table()[0], "PLAYER 0") << "nothing could be read: the defaults are in play";
    other.Release();

    // A game ends with a new best; the player switches the sound off and quits.
    SetEntry(0, u"NEW", 1000);
    SaveHighScores();
    // Only this option is changed by the player. HoldOn in play is still the default 0 from the
    // failed load, so writing every option out would overwrite the stored 1 that is checked below.
    game.options[PlaySound] = 0;
    SaveOptions();
    // The list in play is empty only because it could not be read. Saving it must leave ANN and
    // BOB in the file, hence the count of 2 further down.
    SavePlayerList(LastPlayersSlot);

    game = GameState{};
    LoadHighScores();
    LoadOptions();
    LoadPlayerList(LastPlayersSlot);
    const std::vector<std::string> expected = {"NEW 1000", "S0 900", "S1 800", "S2 700", "S3 600",
                                               "S4 500",   "S5 400", "S6 300", "S7 200", "S8 100"};
    EXPECT_EQ(Table(), expected);
    EXPECT_EQ(game.options[PlaySound], 0) << "the player's change is saved";
    EXPECT_EQ(game.options[HoldOn], 1) << "the stored options the player did not touch stand";
    EXPECT_EQ(game.options[ShowTurns], 0);
    EXPECT_EQ(game.playerCount, 2);
    EXPECT_EQ(StoredText(std::u16string(u"91174ply1")), "BOB");
}

TEST_F(Hardening, SavesBlockedByAnotherProgramAreMadeAtTheNextSavePoint) {
    for (const char* lock : {kExclusive, kReading}) {
        SCOPED_TRACE(lock);
        std::remove(Database().c_str());
        game = GameState{};
        LoadOptions();
        LoadHighScores();
        {
            OtherProgram other(Database(), lock);
            ASSERT_TRUE(other.Holding());
            game.options[HoldOn] = 1;
            SaveOptions();
            SetEntry(0, u"WON", 321);
            SaveHighScores();
        }
        // Checked after the block has ended and the other program has let go, so an empty answer
        // means that the value was never written, not that the file was locked against this read.
        EXPECT_FALSE(StoredText(u"hsn0")) << "the lock kept the save out";
        // The next save point, whatever it saves, makes the saves that waited.
        SavePlayerList(2);
        EXPECT_EQ(StoredText(u"hsn0"), "WON");
        game = GameState{};
        LoadOptions();
        EXPECT_EQ(game.options[HoldOn], 1);
    }
}

TEST_F(Hardening, SavesStillBlockedAtTheEndAreReportedAndOtherwiseMade) {
    LoadOptions();
    OtherProgram other(Database(), kExclusive);
    ASSERT_TRUE(other.Holding());
    game.options[ShowAnimation] = 0;
    SaveOptions();

    ::testing::internal::CaptureStderr();
    // The lock is still held, so this attempt fails and says why on stderr. The change must stay
    // waiting after the failure, because the second call below is expected to make it.
    SaveUnsavedSettings();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("bolvane: the settings could not be saved: database is locked"), std::string::npos) << said;

    other.Release();
    ::testing::internal::CaptureStderr();
    SaveUnsavedSettings();
    // No message means that the attempt succeeded; the reload below confirms it from the file.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    game = GameState{};
    LoadOptions();
    EXPECT_EQ(game.options[ShowAnimation], 0);
}

TEST_F(Hardening, TwoCopiesKeepEachOthersScores) {
    LoadHighScores();
    // Two running copies are played in one process: this snapshot is the first copy's memory, put
    // back after the second copy has saved. The first copy therefore saves without ever having
    // loaded SECOND 500.
    const GameState firstCopy = game;  // both copies start with the same table
    LoadHighScores();
    SetEntry(0, u"SECOND", 500);
    SaveHighScores();

    game = firstCopy;
    SetEntry(0, u"FIRST", 400);
    SaveHighScores();
    // The save also brings the merged table back into game.highScores. FIRST was set at position 0
    // and is now at 1, below the other copy's 500, before any reload.
    EXPECT_EQ(Table()[1], "FIRST 400") << "the table on screen shows the merge";

    game = GameState{};
    LoadHighScores();
    EXPECT_EQ(Table()[0], "SECOND 500");
    EXPECT_EQ(Table()[1], "FIRST 400");
    EXPECT_EQ(Table()[2], "PLAYER 0");
}

// An entry with the same name and score appears in the merge as often as the table that holds it
// more often, not the sum of both. One stored ANN 300 and one in play give one; one stored and two
// in play give two.
TEST_F(Hardening, AMergeCountsEachEntryAsOftenAsOneTableHoldsIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::u16string, int32_t>> stored, inPlay;
        std::vector<std::string> expectedTop;
    };
    // In the last case twelve results compete for ten places. Y 5 from the table in play comes
    // before the stored E 5, and I 1 and J 0 drop out.
    const Case cases[] = {
        {"one game saved twice shows once", {{u"ANN", 300}}, {{u"ANN", 300}}, {"ANN 300", "PLAYER 0"}},
        {"two games of one copy with equal results both stay",
         {{u"ANN", 300}},
         {{u"ANN", 300}, {u"ANN", 300}},
         {"ANN 300", "ANN 300", "PLAYER 0"}},
        {"a stored entry goes below an equal one in play",
         {{u"BEN", 300}, {u"CAL", 100}},
         {{u"ANN", 300}},
         {"ANN 300", "BEN 300", "CAL 100", "PLAYER 0"}},
        {"only the best ten stay",
         {{u"A", 9}, {u"B", 8}, {u"C", 7}, {u"D", 6}, {u"E", 5}, {u"F", 4}, {u"G", 3}, {u"H", 2}, {u"I", 1}, {u"J", 0}},
         {{u"X", 10}, {u"Y", 5}},
         {"X 10", "A 9", "B 8", "C 7", "D 6", "Y 5", "E 5", "F 4", "G 3", "H 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(Database().c_str());
        game = GameState{};
        LoadHighScores();
        for (size_t i = 0; i < c.stored.size(); ++i) SetEntry(static_cast<int>(i), c.stored[i].first, c.stored[i].second);
        SaveHighScores();
        game = GameState{};
        LoadHighScores();
        // The load has just put the stored results in play. They are replaced by default rows so
        // that the second save offers only this case's own results, and anything else in the final
        // table must come from the merge.
        for (HighScoreEntry& entry : game.highScores) entry = HighScoreEntry{};
        for (int i = 0; i < kHighScores; ++i) SetEntry(i, u"PLAYER", 0);
        for (size_t i = 0; i < c.inPlay.size(); ++i) SetEntry(static_cast<int>(i), c.inPlay[i].first, c.inPlay[i].second);
        SaveHighScores();
        game = GameState{};
        LoadHighScores();
        const std::vector<std::string> table = Table();
        // Only the leading rows are compared; a case with fewer than ten results has default rows
        // after them.
        EXPECT_EQ(std::vector<std::string>(table.begin(), table.begin() + static_cast<long>(c.expectedTop.size())),
                  c.expectedTop);
    }
}

TEST_F(Hardening, AClearedTableReplacesTheStoredOne) {
    StoreTenResults();
    for (int i = 0; i < kHighScores; ++i) SetEntry(i, u"CLEAR", 10 - i);
    // This save must not merge: S0 900 and most of the other stored results would otherwise rank
    // above CLEAR 10 and come back.
    SaveClearedHighScores();
    game = GameState{};
    LoadHighScores();
    EXPECT_EQ(Table()[0], "CLEAR 10");
    EXPECT_EQ(Table()[9], "CLEAR 1");
    // Later saves merge again: a copy that never saw the clearing keeps its own entry.
    game = GameState{};
    for (int i = 0; i < kHighScores; ++i) SetEntry(i, u"PLAYER", 0);
    // The merge gives CLEAR 10 to CLEAR 6 in positions 0 to 4, then LATE 5 ahead of the stored
    // CLEAR 5 because the entry in play wins a tie. CLEAR 1 is pushed out as the eleventh.
    SetEntry(0, u"LATE", 5);
    SaveHighScores();
    LoadHighScores();
    EXPECT_EQ(Table()[0], "CLEAR 10");
    EXPECT_EQ(Table()[5], "LATE 5");
    EXPECT_EQ(Table()[6], "CLEAR 5");
}

TEST_F(Hardening, ASettingsFileThatIsNoPlainFileIsKeptAsideAndSavesGoToAFreshOne) {
    // The underscore in Folder_ keeps the enumerator from hiding the fixture's Folder(), which is
    // called inside the loop.
    enum Odd { Folder_, Fifo, DanglingLink, LinkLoop, LinkToAFile };
    const std::string outside = configHome + "/outside.db";
    for (Odd odd : {Folder_, Fifo, DanglingLink, LinkLoop, LinkToAFile}) {
        SCOPED_TRACE("case " + std::to_string(odd));
        // The prefix also matches what earlier cases left as settings.db.damaged-, so the count of
        // one at the end belongs to this case alone. The removal is recursive because some of
        // these are folders.
        for (const std::string& old : FilesStartingWith(Folder(), "settings.db")) std::system(("rm -rf '" + old + "'").c_str());
        std::remove(outside.c_str());
        // The result is not checked, since from the second case on the folder already exists.
        mkdir(Folder().c_str(), 0700);
        switch (odd) {
        case Folder_: ASSERT_EQ(mkdir(Database().c_str(), 0700), 0); break;
        // Opening a FIFO for reading normally waits until a writer appears, so a load that simply
        // opened this path could hang.
        case Fifo: ASSERT_EQ(mkfifo(Database().c_str(), 0600), 0); break;
        case DanglingLink: ASSERT_EQ(symlink(outside.c_str(), Database().c_str()), 0); break;
        case LinkLoop: ASSERT_EQ(symlink(Database().c_str(), Database().c_str()), 0); break;
        case LinkToAFile:
            // The link's target starts out empty, so any byte written through the link shows in
            // the last check of the loop.
            WriteBytes(outside, {});
            ASSERT_EQ(symlink(outside.c_str(), Database().c_str()), 0);
            break;
        }
        game = GameState{};
        LoadHighScores();
        EXPECT_EQ(Table()[0], "PLAYER 0");
        SetEntry(0, u"KEPT", 77);
        SaveHighScores();
        game = GameState{};
        LoadHighScores();
        EXPECT_EQ(Table()[0], "KEPT 77") << "the save went to a fresh file";
        struct stat info;
        // lstat looks at the name itself, where stat would follow a link and accept a regular file
        // at its far end. A link left in place therefore fails the next check.
        ASSERT_EQ(lstat(Database().c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(FilesStartingWith(Folder(), "settings.db.damaged-").size(), 1u) << "the odd thing is kept aside";
        EXPECT_TRUE(ReadBytes(outside).empty()) << "nothing is written outside the settings folder";
    }
}

TEST_F(Hardening, AConfigPathThatIsAFileIsReportedAndTheGamePlaysWithDefaults) {
    // A one-byte file now stands where the settings folder should be, so nothing can be stored
    // beneath it. The byte is compared again below to show that the file was left alone.
    WriteBytes(Folder(), {'x'});
    ::testing::internal::CaptureStderr();
    LoadOptions();
    LoadHighScores();
    game.options[HoldOn] = 1;
    SaveOptions();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("bolvane: " + Folder() + " is not a folder"), std::string::npos) << said;
    EXPECT_EQ(game.options[PlaySound], 1);
    EXPECT_EQ(ReadBytes(Folder()), std::vector<char>{'x'});
    std::remove(Folder().c_str());  // lets the waiting save through at the end
}


// 32 MiB, or 33554432 bytes. The tests allow less than an eighth of it, 4 MiB, to be read, which
// leaves room for ordinary file overhead but not for reading the data whole.
constexpr uint32_t kLarge = 32u << 20;

TEST_F(Hardening, AValueTooLargeIsNotReadToFindThatOut) {
    LoadHighScores();
    {
        KeyHandle key = RegOpenKey(HKEY_CURRENT_USER, kPath);
        ASSERT_NE(key, nullptr);
        const std::vector<uint8_t> huge(kLarge, 'A');
        // The value has the same type code as the game's own values, so its size alone is the
        // reason to refuse it.
        EXPECT_TRUE(RegSetValue(key, u"hsn0", REG_DWORD, huge.data(), kLarge));
        RegCloseKey(key);
    }
    KeyHandle key = RegOpenKey(HKEY_CURRENT_USER, kPath);
    ASSERT_NE(key, nullptr);
    uint8_t buffer[520];
    uint32_t size = sizeof buffer;
    const long long before = BytesRead();
    // The buffer takes 520 bytes and the stored value is far larger, so the query must fail. The
    // byte count around it shows whether the size was learnt without fetching the data.
    EXPECT_FALSE(RegQueryValue(key, u"hsn0", nullptr, buffer, &size));
    const long long read = BytesRead() - before;
    RegCloseKey(key);
    EXPECT_LT(read, kLarge / 8) << "the value was read whole";
    // To the game, a value it cannot take is the same as no value, so the first place shows the
    // default entry.
    LoadHighScores();
    EXPECT_EQ(Table()[0], "PLAYER 0");
}

TEST_F(Hardening, OpeningALargeSoundFileReadsLittleOfIt) {
    LoadHighScores();
    {
        KeyHandle key = RegCreateKey(HKEY_CURRENT_USER, u"\\software\\padding");
        ASSERT_NE(key, nullptr);
        const std::vector<uint8_t> block(1000, 'P');
        char16_t name[16];
        // Writes 33554 values of 1000 bytes, so the file is large through many small rows and not
        // through one big value. They lie under another key, and the load measured below has no
        // need of them.
        for (uint32_t i = 0; i < kLarge / 1000; ++i) {
            WideFormat(name, 16, u"p%d", static_cast<int>(i));
            RegSetValue(key, name, REG_DWORD, block.data(), 1000);
        }
        RegCloseKey(key);
    }
    const long long before = BytesRead();
    LoadHighScores();
    const long long read = BytesRead() - before;
    EXPECT_LT(read, kLarge / 8) << "the whole file was read to open it";
}

TEST_F(Hardening, ATypeCodeThatIsNotExactlyFourReadsAsAbsent) {
    struct Case {
        const char* stored;
        uint8_t expected;  // HoldOn is stored as 1; absent reads as its default 0
    };
    // Each wrong code would turn into 4 if it were cut down carelessly: 4294967300 is 2^32 + 4 and
    // -4294967292 is -2^32 + 4, so both keep 4 in their low 32 bits, and 4.9 loses its fraction.
    // The comparison has to use the full stored value.
    const Case cases[] = {{"4", 1}, {"4294967300", 0}, {"4.9", 0}, {"-4294967292", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::remove(Database().c_str());
        LoadOptions();
        game.options[HoldOn] = 1;
        SaveOptions();
        // The type is changed behind the game's back, leaving the data as saved, so the reload
        // differs only in how it judges the code.
        Sql(Database(), std::string("UPDATE named_values SET type = ") + c.stored + " WHERE name = 'HoldOn'");
        LoadOptions();
        EXPECT_EQ(game.options[HoldOn], c.expected);
    }
}

TEST_F(Hardening, AFileOfTheFirstLayoutIsUpgradedKeepingItsValues) {
    mkdir(Folder().c_str(), 0700);
    // Builds the older file by hand, with one name and one score. The name's blob has 12 hex
    // digits plus 1028 zeros, which makes 520 bytes, the size of the buffer StoredText reads into.
    Sql(Database(),
        std::string("CREATE TABLE keys(id INTEGER PRIMARY KEY, root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE,"
        " UNIQUE(root, path));"
        "CREATE TABLE named_values(key_id INTEGER NOT NULL REFERENCES keys(id), name TEXT NOT NULL COLLATE NOCASE,"
        " type INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY(key_id, name)) WITHOUT ROWID;"
        "PRAGMA application_id = 1114598518; PRAGMA user_version = 1;"
        "INSERT INTO keys VALUES(1, 2147483649, '\\software\\microsoft\\QZ\\QuintaroT');"
        "INSERT INTO named_values VALUES(1, 'hsn0', 4, X'4F004C004400" + std::string(1028, '0') + "');"
        "INSERT INTO named_values VALUES(1, 'hsp0', 4, X'39300000');"));
    LoadHighScores();
    EXPECT_EQ(Table()[0], "OLD 12345");
    // Saving and reloading a second entry shows that the file can be written after the upgrade,
    // not just read.
    SetEntry(1, u"NEXT", 5);
    SaveHighScores();
    game = GameState{};
    LoadHighScores();
    EXPECT_EQ(Table()[1], "NEXT 5");
    // The file must be upgraded where it is; being set aside as damaged and replaced would also
    // leave a working file, but without its old values.
    EXPECT_TRUE(FilesStartingWith(Folder(), "settings.db.damaged-").empty());

    // An older release takes only files of version 1 and uses these same
    // statements: it still reads and writes the upgraded file.
    EXPECT_EQ(SqlAnswer(Database(), "PRAGMA user_version"), "1");
    // The number is stored low byte first, so 07000000 must come back as the score 7 in place of
    // the 5 saved above.
    Sql(Database(), "INSERT OR REPLACE INTO named_values(key_id, name, type, data) VALUES(1, 'hsp1', 4, X'07000000')");
    EXPECT_EQ(SqlAnswer(Database(), "SELECT type, hex(data) FROM named_values WHERE key_id = 1 AND name = 'hsp1'"),
              "4|07000000");
    LoadHighScores();
    EXPECT_EQ(Table()[1], "NEXT 7");
}

}  // namespace
