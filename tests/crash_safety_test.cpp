// A game killed at any moment comes back whole. A child process plays random
// taps through the real program headless, saving as it goes, and tells the
// parent through a pipe what the store is about to keep before each write; the
// parent kills it with SIGKILL at a random moment and checks that the kept game
// is one of the last two the child announced (the one being written or the one
// before, never a mix), and that every finished game is in the high-score table
// exactly once: entered when its end got through, absent while it is still kept.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "platform/game_store.h"
#include "platform/headless.h"
#include "platform/text.h"
#include "store/saved_game.h"
#include "store/settings.h"
#include "store/high_score_table.h"
#include "store/history.h"
#include "tests/harness.h"
#include "tests/rules_helpers.h"
#include "tests/screen_helpers.h"

namespace {

using namespace rules;

// What the store keeps: a digest of the saved bytes and the game's number (its
// one player is named "G<number>"), or "none" and 0.
struct Kept {
    std::string digest = "none";
    int number = 0;
    bool operator==(const Kept& other) const { return digest == other.digest; }
};

Kept Describe(const uint8_t* bytes, uint32_t size) {
    Kept kept;
    if (!bytes) return kept;
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (uint32_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    kept.digest = text;
    static GameState state;
    if (UnpackGame(bytes, size, &state) && state.players[0].name[0] == u'G') {
        int number = 0;
        for (const char16_t* c = state.players[0].name + 1; *c >= u'0' && *c <= u'9'; ++c) number = number * 10 + (*c - u'0');
        kept.number = number;
    } else {
        kept.number = -1;  // kept, yet no game of this test: a mix
    }
    return kept;
}

Kept KeptNow() {
    uint8_t bytes[kSavedGameMaxSize];
    uint32_t size = sizeof bytes;
    return ReadGameInProgress(bytes, &size) ? Describe(bytes, size) : Kept{};
}

void Say(int pipe, const std::string& line) {
    const std::string text = line + "\n";
    if (write(pipe, text.data(), text.size()) < 0) _exit(3);
}

// A game of one person named "G<number>" with all but a few cells already
// filled, so that games end often; the x1 column's Chance holds 30, so every
// total beats the credits list.
void StartShortGame(int number, std::mt19937& random) {
    SeatPlayers({false});
    WideFormat(game.players[0].name, kNameLength, u"G%d", number);
    game.boxShown = 0;
    std::vector<std::pair<int, int>> cells;
    for (int c = 0; c < kColumns; ++c)
        for (int category = 0; category < kCategories; ++category) cells.emplace_back(category, c);
    std::shuffle(cells.begin(), cells.end(), random);
    const int empty = 2 + static_cast<int>(random() % 5);
    for (size_t i = 0; i < cells.size(); ++i) {
        const auto [category, column] = cells[i];
        const bool keepEmpty = static_cast<int>(i) < empty && !(category == Chance && column == 0);
        game.players[0].score[category][column] = keepEmpty ? kEmptyCell : (category == Chance && column == 0 ? 30 : 0);
    }
    // As if those cells had been played: one turn each, the last one's
    // scoring the one an undo would take back. No log plays to cards made
    // by hand: the game goes on as one resumed from a save without a log.
    game.turnLogWhole = false;
    game.turnCount = 0;
    for (const auto& row : game.players[0].score)
        for (int32_t cell : row) game.turnCount += cell != kEmptyCell;
    SetDice({1, 2, 3, 4, 5});
    game.undoRecord = game.players[0];
    game.undoRollsLeft = 0;
    const auto [lastCategory, lastColumn] = cells.back();
    game.undoRecord.score[lastCategory][lastColumn] = kEmptyCell;
}

// The child: plays until it is killed. Never returns.
[[noreturn]] void PlayUntilKilled(unsigned seed, int nextNumber, int pipe) {
    HeadlessOptions options;
    options.display = {1, 1, 2, 2, 16, kfDirect565};
    options.beforeGameStoreWrite = [pipe](const uint8_t* bytes, uint32_t size) {
        const Kept kept = Describe(bytes, size);
        Say(pipe, "S " + kept.digest + " " + std::to_string(kept.number));
    };
    if (!harness::StartProgram(options)) _exit(2);
    Say(pipe, "R");
    std::mt19937 random(seed);
    game.screen = Screen::Board;
    game.options[ShowAnimation] = 0;
    game.options[PlaySound] = 0;
    for (;;) {
        if (game.gameOver) StartShortGame(nextNumber++, random);
        const int action = static_cast<int>(random() % 100);
        if (action < 45) {
            Tap(kRollX, kRollY);
        } else if (action < 60) {
            Tap(DieX(), DieY(static_cast<int>(random() % kDice)));
        } else if (action < 92) {
            Tap(CellX(static_cast<int>(random() % kColumns)), CellY(static_cast<int>(random() % kCategories)));
        } else if (action < 95) {
            screens::TapMenuRow(RowUndo);
            Tap(screens::kYesX, screens::kYesY);
        }
        game.boxShown = 0;
        game.screen = Screen::Board;
        Tick(1 + static_cast<int>(random() % 2));
    }
}

std::string Drain(int pipe) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(pipe, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
    return text;
}

// How often each game's number stands in the stored table.
std::map<int, int> TableEntries() {
    LoadHighScores();
    std::map<int, int> entries;
    for (const HighScoreEntry& entry : game.highScores) {
        if (entry.name[0] != u'G') continue;
        int number = 0;
        for (const char16_t* c = entry.name + 1; *c >= u'0' && *c <= u'9'; ++c) number = number * 10 + (*c - u'0');
        ++entries[number];
    }
    return entries;
}

// How often each game's number stands in the recorded history.
std::map<int, int> HistoryEntries() {
    std::vector<PlayerStatistics> statistics;
    LoadStatistics(statistics);
    std::map<int, int> entries;
    for (const PlayerStatistics& player : statistics) {
        if (player.name[0] != u'G') continue;
        int number = 0;
        for (const char16_t* c = player.name + 1; *c >= u'0' && *c <= u'9'; ++c) number = number * 10 + (*c - u'0');
        entries[number] += player.games;
    }
    return entries;
}

void KillAtRandom(int kills) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    ClearHighScores();
    ClearAllStatistics();
    Kept before = KeptNow();
    int nextNumber = 1;
    int gamesEnded = 0, killedInPlay = 0;
    for (int round = 0; round < kills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PlayUntilKilled(seed + static_cast<unsigned>(round), nextNumber, fds[1]);
        }
        close(fds[1]);
        // Most kills land in play; some during the start-up and its restore.
        if (random() % 10 != 0) {
            char ready = 0;
            while (read(fds[0], &ready, 1) == 1 && ready != 'R') {
            }
            ++killedInPlay;
        }
        usleep(static_cast<useconds_t>(random() % 20000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::string said = Drain(fds[0]);
        close(fds[0]);

        // The child's announcements, after what was kept when it started.
        std::vector<Kept> announced{before};
        char digest[32];
        int number = 0;
        for (size_t at = 0; (at = said.find("S ", at)) != std::string::npos; ++at) {
            if (std::sscanf(said.c_str() + at, "S %31s %d", digest, &number) != 2) continue;
            announced.push_back(Kept{digest, number});
            if (number >= nextNumber) nextNumber = number + 1;
        }
        const Kept now = KeptNow();
        const Kept& last = announced.back();
        const Kept& previous = announced.size() > 1 ? announced[announced.size() - 2] : last;
        ASSERT_TRUE(now == last || now == previous)
            << "kill " << round << ": kept " << now.digest << ", announced last " << last.digest << " and "
            << previous.digest;
        if (now.digest != "none") {
            ASSERT_GT(now.number, 0) << "a kept game no test game made";
        }

        // A game whose end got through is in the table once; a game still kept is not in it.
        std::set<int> ended;
        for (size_t i = 1; i < announced.size(); ++i) {
            const bool endGotThrough = i + 1 < announced.size() || now.digest == "none";
            if (announced[i].digest == "none" && announced[i - 1].number > 0 && endGotThrough)
                ended.insert(announced[i - 1].number);
        }
        const std::map<int, int> entries = TableEntries();
        for (const auto& [game_, times] : entries) ASSERT_EQ(times, 1) << "game " << game_ << " entered twice";
        if (now.number > 0) {
            ASSERT_EQ(entries.count(now.number), 0u) << "a game still kept is already entered";
        }
        if (ended.size() <= kHighScores) {
            for (int number_ : ended) ASSERT_EQ(entries.count(number_), 1u) << "game " << number_ << " was lost";
        }
        // The history counts each game exactly as the table does: once when its end got through, else not.
        const std::map<int, int> recorded = HistoryEntries();
        for (const auto& [game_, times] : recorded) ASSERT_EQ(times, 1) << "game " << game_ << " recorded twice";
        for (const auto& [game_, times] : entries) ASSERT_EQ(recorded.count(game_), 1u) << "game " << game_ << " entered, not recorded";
        for (int number_ : ended) ASSERT_EQ(recorded.count(number_), 1u) << "game " << number_ << " not recorded";
        if (now.number > 0) {
            ASSERT_EQ(recorded.count(now.number), 0u) << "a game still kept is already recorded";
        }
        gamesEnded += static_cast<int>(ended.size());
        ClearHighScores();  // room for the next run's games
        ClearAllStatistics();
        before = now;
    }
    EXPECT_GT(gamesEnded, 0) << "no game reached its end";
    EXPECT_GT(killedInPlay, kills / 2);
    std::printf("%d kills, %d games ended\n", kills, gamesEnded);
}

TEST(CrashSafety, AKilledGameComesBackAsOneOfItsLastTwoSaves) { KillAtRandom(40); }

TEST(CrashSoak, AThousandKillsNeverMixAGameOrEnterItTwice) { KillAtRandom(1000); }

}  // namespace
