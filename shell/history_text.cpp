/*
 * Writes the recorded games as text in two forms: an aligned table of each name's figures, loaded
 * whole before printing, and a CSV whose rows are written as the store hands over each game. Both
 * turn the stored UTF-16 names into UTF-8 with the same helper, then pad or quote them for their
 * format. Each returns 0 only once its output has been flushed without error.
 */
#include "shell/history_text.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/text.h"
#include "store/history.h"

namespace {

// The order is that of the first index of SeatResult::score, because the CSV header walks this
// list while the rows walk the scores. Too few names would leave null pointers for the header's
// %s.
const char* const kCategoryNames[kCategories] = {"aces",     "twos",       "threes",     "fours",
                                                 "fives",    "sixes",      "three_kind", "four_kind",
                                                 "full_house", "small_straight", "large_straight", "quintaro",
                                                 "chance"};
// Indexed by the numeric value of a seat's kind, so the order here must follow that enumeration.
const char* const kKindNames[] = {"person", "computer", "strong computer"};

// UTF-8 of a name.
std::string Utf8(const char16_t* name) {
    // One UTF-16 unit needs at most three bytes in UTF-8; a surrogate pair takes four for its two
    // units. The extra byte leaves room for a terminator.
    char text[3 * kNameLength + 1];
    return std::string(text, WideToUtf8(text, sizeof text, name, kNameLength));
}

// The name padded to `width` characters (not bytes) on the right.
std::string Padded(const char16_t* name, size_t width) {
    std::string text = Utf8(name);
    size_t characters = 0;
    // Counts every byte except UTF-8 continuation bytes (10xxxxxx). "José" is five bytes but four
    // characters, so a width of 13 adds nine spaces where printf's %-13s would add eight.
    for (char byte : text) characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    if (characters < width) text.append(width - characters, ' ');
    return text;
}

// A CSV field: quoted, with its quotes doubled, when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string Utc(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    char text[32] = "";
    // If the time cannot be converted, text stays empty and so does the CSV field.
    if (gmtime_r(&t, &parts)) std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

}  // namespace

int PrintStatistics(std::FILE* out) {
    std::vector<PlayerStatistics> table;
    if (!LoadStatistics(table) || table.empty()) {
        std::fputs("No games are recorded yet.\n", out);
        return std::fflush(out) == 0 ? 0 : 1;
    }
    std::fprintf(out, "%-13s  %-8s  %5s  %5s  %7s  %5s  %5s  %5s  %6s\n", "Name", "Player", "Games", "Wins", "Mean",
                 "Best", "Worst", "Bonus", "5-kind");
    for (const PlayerStatistics& s : table) {
        // The widths must match the heading's. The bonus rate is a fraction, so 0.25 prints as
        // 25%, and its four digits plus the percent sign fill the five places under "Bonus".
        std::fprintf(out, "%s  %-8s  %5d  %5d  %7.1f  %5d  %5d  %4.0f%%  %6d\n", Padded(s.name, 13).c_str(),
                     s.computer ? "computer" : "person", s.games, s.wins, s.meanTotal, s.best, s.worst,
                     100.0 * s.upperBonusRate, s.fiveOfAKinds);
    }
    return std::fflush(out) == 0 ? 0 : 1;
}

int WriteHistoryCsv(const char* path) {
    const bool toStandardOutput = std::strcmp(path, "-") == 0;
    std::FILE* out = toStandardOutput ? stdout : std::fopen(path, "w");
    if (!out) {
        std::fprintf(stderr, "bolvane: cannot write %s: %s\n", path, std::strerror(errno));
        return 1;
    }
    std::fputs("game,ended,seat,name,kind,total,place,upper_bonuses", out);
    for (int c = 0; c < kColumns; ++c) {
        for (const char* category : kCategoryNames) std::fprintf(out, ",%s_x%d", category, c + 1);
    }
    std::fputs("\n", out);
    int skipped = 0;
    ForEveryRecordedGame(
        [&](const GameRecord& record) {
            const std::string ended = Utc(record.endedAt);
            for (int seat = 0; seat < record.seatCount; ++seat) {
                const SeatResult& s = record.seats[seat];
                int bonuses = 0;
                // Counts the columns that earned a bonus, not the points it brought.
                for (int32_t bonus : s.upperBonus) bonuses += bonus > 0;
                std::fprintf(out, "%lld,%s,%d,%s,%s,%d,%d,%d", static_cast<long long>(record.id), ended.c_str(),
                             seat + 1, CsvField(Utf8(s.name)).c_str(), kKindNames[static_cast<int>(s.kind)],
                             s.total, s.place, bonuses);
                // Column outside, category inside, as in the header: all the _x1 scores come
                // before the first _x2, although the array is indexed category first.
                for (int c = 0; c < kColumns; ++c) {
                    for (int category = 0; category < kCategories; ++category)
                        std::fprintf(out, ",%d", s.score[category][c]);
                }
                std::fputs("\n", out);
            }
        },
        &skipped);
    TellSkipped(skipped);
    // ferror remembers a write that failed earlier, which a successful last flush would hide. Both
    // tests must come before fclose, after which the stream may not be used.
    const bool written = std::fflush(out) == 0 && !std::ferror(out);
    if (!toStandardOutput && std::fclose(out) != 0) return 1;
    if (!written) std::fprintf(stderr, "bolvane: cannot write %s\n", path);
    return written ? 0 : 1;
}
