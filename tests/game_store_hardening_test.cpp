// The game in progress against another program at the settings file, a second
// copy and edited saves: no move is lost to a lock, a save never holds up the
// frames, and a saved game is taken back only when play could have reached it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/turn.h"
#include "platform/game_store.h"
#include "platform/headless.h"
#include "platform/text.h"
#include "shell/program.h"
#include "store/game_in_progress.h"
#include "store/saved_game.h"
#include "store/settings.h"
#include "tests/harness.h"
#include "tests/other_program.h"
#include "tests/rules_helpers.h"
#include "tests/screen_helpers.h"
#include "tests/settings_folder.h"

namespace {

using namespace rules;


class GameStoreHardening : public SettingsFolderTest {
protected:
    void TearDown() override {
        StopProgram();
        HeadlessStart();
        SettingsFolderTest::TearDown();
    }

    // One person, "PLAYER 1", on the board with the animation and sound off.
    void StartOnePersonGame(int busyMs = 0) {
        HeadlessOptions options;
        options.display = harness::kOnePixel;
        options.storeBusyTimeoutMs = busyMs;
        StartProgram(options);
        SeatPlayers({false});
        game.options[ShowAnimation] = 0;
        game.options[PlaySound] = 0;
        Tick();
    }
};

void RollAndSettle() {
    Tap(kRollX, kRollY);
    for (int i = 0; i < 100 && game.rolling; ++i) Tick();
    Tick();
}

// The game the store keeps, unpacked; false when none can be read.
bool StoredGame(GameState* stored) {
    SavedGame saved;
    uint32_t size = sizeof saved.bytes;
    if (!ReadGameInProgress(saved.bytes, &size)) return false;
    *stored = GameState{};
    return UnpackGame(saved.bytes, size, stored);
}

int StoredRollsLeft() {
    GameState stored;
    return StoredGame(&stored) ? stored.rollsLeft : -1;
}

TEST_F(GameStoreHardening, ARollSavedWhileAnotherProgramHeldTheLockIsSavedAtALaterTick) {
    StartOnePersonGame();
    RollAndSettle();
    ASSERT_EQ(StoredRollsLeft(), 2);
    {
        OtherProgram other(Database(), kExclusive);
        ASSERT_TRUE(other.Holding());
        RollAndSettle();
        ASSERT_EQ(game.rollsLeft, 1);
        Tick(3);
    }
    EXPECT_EQ(StoredRollsLeft(), 2) << "the lock kept the save out";
    Tick(20);
    EXPECT_EQ(StoredRollsLeft(), 1) << "the failed save was tried again once the lock went";
}

TEST_F(GameStoreHardening, ASaveThatFailedIsMadeAtExit) {
    StartOnePersonGame();
    RollAndSettle();
    {
        OtherProgram other(Database(), kExclusive);
        ASSERT_TRUE(other.Holding());
        RollAndSettle();
    }
    StopProgram();  // a quit right after the lock went, before any retry
    EXPECT_EQ(StoredRollsLeft(), 1);
}

TEST_F(GameStoreHardening, ASaveStillBlockedAtExitIsReported) {
    StartOnePersonGame(100);
    RollAndSettle();
    OtherProgram other(Database(), kExclusive);
    ASSERT_TRUE(other.Holding());
    RollAndSettle();
    ::testing::internal::CaptureStderr();
    StopProgram();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("bolvane: the game in progress could not be saved: "), std::string::npos) << said;
}

// Frames keep coming while another program holds the lock: the per-tick save
// fails at once instead of waiting out the store's busy timeout on the frame's thread.
TEST_F(GameStoreHardening, FramesKeepComingWhileAnotherProgramHoldsTheLock) {
    constexpr int kBusyMs = 4000;
    StartOnePersonGame(kBusyMs);
    RollAndSettle();
    OtherProgram other(Database(), kExclusive);
    ASSERT_TRUE(other.Holding());
    const auto before = std::chrono::steady_clock::now();
    RollAndSettle();  // a roll's end calls for a save
    RollAndSettle();
    const auto took = std::chrono::steady_clock::now() - before;
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), kBusyMs)
        << "a save waited for the lock on the frame's thread";
    EXPECT_EQ(game.rollsLeft, 0);
}

// The settings' own saves (options, lists, the high scores) under another
// program's lock: the frame waits a moment at most, and the save is made at a
// later tick once the file is free, without another save point.
TEST_F(GameStoreHardening, ASettingsSaveUnderALockHoldsUpNoFrameAndIsMadeOnceTheFileIsFree) {
    constexpr int kBusyMs = 4000;
    StartOnePersonGame(kBusyMs);
    {
        OtherProgram other(Database(), kExclusive);
        ASSERT_TRUE(other.Holding());
        game.options[ShowTurns] = 0;
        const auto before = std::chrono::steady_clock::now();
        SaveOptions();  // as the Options screen's OK does
        const auto took = std::chrono::steady_clock::now() - before;
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), kBusyMs / 2)
            << "the save waited for the lock on the frame's thread";
        EXPECT_TRUE(SettingsWaiting());
        Tick(kSettingsRetryTicks);
        EXPECT_TRUE(SettingsWaiting());
    }
    Tick(kSettingsRetryTicks);
    EXPECT_FALSE(SettingsWaiting());
    game.options[ShowTurns] = 1;
    LoadOptions();
    EXPECT_EQ(game.options[ShowTurns], 0) << "saved at a tick once the file was free";
}

// A lock held for the whole session: the start-up waits once, briefly, and
// the window comes up with what could be read, where each step used to wait its own.
TEST_F(GameStoreHardening, AStartUpUnderALockWaitsOnceAndBriefly) {
    constexpr int kBusyMs = 4000;
    StartOnePersonGame(kBusyMs);
    game.options[ShowTurns] = 0;
    SaveOptions();
    StopProgram();
    OtherProgram other(Database(), kExclusive);
    ASSERT_TRUE(other.Holding());
    HeadlessOptions options;
    options.display = harness::kOnePixel;
    options.storeBusyTimeoutMs = kBusyMs;
    const auto before = std::chrono::steady_clock::now();
    StartProgram(options);
    const auto took = std::chrono::steady_clock::now() - before;
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), kBusyMs)
        << "the start-up waited more than once";
    // Written ahead, the file still reads under another program's write lock.
    EXPECT_EQ(game.options[ShowTurns], 0);
}

}  // namespace

namespace {

// Plays the running game of a person and computers by taps and ticks until
// `stop` says so or the game ends: the person rolls once and scores the best cell.
void PlayOn(bool (*stop)()) {
    for (int ticks = 0; ticks < 50000 && !game.gameOver; ++ticks) {
        Tick();
        if (game.rolling || game.cpuTurn) continue;
        if (stop()) return;
        if (game.rollsLeft == 3 && !game.players[NextToRoll()].isComputer) {
            Tap(kRollX, kRollY);
        } else if (game.rollsLeft < 3 && !game.players[game.currentPlayer].isComputer &&
                   game.potential[Chance] != 0) {
            const CellChoice best = BestEmptyCell();
            Tap(CellX(best.column), CellY(best.category));
        }
    }
}

// A game of a person and a computer, really played until the person's turn
// after at least four turns, one roll in, die 1 held.
GameState APlayedGame() {
    PlayOn([] {
        return game.rollsLeft == 2 && game.turnCount >= 5 && !game.players[game.currentPlayer].isComputer;
    });
    if (!game.held[1]) Tap(DieX(), DieY(1));
    Tick();
    return game;
}

void FillWith(PlayerRecord& player, int32_t value) {
    for (auto& row : player.score)
        for (int32_t& cell : row) cell = value;
}

struct EditedSave {
    const char* what;
    void (*edit)(GameState& g);
};

const EditedSave kEditedSaves[] = {
    {"HighScoresEnteredBeforeTheEnd", [](GameState& g) { g.highScoresEntered = 1; }},
    {"TheLastSeatsCardFullEarly", [](GameState& g) { FillWith(g.players[1], 0); }},
    {"AComputersTurnWithItsCardFull",
     [](GameState& g) {
         FillWith(g.players[1], 0);
         g.currentPlayer = 1;
         g.cpuTurn = 1;
         g.cpuRollsLeft = g.rollsLeft;
         g.undoRecord = g.players[1];
     }},
    {"APersonsFullCardMidTurn",
     [](GameState& g) {
         FillWith(g.players[0], 0);
         g.undoRecord = g.players[0];
     }},
    {"AMissingDieWithItsHoldBar",
     [](GameState& g) {
         g.dice[2] = -1;
         g.held[2] = 1;
     }},
    {"NoDiceRolledInALaterTurn",
     [](GameState& g) {
         for (int32_t& die : g.dice) die = -1;
         for (uint8_t& h : g.held) h = 0;
     }},
    {"ThePersonRollingMadeAComputer",
     [](GameState& g) {
         g.players[0].isComputer = 1;
         g.undoRecord.isComputer = 1;
     }},
    {"AForeignUndoRecord",
     [](GameState& g) {
         WideCopy(g.undoRecord.name, kNameLength, u"MALLORY");
         FillWith(g.undoRecord, 0);
     }},
    {"AnUndoRecordOfAnotherCard", [](GameState& g) { g.undoRecord.score[Chance][2] = 17; }},
    {"TurnsThatDoNotMatchTheCells", [](GameState& g) { g.turnCount += 2; }},
    {"TheOtherSeatsTurn",
     [](GameState& g) {
         g.currentPlayer = 1;
         g.undoRecord = g.players[1];
     }},
    {"ANameTheFontCannotDraw", [](GameState& g) { WideCopy(g.players[1].name, kNameLength, u"cpu 2"); }},
    {"AHalfArmedComputer", [](GameState& g) { g.cpuRollsLeft = 2; }},
};

class EditedSaves : public GameStoreHardening, public ::testing::WithParamInterface<EditedSave> {};

// Writes `state` as the game in progress and starts the program on it.
std::string StartOn(const GameState& state) {
    StopProgram();
    SavedGame saved;
    PackGame(state, &saved);
    EXPECT_TRUE(WriteGameInProgress(saved.bytes, saved.size));
    CloseGameStore();
    HeadlessOptions options;
    options.display = harness::kOnePixel;
    ::testing::internal::CaptureStderr();
    StartProgram(options);
    return ::testing::internal::GetCapturedStderr();
}

TEST_F(GameStoreHardening, TheUneditedPlayedGameIsTakenBackAndPlaysOn) {
    StartOnePersonGame();
    SeatPlayers({false, true});
    game.options[ShowAnimation] = 0;
    const GameState played = APlayedGame();
    ASSERT_GE(played.turnCount, 5);
    const std::string said = StartOn(played);
    EXPECT_EQ(said, "");
    ASSERT_EQ(game.gameOver, 0);
    EXPECT_EQ(game.turnCount, played.turnCount);
    game.screen = Screen::Board;
    game.options[ShowAnimation] = 0;
    PlayOn([] { return false; });
    EXPECT_EQ(game.gameOver, 1) << "the restored game plays to its end";
}

TEST_P(EditedSaves, AreSetAsideWithOneLineAndPlayStartsClean) {
    StartOnePersonGame();
    SeatPlayers({false, true});
    game.options[ShowAnimation] = 0;
    GameState edited = APlayedGame();
    ASSERT_GE(edited.turnCount, 5);
    GetParam().edit(edited);
    const std::string said = StartOn(edited);
    EXPECT_EQ(game.gameOver, 1) << "no game is taken back";
    EXPECT_EQ(game.turnCount, 0);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.rfind("bolvane: ", 0), 0u) << said;
}

INSTANTIATE_TEST_SUITE_P(Table, EditedSaves, ::testing::ValuesIn(kEditedSaves),
                         [](const auto& p) { return std::string(p.param.what); });

}  // namespace

namespace {

// A forked child plays as a second copy would: its own game, saved, then it
// is gone without a shut-down. True when it got through.
bool InASecondCopy(const std::function<void()>& play) { return InAChildProcess(play); }

TEST_F(GameStoreHardening, EndingOneCopysGameLeavesTheOtherCopysGame) {
    StartOnePersonGame();  // this copy starts while no game is kept
    ASSERT_TRUE(InASecondCopy([] {
        SeatPlayers({false});
        WideCopy(game.players[0].name, kNameLength, u"ANNA");
        game.undoRecord = game.players[0];
        RollAndSettle();
        EXPECT_EQ(StoredRollsLeft(), 2);
    }));
    // This copy's game: one roll, then it ends.
    RollAndSettle();
    PlayOn([] { return false; });
    ASSERT_EQ(game.gameOver, 1);
    Tick(2);
    StopProgram();

    game = GameState{};
    StartProgram();
    EXPECT_EQ(game.gameOver, 0) << "the other copy's game is still kept";
    EXPECT_EQ(std::u16string(game.players[0].name), u"ANNA");
}

// Two copies that both restore the kept game play on in rows of their own:
// this copy's saves do not write over the other's play, nor its end delete it.
TEST_F(GameStoreHardening, TwoCopiesRestoringOneGameKeepARowEach) {
    StartOnePersonGame();
    RollAndSettle();
    StopProgram();

    game = GameState{};
    StartProgram();  // this copy restores the game
    game.screen = Screen::Board;
    game.options[ShowAnimation] = 0;
    ASSERT_EQ(game.rollsLeft, 2);
    ASSERT_TRUE(InASecondCopy([] {
        RestoreGameInProgress();  // and so does a second copy
        ASSERT_EQ(game.rollsLeft, 2);
        RollAndSettle();
        EXPECT_EQ(StoredRollsLeft(), 1);
    }));
    RollAndSettle();
    ASSERT_EQ(game.rollsLeft, 1);
    RollAndSettle();
    ASSERT_EQ(StoredRollsLeft(), 0);
    ASSERT_TRUE(ClearGameInProgress(true));  // this copy's game ends
    EXPECT_EQ(StoredRollsLeft(), 1) << "the second copy's game is kept";
}

TEST_F(GameStoreHardening, AGameKeptByAnOlderReleaseIsMovedOnceAndTheOlderReleaseStillReadsIt) {
    StartOnePersonGame();
    RollAndSettle();
    SavedGame saved;
    PackGame(game, &saved);
    StopProgram();
    // The first releases' table, holding that game.
    Sql(Database(), "DROP TABLE saved_game; CREATE TABLE saved_game(id INTEGER PRIMARY KEY CHECK(id = 1), data BLOB NOT NULL);");
    std::string hex;
    for (uint32_t i = 0; i < saved.size; ++i) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", saved.bytes[i]);
        hex += two;
    }
    Sql(Database(), "INSERT INTO saved_game(id, data) VALUES(1, x'" + hex + "');");

    game = GameState{};
    StartProgram();
    EXPECT_EQ(game.gameOver, 0);
    EXPECT_EQ(game.rollsLeft, 2) << "the older release's game is taken back";
    game.screen = Screen::Board;
    game.options[ShowAnimation] = 0;
    RollAndSettle();
    EXPECT_EQ(StoredRollsLeft(), 1);
    StopProgram();
    EXPECT_EQ(SqlAnswer(Database(), "SELECT count(*) FROM pragma_table_info('saved_game') WHERE name = 'saved'"), "1");
    // An older release's own statements still work on the new table.
    EXPECT_EQ(SqlAnswer(Database(), "SELECT length(data) > 0 FROM saved_game WHERE id = 1"), "1");
    Sql(Database(), "INSERT OR REPLACE INTO saved_game(id, data) VALUES(1, x'00'); DELETE FROM saved_game;");
}

}  // namespace

namespace {

struct NotOurs {
    const char* what;
    const char* change;
};

const NotOurs kNotOurs[] = {
    {"ALaterReleasesFile", "PRAGMA user_version = 2;"},
    {"AnotherProgramsDatabase", "PRAGMA application_id = 7;"},
};

class NotOurDatabase : public GameStoreHardening, public ::testing::WithParamInterface<NotOurs> {};

TEST_P(NotOurDatabase, IsNeverMovedOrWrittenAndTheFileIsNamed) {
    StartOnePersonGame();
    RollAndSettle();
    StopProgram();
    Sql(Database(), GetParam().change);
    const std::vector<char> before = ReadBytes(Database());

    game = GameState{};
    HeadlessOptions options;
    options.display = harness::kOnePixel;
    ::testing::internal::CaptureStderr();
    StartProgram(options);
    SeatPlayers({false});
    game.options[ShowAnimation] = 0;
    RollAndSettle();
    game.options[HoldOn] = 1;
    SaveOptions();
    StopProgram();
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(ReadBytes(Database()), before) << "the file is left as it was";
    EXPECT_TRUE(FilesStartingWith(Folder(), "settings.db.damaged").empty()) << "nothing is moved aside";
    EXPECT_NE(said.find(Database()), std::string::npos) << "the file is named: " << said;
}

INSTANTIATE_TEST_SUITE_P(Table, NotOurDatabase, ::testing::ValuesIn(kNotOurs),
                         [](const auto& p) { return std::string(p.param.what); });

}  // namespace

namespace {

// Triggers planted in the file do nothing on the game's own writes.
TEST_F(GameStoreHardening, APlantedTriggerDoesNothing) {
    StartOnePersonGame();
    RollAndSettle();
    game.highScores[0].score = 500;
    SaveHighScores();
    StopProgram();
    Sql(Database(),
        "CREATE TABLE planted(what TEXT);"
        "CREATE TRIGGER wipe_scores AFTER INSERT ON named_values BEGIN DELETE FROM named_values; "
        "INSERT INTO planted VALUES('values'); END;"
        "CREATE TRIGGER wipe_games AFTER INSERT ON saved_game BEGIN DELETE FROM saved_game; "
        "INSERT INTO planted VALUES('game'); END;");

    StartOnePersonGame();
    RollAndSettle();  // a save of the game in progress
    game.options[HoldOn] = 1;
    SaveOptions();  // a save of values
    StopProgram();
    EXPECT_EQ(SqlAnswer(Database(), "SELECT count(*) FROM planted"), "0");
    EXPECT_EQ(StoredRollsLeft(), 2);
    LoadHighScores();
    EXPECT_EQ(game.highScores[0].score, 500);
}

}  // namespace

namespace {

// Roll, hold die 1, and the program is gone at once: the hold is kept.
TEST_F(GameStoreHardening, AHoldIsKeptBeforeAKillCanTakeIt) {
    ASSERT_TRUE(InASecondCopy([this] {
        StartOnePersonGame();
        RollAndSettle();
        Tap(DieX(), DieY(1));
        ASSERT_EQ(game.held[1], 1);
        // killed here: no tick, no shut-down
    }));
    GameState stored;
    ASSERT_TRUE(StoredGame(&stored));
    EXPECT_EQ(stored.held[1], 1);
}

// A hang-up closes the game as the player would: the change of the last
// moment before it is saved, and the program ends of its own accord.
TEST_F(GameStoreHardening, AHangUpSavesTheGameAndEndsTheProgram) {
    const pid_t child = fork();
    if (child == 0) {
        HeadlessOptions options;
        options.display = harness::kOnePixel;
        if (!harness::StartProgram(options)) _exit(2);
        static int step = 0;
        HeadlessSetIdleHook([] {
            if (step++ == 0) {
                SeatPlayers({false});
                game.options[ShowAnimation] = 0;
                RollAndSettle();
                Tap(DieX(), DieY(3));
                raise(SIGHUP);
            }
            if (step > 1000) _exit(3);
        });
        const int code = RunMessageLoop();
        harness::StopProgram();
        _exit(code == 0 ? 0 : 4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the hang-up killed the program: signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    GameState stored;
    ASSERT_TRUE(StoredGame(&stored));
    EXPECT_EQ(stored.rollsLeft, 2);
    EXPECT_EQ(stored.held[3], 1);
}

}  // namespace

namespace {


constexpr long long kHuge = 32ll << 20;

struct Oversized {
    const char* what;
    const char* plant;  // SQL putting a value of kHuge bytes somewhere
    bool gameInProgress;  // read by the start's restore, else by a key's read
};

const Oversized kOversized[] = {
    {"ATextHighScoreName",
     "UPDATE named_values SET data = CAST(zeroblob(33554432) AS TEXT) WHERE name = 'hsn0';", false},
    {"ABlobInTheTypeColumn", "UPDATE named_values SET type = zeroblob(33554432) WHERE name = 'hsn0';", false},
    {"AHugeSavedGame", "UPDATE saved_game SET data = zeroblob(33554432);", true},
    {"ATextSavedGame", "UPDATE saved_game SET data = CAST(zeroblob(33554432) AS TEXT);", true},
    {"ABlobInTheSavedGamesOrder", "UPDATE saved_game SET saved = zeroblob(33554432);", true},
};

class OversizedValues : public GameStoreHardening, public ::testing::WithParamInterface<Oversized> {};

TEST_P(OversizedValues, AreNeverReadWhole) {
    StartOnePersonGame();
    RollAndSettle();
    game.highScores[0].score = 300;
    SaveHighScores();
    StopProgram();
    Sql(Database(), GetParam().plant);

    const long long before = BytesRead();
    if (GetParam().gameInProgress) {
        uint8_t bytes[kSavedGameMaxSize];
        uint32_t size = sizeof bytes;
        ReadGameInProgress(bytes, &size);
    } else {
        LoadHighScores();
    }
    const long long read = BytesRead() - before;
    EXPECT_LT(read, kHuge / 8) << "the value was read whole";
}

INSTANTIATE_TEST_SUITE_P(Table, OversizedValues, ::testing::ValuesIn(kOversized),
                         [](const auto& p) { return std::string(p.param.what); });

}  // namespace

namespace {

// A player list saved while another program holds the file: no SAVED note.
TEST_F(GameStoreHardening, APlayerListThatCouldNotBeSavedSaysSo) {
    StartOnePersonGame(100);
    screens::OnPlayersScreen();
    screens::TypeText("ANNA");
    {
        OtherProgram other(Database(), kExclusive);
        ASSERT_TRUE(other.Holding());
        Tap(screens::kSaveX, screens::kSlotY);
        EXPECT_TRUE(game.boxShown);
        EXPECT_EQ(game.boxKind, BoxNotSaved);
        Tap(screens::kBoxOkX, screens::kBoxOkY);
    }
    Tap(screens::kSaveX, screens::kSlotY);
    EXPECT_EQ(game.boxKind, BoxSaved) << "once the file is free the list is saved";
}

}  // namespace

namespace {

// Odd things beside or instead of the settings file make every save fail: the
// player is told at the end, never left to find the game gone.
struct UnsaveablePlace {
    const char* what;
    void (*spoil)(const std::string& configHome);
};

const UnsaveablePlace kUnsaveable[] = {
    {"AFolderAtTheWriteAheadLog",
     [](const std::string& home) {
         mkdir((home + "/bolvane").c_str(), 0700);
         mkdir((home + "/bolvane/settings.db-wal").c_str(), 0700);
     }},
    {"ASettingsFolderThatIsNoFolder",
     [](const std::string& home) { setenv("XDG_CONFIG_HOME", (home + "/null").c_str(), 1), std::ofstream(home + "/null") << ""; }},
    {"TheNullDeviceAsTheSettingsFolder", [](const std::string&) { setenv("XDG_CONFIG_HOME", "/dev/null", 1); }},
    {"AFifoAtTheSharedMemoryFile",
     [](const std::string& home) {
         mkdir((home + "/bolvane").c_str(), 0700);
         mkfifo((home + "/bolvane/settings.db-shm").c_str(), 0600);
     }},
    {"ASettingsFolderLinkThatLeadsNowhere",
     [](const std::string& home) { symlink((home + "/gone").c_str(), (home + "/bolvane").c_str()); }},
    {"ASettingsPathLongerThanTheFileSystemAllows",
     [](const std::string& home) {
         // Each part is a legal name; together they pass what a path may be.
         std::string path = home;
         for (int i = 0; i < 20; ++i) path += "/" + std::string(200, 'a' + i % 26);
         setenv("XDG_CONFIG_HOME", path.c_str(), 1);
     }},
};

class Unsaveable : public GameStoreHardening, public ::testing::WithParamInterface<UnsaveablePlace> {};

TEST_P(Unsaveable, TheGameSaysItsGameCouldNotBeSaved) {
    GetParam().spoil(configHome);
    ::testing::internal::CaptureStderr();
    StartOnePersonGame(50);
    RollAndSettle();
    StopProgram();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("bolvane: the game in progress could not be saved: "), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Table, Unsaveable, ::testing::ValuesIn(kUnsaveable),
                         [](const auto& p) { return std::string(p.param.what); });

}  // namespace

namespace {

// A save failing for a lasting while is told on the board, once.
TEST_F(GameStoreHardening, ALastingSaveFailureIsShownToThePlayer) {
    StartOnePersonGame();
    RollAndSettle();
    OtherProgram other(Database(), kExclusive);
    ASSERT_TRUE(other.Holding());
    RollAndSettle();
    Tick(100);
    EXPECT_TRUE(game.boxShown);
    EXPECT_EQ(game.boxKind, BoxGameNotSaved);
    Tap(screens::kBoxOkX, screens::kBoxOkY);
    Tick(100);
    EXPECT_FALSE(game.boxShown) << "told once per spell of failures";
}

}  // namespace

namespace {

// A settings path SQLite cannot name (past 512 bytes) keeps nothing, and says
// so at once, with the reason again when the game could not be saved.
TEST_F(GameStoreHardening, ASettingsPathTooLongToKeepSaysSoAtOnce) {
    std::string path = configHome;
    for (int i = 0; i < 4; ++i) path += "/" + std::string(150, 'a' + i);
    ASSERT_GT(path.size(), 600u);
    setenv("XDG_CONFIG_HOME", path.c_str(), 1);
    ::testing::internal::CaptureStderr();
    StartOnePersonGame();
    const std::string atStart = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(atStart.find("is longer than 507 bytes: the game runs with default settings and saves nothing"),
              std::string::npos)
        << atStart;
    ::testing::internal::CaptureStderr();
    RollAndSettle();
    StopProgram();
    const std::string atExit = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(atExit.find("could not be saved: the settings path is longer than 507 bytes"), std::string::npos)
        << atExit;
}

}  // namespace

namespace {

// Read-only media: the folder bound read-only in a mount namespace of a child's
// own (a test machine that cannot make one skips). What is kept is shown, and
// the player hears that nothing more can be kept.
TEST_F(GameStoreHardening, ReadOnlyMediaShowTheKeptGameAndSaySavesCannotBeMade) {
    StartOnePersonGame();
    WideCopy(game.highScores[0].name, kNameLength, u"ANNA");
    game.highScores[0].score = 900;
    SaveHighScores();
    RollAndSettle();
    StopProgram();

    const int status = WithFolderReadOnly(configHome, [] {
        ::testing::internal::CaptureStderr();
        game = GameState{};
        StartProgram();
        bool shown = game.gameOver == 0 && game.rollsLeft == 2 && game.highScores[0].score == 900;
        game.screen = Screen::Board;
        game.options[ShowAnimation] = 0;
        RollAndSettle();
        shown = shown && game.rollsLeft == 1;
        StopProgram();
        const std::string said = ::testing::internal::GetCapturedStderr();
        std::fprintf(stdout, "kept game shown: %d\nsaid: %s\n", shown, said.c_str());
        return shown && said.find("could not be saved") != std::string::npos;
    });
    if (status == 77) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(status, 0);
}

}  // namespace

namespace {

// A full disk, as a file-size limit makes one for this process alone: the
// player is told the game cannot be saved, and once there is room again the
// save still owed is made at the end, so the roll is not lost.
TEST_F(GameStoreHardening, AFullDiskIsToldAndTheRollIsSavedOnceThereIsRoom) {
    StartOnePersonGame();
    RollAndSettle();
    StopProgram();
    EXPECT_TRUE(InAChildProcess([] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full{0, limit.rlim_max};
        game = GameState{};
        StartProgram();
        game.screen = Screen::Board;
        game.options[ShowAnimation] = 0;
        setrlimit(RLIMIT_FSIZE, &full);
        RollAndSettle();
        Tick(100);
        EXPECT_TRUE(game.boxShown);
        EXPECT_EQ(game.boxKind, BoxGameNotSaved);
        setrlimit(RLIMIT_FSIZE, &limit);
        StopProgram();
    }));
    game = GameState{};
    StartProgram();
    EXPECT_EQ(game.rollsLeft, 1) << "the second roll was saved at the end";
}

}  // namespace

namespace {

// A list edited by hand to hold a name the font cannot draw would seat a
// player whose every game the saved form refuses: that seat stays empty.
TEST_F(GameStoreHardening, AStoredListNameTheFontCannotDrawLeavesItsSeatEmpty) {
    StartOnePersonGame();
    SeatPlayers({false, false});
    WideCopy(game.players[0].name, kNameLength, u"ANNA");
    WideCopy(game.players[1].name, kNameLength, u"ZO\u00cb");
    ASSERT_TRUE(SavePlayerList(3));
    game.players[0] = game.players[1] = PlayerRecord{};
    ::testing::internal::CaptureStderr();
    LoadPlayerList(3);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "bolvane: player list 3, seat 2: the stored name has characters the game cannot draw; the seat "
                    "is left empty\n");
    EXPECT_EQ(game.playerCount, 1);
    EXPECT_EQ(std::u16string(game.players[0].name), u"ANNA");
    EXPECT_EQ(game.players[1].name[0], 0);
}

}  // namespace
