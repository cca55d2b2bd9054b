// The history of finished games: recorded at each game's end with the high
// scores, read back as statistics, as one game's record, by --stats and
// --history; a row edited by hand is skipped and counted on standard error.
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/scoring.h"
#include "game/turn.h"
#include "platform/text.h"
#include "shell/history_text.h"
#include "store/high_score_table.h"
#include "store/history.h"
#include "store/settings.h"
#include "tests/harness.h"
#include "tests/other_program.h"
#include "tests/rules_helpers.h"
#include "tests/settings_folder.h"

namespace {

using namespace rules;

// A card of zeros but for a few cells: Chance in each column, the x1 column's
// upper section at 63 (its bonus) and Quintaros in the first `quintaros` columns.
void SetCard(PlayerRecord& player, int chance1, int chance2, int chance3, bool bonus, int quintaros) {
    FillCard(player, 0);
    const int chances[kColumns] = {chance1, chance2, chance3};
    for (int c = 0; c < kColumns; ++c) {
        player.score[Chance][c] = chances[c];
        player.score[Quintaro][c] = c < quintaros ? kQuintaroScore : 0;
    }
    if (bonus) {
        for (int category = Aces; category <= Sixes; ++category) player.score[category][0] = 3 * (category + 1);
    }
}

std::string Text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class History : public SettingsFolderTest {
protected:
    void SetUp() override {
        SettingsFolderTest::SetUp();
        LoadOptions();  // makes the settings' key, as every start does
        LoadHighScores();
    }

    // A game with these cards ends as play ends one: its table and record are saved together.
    void EndGame(const std::vector<bool>& computers, const std::vector<std::vector<int>>& cards, bool strong = false) {
        SeatPlayers(computers);
        game.options[StrongPlayers] = strong ? 1 : 0;
        for (size_t seat = 0; seat < cards.size(); ++seat) {
            const std::vector<int>& c = cards[seat];
            SetCard(game.players[seat], c[0], c[1], c[2], c[3] != 0, c[4]);
        }
        game.turnLogWhole = false;  // cards made by hand: no log plays to them
        ASSERT_TRUE(EndGameWhenCardsFull());
        EnterHighScores();
    }

    // ANNA and BERT (168 and 180), ANNA alone (10), ANNA against a strong computer (90 and 5).
    void RecordThreeGames() {
        EndGame({false, false}, {{20, 0, 0, 1, 1}, {30, 30, 30, 0, 0}});
        EndGame({false}, {{10, 0, 0, 0, 0}});
        EndGame({false, true}, {{0, 0, 30, 0, 0}, {5, 0, 0, 0, 0}}, true);
    }

    void SeatPlayers(const std::vector<bool>& computers) {
        rules::SeatPlayers(computers);
        const char16_t* names[] = {u"ANNA", u"BERT", u"CPU"};
        for (size_t seat = 0; seat < computers.size(); ++seat)
            WideCopy(game.players[seat].name, kNameLength, computers[seat] ? names[2] : names[seat]);
    }

    // A hand at the file: the sqlite3 shell runs the statement.
    void Sql(const std::string& statement) {
        const std::string script = configHome + "/edit.sql";
        std::ofstream(script) << statement << ";\n";
        const std::string command = "sqlite3 -bail '" + Database() + "' < '" + script + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << statement;
    }

    const PlayerStatistics* Find(const std::vector<PlayerStatistics>& table, const char16_t* name) {
        for (const PlayerStatistics& s : table) {
            if (WideCompare(s.name, name) == 0) return &s;
        }
        return nullptr;
    }
};

TEST_F(History, TheStatisticsOfAFixedHistory) {
    RecordThreeGames();
    std::vector<PlayerStatistics> table;
    ASSERT_TRUE(LoadStatistics(table));
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(std::u16string(table[0].name), u"ANNA") << "people first, by name";
    EXPECT_EQ(std::u16string(table[1].name), u"BERT");
    EXPECT_EQ(std::u16string(table[2].name), u"CPU");

    const PlayerStatistics& anna = table[0];
    EXPECT_FALSE(anna.computer);
    EXPECT_EQ(anna.games, 3);
    EXPECT_EQ(anna.multiPlayerGames, 2);
    EXPECT_EQ(anna.wins, 1) << "a game alone is no win";
    EXPECT_NEAR(anna.meanTotal, (168 + 10 + 90) / 3.0, 1e-9);
    EXPECT_EQ(anna.best, 168);
    EXPECT_EQ(anna.worst, 10);
    EXPECT_NEAR(anna.upperBonusRate, 1 / 9.0, 1e-9);
    EXPECT_EQ(anna.fiveOfAKinds, 1);
    ASSERT_EQ(anna.recentCount, 3);
    EXPECT_EQ(anna.recentTotals[0], 168) << "oldest first";
    EXPECT_EQ(anna.recentTotals[1], 10);
    EXPECT_EQ(anna.recentTotals[2], 90);
    EXPECT_EQ(anna.histogramLow, 10);
    EXPECT_EQ(anna.histogramStep, 14);  // 159 totals from 10 to 168 over 12 bins
    EXPECT_EQ(anna.histogram[0], 1);
    EXPECT_EQ(anna.histogram[5], 1);
    EXPECT_EQ(anna.histogram[11], 1);

    EXPECT_EQ(table[1].wins, 1);
    EXPECT_EQ(table[1].best, 180);
    EXPECT_TRUE(table[2].computer);
    EXPECT_EQ(table[2].wins, 0);
    EXPECT_EQ(table[2].meanTotal, 5);
}

TEST_F(History, AGameRecordHoldsItsSeatsAndPlaces) {
    RecordThreeGames();
    std::vector<int64_t> ids;
    ASSERT_TRUE(LoadGamesOf(u"ANNA", ids));
    ASSERT_EQ(ids.size(), 3u);
    ASSERT_TRUE(LoadGamesOf(u"BERT", ids));
    ASSERT_EQ(ids.size(), 1u);
    static GameRecord record;
    ASSERT_TRUE(LoadGameRecord(ids[0], record));
    ASSERT_EQ(record.seatCount, 2);
    EXPECT_EQ(record.seats[0].total, 168);
    EXPECT_EQ(record.seats[0].place, 2);
    EXPECT_EQ(record.seats[1].place, 1);
    EXPECT_EQ(record.seats[0].upperBonus[0], kUpperBonus);
    EXPECT_EQ(record.turnCount, 0) << "no log for cards made by hand";
    ASSERT_TRUE(LoadLastGameRecord(record));
    EXPECT_EQ(record.seats[1].kind, SeatKind::StrongComputer);
}

struct Damage {
    const char* what;
    const char* sql;
};

const Damage kDamages[] = {
    {"a total of text", "UPDATE history_seat SET total = 'many' WHERE name = 'BERT'"},
    {"a total no card reaches", "UPDATE history_seat SET total = 123456 WHERE name = 'BERT'"},
    {"a kind past the three", "UPDATE history_seat SET kind = 7 WHERE name = 'BERT'"},
    {"a place past the seats", "UPDATE history_seat SET place = 3 WHERE name = 'BERT'"},
    {"a name too long", "UPDATE history_seat SET name = 'BERTBERTBERTBERT' WHERE name = 'BERT'"},
};

class DamagedRow : public History, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRow, IsSkippedAndCountedOnStandardError) {
    RecordThreeGames();
    Sql(GetParam().sql);
    std::vector<PlayerStatistics> table;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(LoadStatistics(table));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "bolvane: 1 damaged history row was skipped\n");
    ASSERT_EQ(table.size(), 2u) << "the rest shows";
    EXPECT_EQ(Find(table, u"BERT"), nullptr);
    EXPECT_EQ(Find(table, u"ANNA")->games, 3);
    LoadHighScores();
    EXPECT_EQ(std::u16string(game.highScores[0].name), u"BERT") << "the high scores untouched";
}

INSTANTIATE_TEST_SUITE_P(Rows, DamagedRow, ::testing::ValuesIn(kDamages), CaseName<Damage>);

TEST_F(History, ACardThatCannotBeIsLeftOutOfTheExport) {
    RecordThreeGames();
    // BERT's x1 Chance cell made 31: no five dice sum to it.
    Sql("UPDATE history_seat SET card = substr(card, 1, 72) || x'1f00' || substr(card, 75) WHERE name = 'BERT'");
    const std::string path = configHome + "/history.csv";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(WriteHistoryCsv(path.c_str()), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "bolvane: 1 damaged history row was skipped\n");
    const std::string csv = Text(path);
    EXPECT_EQ(csv.find("BERT"), std::string::npos);
    EXPECT_NE(csv.find(",ANNA,person,10,1,0,"), std::string::npos);
}

TEST_F(History, StatsPrintsAnAlignedTable) {
    RecordThreeGames();
    const std::string path = configHome + "/stats.txt";
    std::FILE* out = std::fopen(path.c_str(), "w");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(PrintStatistics(out), 0);
    std::fclose(out);
    EXPECT_EQ(Text(path),
              "Name           Player    Games   Wins     Mean   Best  Worst  Bonus  5-kind\n"
              "ANNA           person        3      1     89.3    168     10    11%       1\n"
              "BERT           person        1      1    180.0    180    180     0%       0\n"
              "CPU            computer      1      0      5.0      5      5     0%       0\n");
}

TEST_F(History, HistoryWritesOneRowPerSeatWithAHeader) {
    RecordThreeGames();
    Sql("UPDATE history_seat SET name = 'O''NEIL, \"JR\"' WHERE name = 'BERT'");
    const std::string path = configHome + "/history.csv";
    EXPECT_EQ(WriteHistoryCsv(path.c_str()), 0);
    std::istringstream lines(Text(path));
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 6u) << "a header and five seats";
    EXPECT_EQ(rows[0].rfind("game,ended,seat,name,kind,total,place,upper_bonuses,aces_x1,", 0), 0u);
    EXPECT_NE(rows[0].find(",chance_x3"), std::string::npos);
    EXPECT_EQ(rows[2].find("1,"), 0u);
    EXPECT_NE(rows[2].find(",2,\"O'NEIL, \"\"JR\"\"\",person,180,1,0,"), std::string::npos) << rows[2];
    EXPECT_NE(rows[5].find(",2,CPU,strong computer,5,2,0,"), std::string::npos) << rows[5];
    // 8 fixed fields and 39 cells.
    for (const std::string& row : {rows[1], rows[3]}) EXPECT_EQ(std::count(row.begin(), row.end(), ','), 46);
}

TEST_F(History, ClearingANameKeepsTheOthers) {
    RecordThreeGames();
    ASSERT_TRUE(ClearStatisticsOf(u"ANNA"));
    std::vector<PlayerStatistics> table;
    ASSERT_TRUE(LoadStatistics(table));
    ASSERT_EQ(table.size(), 2u);
    std::vector<int64_t> ids;
    ASSERT_TRUE(LoadGamesOf(u"CPU", ids));
    EXPECT_EQ(ids.size(), 1u) << "a game with a seat left stays";
    ASSERT_TRUE(ClearAllStatistics());
    ASSERT_TRUE(LoadStatistics(table));
    EXPECT_TRUE(table.empty());
}

// The figures are read from sums kept as games are recorded; whatever a hand
// does to the seats or to the sums, the statistics are those of the seats.
struct HandEdit {
    const char* what;
    const char* sql;
    int annaGames;  // ANNA's games read back; her worst total then
    int annaWorst;
};

const HandEdit kHandEdits[] = {
    {"a seat deleted", "DELETE FROM history_seat WHERE name = 'ANNA' AND total = 10", 2, 90},
    {"a seat added",
     "INSERT INTO history_seat SELECT game + 100, seat, name, kind, 7, place, seat_count, bonuses, quintaros, card"
     " FROM history_seat WHERE name = 'ANNA' AND total = 10",
     4, 7},
    {"the sums raised", "UPDATE history_figures SET games = games + 5 WHERE name = 'ANNA'", 3, 10},
    {"a sum of the wrong kind", "UPDATE history_figures SET wins = 'x' WHERE name = 'ANNA'", 3, 10},
    {"the kept counts gone", "DELETE FROM history_figures_kept", 3, 10},
    {"a file an older release wrote",
     "DROP TABLE history_figures; DROP TABLE history_figures_kept; DROP INDEX history_seat_unsound", 3, 10},
};

class HandEdited : public History, public ::testing::WithParamInterface<HandEdit> {};

TEST_P(HandEdited, TheStatisticsAreThoseOfTheSeats) {
    RecordThreeGames();
    Sql(GetParam().sql);
    std::vector<PlayerStatistics> table;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(LoadStatistics(table));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "no row is damaged";
    ASSERT_NE(Find(table, u"ANNA"), nullptr);
    EXPECT_EQ(Find(table, u"ANNA")->games, GetParam().annaGames);
    EXPECT_EQ(Find(table, u"ANNA")->worst, GetParam().annaWorst);
    EXPECT_EQ(Find(table, u"ANNA")->wins, 1);
    ASSERT_NE(Find(table, u"BERT"), nullptr);
    EXPECT_EQ(Find(table, u"BERT")->games, 1);
    EXPECT_EQ(Find(table, u"BERT")->wins, 1);

    // The sums made again are kept in step by the games recorded after.
    EndGame({false}, {{20, 0, 0, 0, 0}});
    ASSERT_TRUE(LoadStatistics(table));
    EXPECT_EQ(Find(table, u"ANNA")->games, GetParam().annaGames + 1);
    EXPECT_EQ(SqlAnswer(Database(), "SELECT seats = (SELECT count(*) FROM history_seat) FROM history_figures_kept"), "1");
}

INSTANTIATE_TEST_SUITE_P(Edits, HandEdited, ::testing::ValuesIn(kHandEdits), CaseName<HandEdit>);

// Recording and clearing keep the sums in step with the seats, so the
// statistics are read from them and not worked out again from every seat.
TEST_F(History, RecordingAndClearingKeepTheSumsInStep) {
    const std::string inStep =
        "SELECT seats = (SELECT count(*) FROM history_seat) AND unsound = 0 AND seats = (SELECT sum(games) FROM"
        " history_figures) FROM history_figures_kept";
    RecordThreeGames();
    EXPECT_EQ(SqlAnswer(Database(), inStep), "1");
    EXPECT_EQ(SqlAnswer(Database(), "SELECT games || ' ' || multi_player || ' ' || wins || ' ' || bonuses || ' ' || quintaros"
                       " FROM history_figures WHERE name = 'ANNA' AND total = 168"),
              "1 1 0 1 1");
    ASSERT_TRUE(ClearStatisticsOf(u"BERT"));
    EXPECT_EQ(SqlAnswer(Database(), inStep), "1");
    EXPECT_EQ(SqlAnswer(Database(), "SELECT count(*) FROM history_figures WHERE name = 'BERT'"), "0");
    ASSERT_TRUE(ClearAllStatistics());
    EXPECT_EQ(SqlAnswer(Database(), "SELECT seats || ' ' || unsound FROM history_figures_kept"), "0 0");
}

// A damaged row is skipped while it is damaged and counted again once mended.
TEST_F(History, ARowMendedByHandCountsAgain) {
    RecordThreeGames();
    Sql("UPDATE history_seat SET kind = 7 WHERE name = 'BERT'");
    std::vector<PlayerStatistics> table;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(LoadStatistics(table));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "bolvane: 1 damaged history row was skipped\n");
    EXPECT_EQ(Find(table, u"BERT"), nullptr);
    Sql("UPDATE history_seat SET kind = 0 WHERE name = 'BERT'");
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(LoadStatistics(table));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(Find(table, u"BERT"), nullptr);
    EXPECT_EQ(Find(table, u"BERT")->best, 180);
}

// A settings folder on read-only media: the history is read as it stands, and
// sums that cannot be made again there are worked out from the seats.
TEST_F(History, IsReadFromReadOnlyMedia) {
    RecordThreeGames();
    Sql("DELETE FROM history_figures_kept");
    const int status = WithFolderReadOnly(configHome, [] {
        std::vector<PlayerStatistics> table;
        static GameRecord record;
        const bool read = LoadStatistics(table) && table.size() == 3 && table[0].games == 3 && table[0].best == 168;
        const bool last = LoadLastGameRecord(record) && record.seatCount == 2 && record.seats[1].total == 5;
        std::printf("statistics read: %d, last game read: %d\n", read, last);
        return read && last;
    });
    if (status == 77) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(status, 0);
}

// A game played through the rules keeps its whole turn log; a log edited so
// that it no longer plays to the cards is skipped.
TEST_F(History, ALogThatNoLongerPlaysToItsCardsIsSkipped) {
    SeatPlayers({false});
    game.options[ShowAnimation] = 0;
    game.options[PlaySound] = 0;
    for (int turn = 0; turn < kCategories * kColumns; ++turn) {
        RollDice();
        FinishRollFrame();
        EvaluateScoreCard(-1);
        const CellChoice cell = BestEmptyCell();
        ScoreCell(cell.category, cell.column);
    }
    ASSERT_TRUE(EndGameWhenCardsFull());
    EnterHighScores();
    static GameRecord record;
    ASSERT_TRUE(LoadLastGameRecord(record));
    EXPECT_EQ(record.turnCount, kCategories * kColumns);
    EXPECT_EQ(record.seats[0].total, GrandTotal(game.players[0]));

    // The last turn's cell said to be the first one, written long before.
    Sql("UPDATE history_game SET turn_log = substr(turn_log, 1, length(turn_log) - 1) || x'00'");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadLastGameRecord(record));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "bolvane: 1 damaged history row was skipped\n");
}

// The real program answers --stats where no display is.
TEST_F(History, TheProgramPrintsTheTableWithoutADisplay) {
    RecordThreeGames();
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME='" + configHome + "' " +
                                BOLVANE_BINARY + " --stats 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(output.rfind("Name ", 0), 0u) << output;
    EXPECT_NE(output.find("ANNA           person        3"), std::string::npos) << output;
}

}  // namespace
