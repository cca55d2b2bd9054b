// The settings store itself: where the file lives, what a read gives back for the
// size the caller states, and that a key's writes are kept all together or not at all.
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "platform/store.h"
#include "tests/settings_folder.h"

namespace {

// The one path these tests create and open. It keeps the tests' values under a single key, while a
// different path opens as null even when the store exists.
constexpr char16_t kPath[] = u"\\software\\microsoft\\QZ\\QuintaroT";

using Store = SettingsFolderTest;

// Opens, writes and closes a key of its own, so the value is already kept when this returns. The
// length passed leaves out any terminator, so empty text stores a value of zero bytes. A failed
// ASSERT here leaves only this helper, not the test that called it.
void Write(const char16_t* name, const std::string& text) {
    KeyHandle key = RegCreateKey(HKEY_CURRENT_USER, kPath);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(RegSetValue(key, name, REG_DWORD, text.data(), static_cast<uint32_t>(text.size())));
    RegCloseKey(key);
}

// The stored bytes of a value, or "<absent>".
std::string Read(const char16_t* name) {
    // A separate key from any the test holds open, so this sees what has been kept, not what
    // another key still has waiting.
    KeyHandle key = RegOpenKey(HKEY_CURRENT_USER, kPath);
    if (!key) return "<no key>";
    char data[64];
    // Goes in as the room in the buffer and comes back as the stored length. A value over 64 bytes
    // would fail the query and so read as "<absent>".
    uint32_t size = sizeof data;
    const bool found = RegQueryValue(key, name, nullptr, data, &size);
    RegCloseKey(key);
    return found ? std::string(data, size) : "<absent>";
}

TEST_F(Store, OpeningFindsNothingAndCreatesNothingOnAFirstRun) {
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, kPath), nullptr);
    EXPECT_FALSE(Exists(Folder()));

    KeyHandle created = RegCreateKey(HKEY_CURRENT_USER, kPath);
    ASSERT_NE(created, nullptr);
    RegCloseKey(created);
    struct stat info;
    ASSERT_EQ(stat(Folder().c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions: the owner has full access, group
    // and others none.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(Exists(Database()));

    KeyHandle opened = RegOpenKey(HKEY_CURRENT_USER, kPath);
    EXPECT_NE(opened, nullptr);
    RegCloseKey(opened);
    // The store exists by now, so null here comes from the path and not from a missing file.
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, u"\\software\\another"), nullptr);
}

TEST_F(Store, TheFileLivesUnderTheConfigFolderOrTheHomeFolder) {
    const std::string home = configHome + "/home";
    // Only the home folder is made. The .config folder below it is missing, so creating the key
    // has to make it.
    ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
    const char* savedHome = std::getenv("HOME");
    // A copy, because the setenv below may invalidate the pointer getenv returned.
    const std::string oldHome = savedHome ? savedHome : "";
    setenv("HOME", home.c_str(), 1);

    struct Case {
        const char* configValue;  // null: unset
        std::string expected;
    };
    const std::string configured = configHome + "/not/yet/made";
    const Case cases[] = {
        {configured.c_str(), configured + "/bolvane/settings.db"},
        {nullptr, home + "/.config/bolvane/settings.db"},
        {"relative/folder", home + "/.config/bolvane/settings.db"},  // only an absolute path counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The last two cases expect the same file, so without this the third would pass on the
        // file left by the second.
        std::remove(c.expected.c_str());
        if (c.configValue)
            setenv("XDG_CONFIG_HOME", c.configValue, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        KeyHandle key = RegCreateKey(HKEY_CURRENT_USER, kPath);
        EXPECT_NE(key, nullptr);
        RegCloseKey(key);
        EXPECT_TRUE(Exists(c.expected));
    }
    // An unset HOME and an empty one differ, so the pointer decides here, not the copied text.
    if (savedHome)
        setenv("HOME", oldHome.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST_F(Store, AReadFillsTheBufferOnlyWhenTheValueFits) {
    Write(u"Six", "ABCDEF");
    Write(u"Empty", "");
    KeyHandle key = RegOpenKey(HKEY_CURRENT_USER, kPath);
    ASSERT_NE(key, nullptr);

    char data[8];
    // The dots make untouched bytes visible: after the six-byte read, the last two must still be
    // dots, so no terminator is added either.
    std::memset(data, '.', sizeof data);
    uint32_t size = 4;
    uint32_t type = 0;
    EXPECT_FALSE(RegQueryValue(key, u"Six", &type, data, &size));
    EXPECT_EQ(std::string(data, 8), "........") << "a value too large leaves the buffer alone";

    size = 8;
    EXPECT_TRUE(RegQueryValue(key, u"Six", &type, data, &size));
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(std::string(data, 8), "ABCDEF..");

    // Each query overwrites size, so it is set back to the full room before the next one.
    size = 8;
    // An empty value is still found, with length 0, whereas the missing one below returns false.
    EXPECT_TRUE(RegQueryValue(key, u"Empty", &type, data, &size));
    EXPECT_EQ(size, 0u);
    size = 8;
    EXPECT_FALSE(RegQueryValue(key, u"Seven", &type, data, &size));
    size = 8;
    EXPECT_TRUE(RegQueryValue(key, u"six", nullptr, data, &size)) << "value names ignore case";
    RegCloseKey(key);
}

TEST_F(Store, AKeysWritesAppearTogetherWhenItCloses) {
    Write(u"A", "old");
    KeyHandle writer = RegOpenKey(HKEY_CURRENT_USER, kPath);
    ASSERT_NE(writer, nullptr);
    EXPECT_TRUE(RegSetValue(writer, u"A", REG_DWORD, "new", 3));
    EXPECT_TRUE(RegSetValue(writer, u"B", REG_DWORD, "new", 3));
    // The writer is still open, so a second key must see the old value although both writes
    // returned true.
    EXPECT_EQ(Read(u"A"), "old");
    EXPECT_EQ(Read(u"B"), "<absent>");
    RegCloseKey(writer);
    EXPECT_EQ(Read(u"A"), "new");
    EXPECT_EQ(Read(u"B"), "new");
}

TEST_F(Store, OneFailedWriteDropsEveryWriteOfTheKey) {
    Write(u"A", "old");
    KeyHandle writer = RegOpenKey(HKEY_CURRENT_USER, kPath);
    ASSERT_NE(writer, nullptr);
    EXPECT_TRUE(RegSetValue(writer, u"A", REG_DWORD, "new", 3));
    // The null name is the write that fails. From then on the key refuses even a valid write, and
    // closing it also drops the earlier write to A that had succeeded.
    EXPECT_FALSE(RegSetValue(writer, nullptr, REG_DWORD, "new", 3));
    EXPECT_FALSE(RegSetValue(writer, u"B", REG_DWORD, "new", 3));
    RegCloseKey(writer);
    EXPECT_EQ(Read(u"A"), "old");
    EXPECT_EQ(Read(u"B"), "<absent>");
}

}  // namespace
