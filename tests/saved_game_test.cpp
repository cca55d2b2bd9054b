// The game in progress across a restart: what the saved form keeps, that a
// restored game plays on exactly as the original, that a saved form holding
// any value a game cannot reach starts a clean game with the other settings
// intact, and when the program writes to the file at all.
#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/scoring.h"
#include "game/turn.h"
#include "platform/clock.h"
#include "platform/game_store.h"
#include "platform/headless.h"
#include "platform/store.h"
#include "platform/text.h"
#include "store/high_score_table.h"
#include "store/history.h"
#include "store/game_in_progress.h"
#include "store/saved_game.h"
#include "store/settings.h"
#include "tests/harness.h"
#include "tests/rules_helpers.h"
#include "tests/screen_helpers.h"

namespace {

using namespace rules;

// Drawing clipped away: the frames run the same steps, faster.
HeadlessOptions OnePixel() {
    HeadlessOptions options;
    options.display = {1, 1, 2, 2, 16, kfDirect565};
    return options;
}

void SetClock(uint32_t milliseconds) { HeadlessAdvanceClock(milliseconds - GetTickCount()); }

int FilledCells() {
    int filled = 0;
    for (const PlayerRecord& player : game.players) {
        for (const auto& row : player.score) {
            for (int32_t cell : row) filled += cell >= 0;
        }
    }
    return filled;
}

int NextToRoll() {
    if (game.turnCount < 1) return 0;
    return game.currentPlayer + 1 > game.playerCount - 1 ? 0 : game.currentPlayer + 1;
}

// A person's fixed play by taps: roll, keep die 0, roll again, then score the
// empty cell that shows the most (the first such, x1 column first).
void PersonTaps() {
    if (game.cpuTurn || game.rolling || game.gameOver || game.boxShown) return;
    if (CardFull(game.players[game.playerCount - 1])) return;
    if (game.rollsLeft == 3) {
        if (!game.players[NextToRoll()].isComputer) Tap(kRollX, kRollY);
        return;
    }
    if (game.players[game.currentPlayer].isComputer) return;
    if (game.rollsLeft == 2) {
        if (!game.held[0]) Tap(DieX(), DieY(0));
        Tap(kRollX, kRollY);
        return;
    }
    if (game.potential[Chance] == 0) return;  // the card shows the new dice from the next frame
    const CellChoice best = BestEmptyCell();
    if (best.category >= 0) Tap(CellX(best.column), CellY(best.category));
}

// Plays the running game to its end by taps and ticks; every seat's card.
std::vector<std::vector<int32_t>> PlayToTheEnd() {
    // A frame first: the card shows what the dice score before anyone taps.
    for (int ticks = 0; !game.gameOver && ticks < 200000; ++ticks) {
        Tick();
        PersonTaps();
    }
    EXPECT_TRUE(game.gameOver) << "the game did not end: turn " << game.turnCount << ", rolls left " << game.rollsLeft
                               << ", player " << game.currentPlayer << ", filled " << FilledCells();
    std::vector<std::vector<int32_t>> cards;
    for (int seat = 0; seat < game.playerCount; ++seat) {
        const auto& score = game.players[seat].score;
        cards.emplace_back(&score[0][0], &score[0][0] + kCategories * kColumns);
    }
    return cards;
}

void ExpectSameRecord(const PlayerRecord& a, const PlayerRecord& b, const std::string& what) {
    EXPECT_EQ(std::u16string(a.name), std::u16string(b.name)) << what;
    EXPECT_EQ(a.isComputer, b.isComputer) << what;
    EXPECT_EQ(std::memcmp(a.score, b.score, sizeof a.score), 0) << what << " cells";
    EXPECT_EQ(std::memcmp(a.upperBonus, b.upperBonus, sizeof a.upperBonus), 0) << what << " upper bonus";
}

int ClampedDelay(int32_t delay) { return delay < 0 ? 0 : (delay > 60 ? 60 : delay); }

// Every field the saved form keeps.
void ExpectSameSavedFields(const GameState& a, const GameState& b) {
    EXPECT_EQ(a.playerCount, b.playerCount);
    EXPECT_EQ(a.currentPlayer, b.currentPlayer);
    EXPECT_EQ(a.turnCount, b.turnCount);
    EXPECT_EQ(a.columnCount, b.columnCount);
    EXPECT_EQ(a.rollsLeft, b.rollsLeft);
    EXPECT_EQ(a.undoRollsLeft, b.undoRollsLeft);
    for (int die = 0; die < kDice; ++die) {
        EXPECT_EQ(a.dice[die], b.dice[die]) << "die " << die;
        EXPECT_EQ(a.held[die], b.held[die]) << "hold " << die;
    }
    EXPECT_EQ(a.lastBonusTurn, b.lastBonusTurn);
    EXPECT_EQ(a.bonusArmed, b.bonusArmed);
    EXPECT_EQ(a.bonusLatch, b.bonusLatch);
    EXPECT_EQ(a.bannerStarted, b.bannerStarted);
    EXPECT_EQ(a.gameOver, b.gameOver);
    EXPECT_EQ(a.highScoresEntered, b.highScoresEntered);
    EXPECT_EQ(a.cpuTurn, b.cpuTurn);
    EXPECT_EQ(a.cpuRollsLeft, b.cpuRollsLeft);
    EXPECT_EQ(a.cpuPhase, b.cpuPhase);
    EXPECT_EQ(a.cpuHoldsChosen, b.cpuHoldsChosen);
    EXPECT_EQ(a.cpuScored, b.cpuScored);
    EXPECT_EQ(ClampedDelay(a.cpuDelay), ClampedDelay(b.cpuDelay));
    EXPECT_EQ(std::memcmp(a.cpuWanted, b.cpuWanted, sizeof a.cpuWanted), 0);
    for (int seat = 0; seat < kSeats; ++seat)
        ExpectSameRecord(a.players[seat], b.players[seat], "seat " + std::to_string(seat));
    ExpectSameRecord(a.undoRecord, b.undoRecord, "undo record");
    EXPECT_EQ(a.turnLogWhole, b.turnLogWhole);
    EXPECT_EQ(a.turnLogCount, b.turnLogCount);
    const bool underWay = a.turnCount > 0 && a.rollsLeft < kRollsPerTurn;
    for (int turn = 0; a.turnLogWhole && turn < a.turnLogCount + (underWay ? 1 : 0) && turn < kMaxTurns; ++turn)
        EXPECT_EQ(std::memcmp(&a.turnLog[turn], &b.turnLog[turn], sizeof(TurnEntry)), 0) << "logged turn " << turn;
}

// Ticks until `done` holds (or a limit, which fails).
void TickUntil(const std::function<bool()>& done) {
    int ticks = 0;
    while (!done() && ticks++ < 5000) Tick();
    ASSERT_TRUE(done()) << "the state never came";
}

void RollOnce() {
    Tap(kRollX, kRollY);
    Tick();  // with the animation off the roll ends in the next frame
    Tick();  // and the card shows the dice in the one after
}

void ScoreBest() {
    const int before = FilledCells();
    for (int i = 0; i < 3 && FilledCells() == before; ++i) {
        PersonTaps();
        Tick();
    }
}

struct RoundTripCase {
    const char* name;
    std::vector<bool> seats;  // true = computer player
    uint32_t clock;
    std::function<void()> reach;  // from a game just started, to the state to save
};

const RoundTripCase kRoundTrips[] = {
    {"MidTurnWithHolds", {false, false}, 1000,
     [] {
         RollOnce();
         Tap(DieX(), DieY(1));
         Tap(DieX(), DieY(3));
         ASSERT_EQ(game.held[1] + game.held[3], 2);
     }},
    {"BetweenTurns", {false, false, false}, 2000,
     [] {
         RollOnce();
         RollOnce();
         ScoreBest();
         ASSERT_EQ(game.rollsLeft, 3);
     }},
    {"ComputersTurn", {false, true}, 3000,
     [] {
         RollOnce();
         ScoreBest();
         TickUntil([] { return game.cpuTurn && game.cpuRollsLeft == 2 && !game.rolling && game.cpuPhase == 1; });
     }},
    {"ComputersTurnWithHoldsChosen", {true, false}, 4000,
     [] {
         TickUntil([] {
             PersonTaps();
             return game.cpuTurn && game.cpuRollsLeft == 1 && game.cpuPhase == 0 && game.cpuHoldsChosen;
         });
     }},
    {"AfterAnUndo", {false, true}, 5000,
     [] {
         RollOnce();
         ScoreBest();
         screens::TapMenuRow(RowUndo);
         Tap(screens::kYesX, screens::kYesY);
         ASSERT_EQ(game.rollsLeft, 1) << "the second roll's rolls left are back";
         ASSERT_EQ(FilledCells(), 0);
     }},
    {"QuintaroLatchSetAndBonusArmed", {false, false}, 6000,
     [] {
         // The second player as many cells in, so both cards fill together.
         for (int c = 0; c < kColumns; ++c) {
             game.players[0].score[Quintaro][c] = kQuintaroScore;
             game.players[1].score[Quintaro][c] = 0;
         }
         game.players[0].score[Fours][0] = 8;
         game.players[1].score[Fours][0] = 4;
         game.turnLogWhole = false;  // cards made by hand: no log plays to them
         // Eight turns played, the second player's last: the first rolls next.
         game.turnCount = 8;
         game.currentPlayer = 1;
         game.bonusLatch = 1;
         RollOnce();
         RollOnce();
         SetDice({4, 4, 4, 4, 4});  // the next frame shows the joker and starts the banner
         ASSERT_EQ(game.bonusArmed, 1);
     }},
    {"AfterUndoingTheScoringThatOpenedTheLatch", {false}, 6500,
     [] {
         for (int c = 0; c < kColumns; ++c) {
             SeedFiveOfAKind();
             RollOnce();
             ASSERT_EQ(game.potential[Quintaro], kQuintaroScore);
             Tap(CellX(c), CellY(Quintaro));
         }
         ASSERT_EQ(game.bonusLatch, 1);
         screens::TapMenuRow(RowUndo);
         Tap(screens::kYesX, screens::kYesY);
         Tick();
         // The latch stays open: the same dice scored again earn the bonus.
         Tap(CellX(2), CellY(Quintaro));
         ASSERT_EQ(game.players[0].score[Quintaro][2], kQuintaroScore + kQuintaroBonus);
     }},
    {"EightPlayers", {false, true, true, false, true, false, true, true}, 7000,
     [] {
         TickUntil([] {
             PersonTaps();
             return game.turnCount >= 13 && game.cpuTurn && game.cpuRollsLeft == 1 && !game.rolling;
         });
     }},
};

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {
protected:
    void TearDown() override { StopProgram(); }

    // A fresh program (no saved game) brought to the case's state.
    void Reach() {
        ClearGameInProgress();
        StartProgram(OnePixel());
        SetClock(GetParam().clock);
        SeatPlayers(GetParam().seats);
        game.options[ShowAnimation] = 0;
        game.options[PlaySound] = 0;
        Tick();
        GetParam().reach();
    }
};

TEST_P(RoundTrip, TheRestoredGameIsTheSameAndPlaysOnTheSame) {
    Reach();
    if (HasFatalFailure()) return;
    const GameState original = game;
    const uint32_t branch = GetTickCount();
    constexpr uint32_t kSeed = 4242;

    // The original plays on without ever being restored.
    SeedRandom(kSeed);
    const auto originalCards = PlayToTheEnd();

    // The same state again; the window closes and the program starts anew.
    Reach();
    ExpectSameSavedFields(game, original);
    StopProgram();
    game = GameState{};
    StartProgram(OnePixel());
    ExpectSameSavedFields(game, original);
    EXPECT_EQ(game.screen, Screen::Title) << "the title comes first, as at every start";

    game.screen = Screen::Board;
    game.options[ShowAnimation] = 0;
    game.options[PlaySound] = 0;
    SetClock(branch);
    SeedRandom(kSeed);
    EXPECT_EQ(PlayToTheEnd(), originalCards);
    // The game recorded at its end holds every turn, those before the restart too.
    if (original.turnLogWhole) {
        static GameRecord recorded;
        ASSERT_TRUE(LoadLastGameRecord(recorded));
        EXPECT_EQ(recorded.turnCount, original.playerCount * kCategories * kColumns);
    }
}

INSTANTIATE_TEST_SUITE_P(States, RoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& p) { return std::string(p.param.name); });

// A game of two people in its third turn, ANNA's, after one roll, holds on
// dice 1 and 3: its saved form.
SavedGame AGameSaved() {
    GameState state;
    state.playerCount = 2;
    state.gameOver = 0;
    state.turnCount = 3;
    state.rollsLeft = 2;
    state.undoRollsLeft = 2;
    for (int die = 0; die < kDice; ++die) state.dice[die] = die;
    state.held[1] = state.held[3] = 1;
    for (PlayerRecord& player : state.players) FillCard(player, kEmptyCell);
    WideCopy(state.players[0].name, kNameLength, u"ANNA");
    WideCopy(state.players[1].name, kNameLength, u"BERT");
    state.players[0].score[Aces][0] = 3;
    state.players[1].score[Sixes][2] = 24;
    state.undoRecord = state.players[0];
    // The log of those turns: three aces, four sixes, then ANNA's first roll.
    const TurnEntry turns[] = {
        {0, 1, {{1, 1, 1, 2, 3}}, {}, Aces, 0},
        {1, 2, {{6, 6, 2, 6, 5}, {6, 6, 4, 6, 6}}, {0b01011}, Sixes, 2},
        {0, 1, {{1, 2, 3, 4, 5}}, {}, -1, -1},
    };
    std::copy(std::begin(turns), std::end(turns), state.turnLog);
    state.turnLogCount = 2;
    SavedGame saved;
    PackGame(state, &saved);
    return saved;
}

// Offsets in the saved form of a game of two (see store/saved_game.cpp).
constexpr size_t kPlayerCountAt = 1, kCurrentPlayerAt = 2, kTurnCountAt = 4, kRollsLeftAt = 6, kDiceAt = 8,
                 kHeldAt = 19, kCpuDelayAt = 30, kCpuWantedAt = 31, kNamesAt = 33;
constexpr size_t kCardsAt = kNamesAt + kSeats * kSavedNameSize;
constexpr size_t CellAt(int seat, int category, int column) {
    return kCardsAt + seat * kSavedCardSize + 2 * (category * kColumns + column);
}
// The log after the two cards and the undo record: its whole mark, its count, its turns.
constexpr size_t kLogCountAt = kCardsAt + 3 * kSavedCardSize + kSavedNameSize + 1;
constexpr size_t kLogAt = kLogCountAt + 2;

struct BadValue {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
};

void Put16(std::vector<uint8_t>& bytes, size_t at, int value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

const BadValue kBadValues[] = {
    {"unknown version", [](auto& b) { b[0] = kSavedGameVersion + 1; }},
    {"no seats", [](auto& b) { b[kPlayerCountAt] = 0; }},
    {"nine seats", [](auto& b) { b[kPlayerCountAt] = 9; }},
    {"player index past the count", [](auto& b) { b[kCurrentPlayerAt] = 2; }},
    {"more turns than a game has", [](auto& b) { Put16(b, kTurnCountAt, 2 * 39 + 1); }},
    {"four rolls left", [](auto& b) { b[kRollsLeftAt] = 4; }},
    {"a die of seven", [](auto& b) { b[kDiceAt + 2] = 6; }},
    {"a die below not rolled", [](auto& b) { b[kDiceAt] = 0xFE; }},
    {"a hold of two", [](auto& b) { b[kHeldAt] = 2; }},
    {"a computer delay past the longest", [](auto& b) { b[kCpuDelayAt] = 61; }},
    {"a wanted category past Chance", [](auto& b) { Put16(b, kCpuWantedAt, 1 << 13); }},
    {"a computer mark of two", [](auto& b) { b[kNamesAt + kSavedNameSize - 1] = 2; }},
    {"text after a name's end", [](auto& b) { b[kNamesAt + 2 * 6] = 'X'; }},
    {"a cell of 9999", [](auto& b) { Put16(b, CellAt(0, Chance, 0), 9999); }},
    {"a cell below empty", [](auto& b) { Put16(b, CellAt(1, Aces, 1), -2); }},
    {"Fours of 7", [](auto& b) { Put16(b, CellAt(0, Fours, 0), 7); }},
    {"a full house of 24", [](auto& b) { Put16(b, CellAt(1, FullHouse, 2), 24); }},
    {"a Quintaro of 60", [](auto& b) { Put16(b, CellAt(0, Quintaro, 1), 60); }},
    {"a chance of 31", [](auto& b) { Put16(b, CellAt(0, Chance, 2), 31); }},
    {"a log one turn short", [](auto& b) { Put16(b, kLogCountAt, 1); }},
    {"a logged roll that is not the dice", [](auto& b) { b[kLogAt + 2] ^= 1; }},
    {"a logged cell that is not the card's", [](auto& b) { b[kLogAt + 3] = Twos * kColumns; }},
    {"a kept die that changed", [](auto& b) { b[kLogAt + 9] = 0b00111; }},
    {"a log turn of the wrong seat", [](auto& b) { b[kLogAt] ^= 1; }},
    {"one byte short", [](auto& b) { b.pop_back(); }},
    {"one byte more", [](auto& b) { b.push_back(0); }},
    {"nothing at all", [](auto& b) { b.clear(); }},
};

class BadSavedForm : public ::testing::TestWithParam<BadValue> {};

TEST(SavedForm, TheUnspoiledFormUnpacks) {
    const SavedGame saved = AGameSaved();
    GameState state;
    ASSERT_TRUE(UnpackGame(saved.bytes, saved.size, &state));
    EXPECT_EQ(std::u16string(state.players[1].name), u"BERT");
    EXPECT_EQ(state.players[1].score[Sixes][2], 24);
    EXPECT_EQ(state.held[3], 1);
    EXPECT_TRUE(InProgress(state));
}

TEST(SavedForm, AFormSavedBeforeTheLogResumesWithTheLogNotWhole) {
    const SavedGame saved = AGameSaved();
    GameState state;
    ASSERT_TRUE(UnpackGame(saved.bytes, kLogCountAt - 1, &state));
    EXPECT_EQ(state.players[1].score[Sixes][2], 24);
    EXPECT_FALSE(state.turnLogWhole);
    EXPECT_EQ(state.turnLogCount, 0);
}

TEST_P(BadSavedForm, IsRefusedAndLeavesTheStateAsItWas) {
    const SavedGame saved = AGameSaved();
    std::vector<uint8_t> bytes(saved.bytes, saved.bytes + saved.size);
    GetParam().spoil(bytes);
    GameState state;
    state.turnCount = 17;
    state.players[0].score[Aces][0] = 3;
    EXPECT_FALSE(UnpackGame(bytes.data(), bytes.size(), &state));
    EXPECT_EQ(state.turnCount, 17);
    EXPECT_EQ(state.players[0].score[Aces][0], 3);
    EXPECT_EQ(state.playerCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Values, BadSavedForm, ::testing::ValuesIn(kBadValues), CaseName<BadValue>);

// Options, high scores and a player slot that a bad saved game must not disturb.
void SaveOtherSettings() {
    LoadOptions();
    game.options[HoldOn] = 1;
    game.options[PlaySound] = 0;
    SaveOptions();
    ClearHighScores();
    for (PlayerRecord& player : game.players) player = PlayerRecord{};
    WideCopy(game.players[0].name, kNameLength, u"ZOE");
    WideCopy(game.players[1].name, kNameLength, u"YURI");
    SavePlayerList(4);
    SavePlayerList(LastPlayersSlot);
}

void ExpectOtherSettings(const HighScoreEntry (&table)[kHighScores]) {
    EXPECT_EQ(game.options[HoldOn], 1);
    EXPECT_EQ(game.options[PlaySound], 0);
    EXPECT_EQ(std::memcmp(table, game.highScores, sizeof table), 0);
    EXPECT_EQ(game.playerCount, 2);
    EXPECT_EQ(std::u16string(game.players[0].name), u"ZOE");
    LoadPlayerList(4);
    EXPECT_EQ(std::u16string(game.players[1].name), u"YURI");
}

TEST_P(BadSavedForm, StartsWithNoGameAndTheOtherSettingsIntact) {
    StartProgram();
    SaveOtherSettings();
    HighScoreEntry table[kHighScores];
    std::memcpy(table, game.highScores, sizeof table);
    StopProgram();
    const SavedGame saved = AGameSaved();
    std::vector<uint8_t> bytes(saved.bytes, saved.bytes + saved.size);
    GetParam().spoil(bytes);
    ASSERT_TRUE(WriteGameInProgress(bytes.data(), static_cast<uint32_t>(bytes.size())));

    game = GameState{};
    StartProgram();
    EXPECT_EQ(game.gameOver, 1) << "no game, as on a first run";
    EXPECT_EQ(game.turnCount, 0);
    ExpectOtherSettings(table);
    Tick(200);  // past the title, the board with no game
    EXPECT_EQ(game.gameOver, 1);
    StopProgram();
}

TEST(SavedGame, TheSameGameUnspoiledIsRestored) {
    StartProgram();
    SaveOtherSettings();
    StopProgram();
    const SavedGame saved = AGameSaved();
    ASSERT_TRUE(WriteGameInProgress(saved.bytes, saved.size));
    game = GameState{};
    StartProgram();
    EXPECT_EQ(game.gameOver, 0);
    EXPECT_EQ(game.players[1].score[Sixes][2], 24);
    EXPECT_EQ(std::u16string(game.players[0].name), u"ANNA") << "the game's players, not the last list";
    StopProgram();
}

TEST(SavedGame, AGameThatEndedIsNotRestored) {
    StartProgram();
    SeatPlayers({false, true, false});
    Tick();
    uint32_t size = kSavedGameMaxSize;
    uint8_t bytes[kSavedGameMaxSize];
    EXPECT_TRUE(ReadGameInProgress(bytes, &size)) << "a new game is saved";
    for (int seat = 0; seat < 3; ++seat) FillCard(game.players[seat], seat + 2);
    Tick();
    ASSERT_EQ(game.gameOver, 1);
    StopProgram();
    size = kSavedGameMaxSize;
    EXPECT_FALSE(ReadGameInProgress(bytes, &size)) << "the end of the game forgets it";

    // A finished game found saved all the same (as after a kill at the end) stays unplayed.
    GameState ended;
    ended.playerCount = 1;
    ended.gameOver = 1;
    SavedGame saved;
    PackGame(ended, &saved);
    ASSERT_TRUE(WriteGameInProgress(saved.bytes, saved.size));
    game = GameState{};
    StartProgram();
    EXPECT_EQ(game.gameOver, 1);
    EXPECT_EQ(game.turnCount, 0);
    StopProgram();
}

TEST(SavedGame, QuitKeepsTheGameAndNewReplacesIt) {
    StartProgram();
    SeatPlayers({false, false});
    game.options[ShowAnimation] = 0;
    RollOnce();
    ScoreBest();
    const int32_t turns = game.turnCount;
    screens::TapMenuRow(RowQuit);
    Tap(screens::kYesX, screens::kYesY);
    StopProgram();

    game = GameState{};
    StartProgram();
    EXPECT_EQ(game.gameOver, 0);
    EXPECT_EQ(game.turnCount, turns);
    EXPECT_EQ(FilledCells(), 1);

    // New, then No: a fresh Players screen; the old game stays in the file
    // until the screen's OK starts the new one.
    Tick(160);
    screens::TapMenuRow(RowNew);
    Tap(screens::kNoX, screens::kNoY);
    Tick();
    StopProgram();
    uint32_t size = kSavedGameMaxSize;
    uint8_t bytes[kSavedGameMaxSize];
    GameState kept;
    ASSERT_TRUE(ReadGameInProgress(bytes, &size));
    ASSERT_TRUE(UnpackGame(bytes, size, &kept));
    EXPECT_EQ(kept.turnCount, turns);

    game = GameState{};
    StartProgram();
    Tick(160);
    screens::TapMenuRow(RowNew);
    Tap(screens::kNoX, screens::kNoY);
    Tap(screens::kPlayersOkX, screens::kPlayersOkY);  // PLAYER 1 alone
    game.options[ShowAnimation] = 0;
    RollOnce();
    StopProgram();
    size = kSavedGameMaxSize;
    ASSERT_TRUE(ReadGameInProgress(bytes, &size));
    ASSERT_TRUE(UnpackGame(bytes, size, &kept));
    EXPECT_EQ(kept.playerCount, 1);
    EXPECT_EQ(kept.turnCount, 1);
}

TEST(SavedGame, ADamagedFileStartsCleanAndIsKeptAside) {
    StartProgram();
    SeatPlayers({false, false});
    game.options[ShowAnimation] = 0;
    RollOnce();
    StopProgram();
    const std::string folder = std::string(std::getenv("XDG_CONFIG_HOME")) + "/bolvane";
    FILE* file = std::fopen((folder + "/settings.db").c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    std::fputs("this is no database of ours, whatever it once was", file);
    std::fclose(file);

    game = GameState{};
    StartProgram();
    EXPECT_EQ(game.gameOver, 1);
    StopProgram();
    bool aside = false;
    DIR* listing = opendir(folder.c_str());
    ASSERT_NE(listing, nullptr);
    while (const dirent* entry = readdir(listing)) aside = aside || std::strstr(entry->d_name, "settings.db.damaged-");
    closedir(listing);
    EXPECT_TRUE(aside);
}

// After the title, a computer whose turn it was goes on with it by itself.
TEST(SavedGame, AComputersTurnGoesOnAfterTheTitle) {
    StartProgram(OnePixel());
    SeatPlayers({false, true});
    game.options[ShowAnimation] = 0;
    RollOnce();
    ScoreBest();
    TickUntil([] { return game.cpuTurn && game.cpuRollsLeft == 2 && !game.rolling; });
    const int filled = FilledCells();
    StopProgram();

    game = GameState{};
    StartProgram(OnePixel());
    ASSERT_EQ(game.cpuTurn, 1);
    Tick(150);
    EXPECT_EQ(FilledCells(), filled) << "nothing moves while the title is up";
    TickUntil([&] { return FilledCells() == filled + 1; });
    EXPECT_EQ(game.players[1].isComputer, 1);
    EXPECT_EQ(game.currentPlayer, 1) << "the computer scored its own card";
    EXPECT_EQ(game.cpuTurn, 0);
    StopProgram();
}

// A whole game of four computers: a write only on a tick where a roll ended,
// a cell was filled or the game ended, and no more than one on each.
TEST(SavedGame, WritesOnlyWhenARollOrAScoringCouldBeLost) {
    StartProgram(OnePixel());
    SeatPlayers({true, true, true, true});
    game.options[ShowAnimation] = 0;
    game.options[PlaySound] = 0;
    int rolls = 0, scorings = 0;
    for (int ticks = 0; !game.gameOver && ticks < 200000; ++ticks) {
        const uint32_t writesBefore = GameInProgressWrites();
        const bool rollingBefore = game.rolling;
        const int filledBefore = FilledCells();
        Tick();
        const bool rollEnded = rollingBefore && !game.rolling;
        const int scored = FilledCells() - filledBefore;
        rolls += rollEnded;
        scorings += scored;
        const uint32_t written = GameInProgressWrites() - writesBefore;
        const uint32_t events =
            (rollEnded || scored > 0 ? 1u : 0u) + (game.gameOver ? 1u : 0u) + (ticks == 0 ? 1u : 0u);
        ASSERT_LE(written, events) << "tick " << ticks;
    }
    ASSERT_TRUE(game.gameOver);
    EXPECT_LE(GameInProgressWrites(), static_cast<uint32_t>(rolls + scorings + 2));
    EXPECT_GE(GameInProgressWrites(), static_cast<uint32_t>(rolls)) << "every roll's end is saved";
    std::printf("a game of four computers: %u writes for %d rolls and %d scorings\n", GameInProgressWrites(), rolls,
                scorings);
    const uint32_t atTheEnd = GameInProgressWrites();
    Tick(100);
    EXPECT_EQ(GameInProgressWrites(), atTheEnd) << "the finished board writes nothing";
    StopProgram();
}


// A game of one person, "PLAYER 1", played by taps up to its last scoring: the
// card is full and the next tick ends the game.
// `busyMs` is how long the store waits for another program's lock.
void PlayToTheLastScoring(int busyMs = 0) {
    HeadlessOptions options = OnePixel();
    options.storeBusyTimeoutMs = busyMs;
    StartProgram(options);
    SeatPlayers({false});
    game.options[ShowAnimation] = 0;
    game.options[PlaySound] = 0;
    for (int ticks = 0; !CardFull(game.players[0]) && ticks < 20000; ++ticks) {
        Tick();
        PersonTaps();
    }
    ASSERT_TRUE(CardFull(game.players[0]));
    ASSERT_EQ(game.gameOver, 0);
}

// How often the stored table holds the one player's result.
int StoredEntries() {
    LoadHighScores();
    int found = 0;
    for (const HighScoreEntry& entry : game.highScores) found += WideCompare(entry.name, u"PLAYER 1") == 0;
    return found;
}

bool GameKept() {
    uint32_t size = kSavedGameMaxSize;
    uint8_t bytes[kSavedGameMaxSize];
    return ReadGameInProgress(bytes, &size);
}

// Starts the program anew and plays whatever game it restored to its end.
void RestartAndPlayOn() {
    game = GameState{};
    StartProgram(OnePixel());
    if (!game.gameOver) {
        game.screen = Screen::Board;
        game.options[ShowAnimation] = 0;
        PlayToTheEnd();
    }
    StopProgram();
}

// Runs `play` in a child process that ends as if killed (no shut-down at all);
// true when it got through.
bool InAChildKilledAfter(const std::function<void()>& play) { return InAChildProcess(play); }

// The program killed on the tick that ends the game, right after the table's
// save (the game end's own step) and before anything else of that tick runs.
TEST(GameEnd, AKillRightAfterTheTablesSaveEntersTheGameOnce) {
    ASSERT_TRUE(InAChildKilledAfter([] {
        PlayToTheLastScoring();
        CheckGameEnd();
        EXPECT_EQ(game.gameOver, 1);
    }));
    EXPECT_EQ(StoredEntries(), 1) << "the table was saved before the kill";
    EXPECT_FALSE(GameKept()) << "the finished game is forgotten with the table's save";
    RestartAndPlayOn();
    EXPECT_EQ(StoredEntries(), 1) << "a restart does not end the game a second time";
}

// The table's save blocked by another program's lock at the game's end, then
// retried at a later save point: the finished game must go with it.
TEST(GameEnd, ATableSaveThatWaitedForALockEntersTheGameOnce) {
    PlayToTheLastScoring(50);
    if (HasFatalFailure()) return;
    KeyHandle other = RegOpenKey(HKEY_CURRENT_USER, u"\\software\\microsoft\\QZ\\QuintaroT");
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(RegLockForWrite(other));
    Tick();
    ASSERT_EQ(game.gameOver, 1);
    Tick();
    RegCloseKey(other);
    SaveOptions();  // the next save point takes the waiting table along
    StopProgram();
    EXPECT_EQ(StoredEntries(), 1);
    RestartAndPlayOn();
    EXPECT_EQ(StoredEntries(), 1) << "a restart does not end the game a second time";
}

// Killed while the table waits: the unfinished game is still kept, and the
// restart ends it and enters it, once.
TEST(GameEnd, AKillWhileTheTableWaitsLeavesTheGameToEndAgain) {
    ASSERT_TRUE(InAChildKilledAfter([] {
        PlayToTheLastScoring(50);
        KeyHandle other = RegOpenKey(HKEY_CURRENT_USER, u"\\software\\microsoft\\QZ\\QuintaroT");
        ASSERT_NE(other, nullptr);
        ASSERT_TRUE(RegLockForWrite(other));
        Tick(3);
        EXPECT_EQ(game.gameOver, 1);
    }));
    EXPECT_EQ(StoredEntries(), 0);
    EXPECT_TRUE(GameKept()) << "the unfinished game stays while its table waits";
    RestartAndPlayOn();
    EXPECT_EQ(StoredEntries(), 1);
    EXPECT_FALSE(GameKept());
}

}  // namespace
