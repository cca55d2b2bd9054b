// A small fixed history for the pictures of the Statistics and Review screens:
// the golden frames and the preview tool show the same figures.
#pragma once
#include <vector>

#include "cpu/review.h"
#include "game/history.h"
#include "platform/text.h"

namespace harness {

// ANNA and BERT, people, then CPU 1.
inline std::vector<PlayerStatistics> SampleStatistics() {
    std::vector<PlayerStatistics> all(3);
    PlayerStatistics& anna = all[0];
    WideCopy(anna.name, kNameLength, u"ANNA");
    anna.games = 24;
    anna.multiPlayerGames = 20;
    anna.wins = 9;
    anna.meanTotal = 612.4;
    anna.best = 802;
    anna.worst = 455;
    anna.upperBonusRate = 0.583;
    anna.fiveOfAKinds = 3;
    const int recent[] = {520, 575, 455, 610, 598, 640, 560, 702, 655, 590,
                          612, 688, 630, 725, 580, 670, 802, 645, 700, 660};
    anna.recentCount = 20;
    for (int i = 0; i < 20; ++i) anna.recentTotals[i] = recent[i];
    anna.histogramLow = 440;
    anna.histogramStep = 32;
    const int bins[kHistogramBins] = {1, 0, 2, 3, 4, 5, 3, 3, 1, 1, 0, 1};
    for (int i = 0; i < kHistogramBins; ++i) anna.histogram[i] = bins[i];

    PlayerStatistics& bert = all[1];
    WideCopy(bert.name, kNameLength, u"BERT");
    bert.games = 2;
    bert.multiPlayerGames = 2;
    bert.wins = 1;
    bert.meanTotal = 540.5;
    bert.best = 601;
    bert.worst = 480;
    bert.upperBonusRate = 0.5;
    bert.recentCount = 2;
    bert.recentTotals[0] = 601;
    bert.recentTotals[1] = 480;
    bert.histogramLow = 480;
    bert.histogramStep = 11;
    bert.histogram[0] = 1;
    bert.histogram[11] = 1;

    PlayerStatistics& cpu = all[2];
    WideCopy(cpu.name, kNameLength, u"CPU 1");
    cpu.computer = true;
    cpu.games = 1;
    cpu.multiPlayerGames = 1;
    cpu.wins = 1;
    cpu.meanTotal = 650;
    cpu.best = cpu.worst = 650;
    cpu.upperBonusRate = 1;
    cpu.fiveOfAKinds = 1;
    cpu.recentCount = 1;
    cpu.recentTotals[0] = 650;
    cpu.histogramLow = 650;
    cpu.histogram[0] = 1;
    return all;
}

// A finished game of ANNA, CPU 1 and BERT, ended on 17 December 2026; the
// turn log holds only whose turn each was.
inline GameRecord SampleGameRecord() {
    GameRecord record;
    record.id = 7;
    record.endedAt = 1797508800;  // 2026-12-17 12:00 UTC
    record.seatCount = 3;
    const char16_t* names[3] = {u"ANNA", u"CPU 1", u"BERT"};
    const int totals[3] = {702, 650, 480};
    for (int seat = 0; seat < 3; ++seat) {
        WideCopy(record.seats[seat].name, kNameLength, names[seat]);
        record.seats[seat].total = totals[seat];
        record.seats[seat].place = seat + 1;
    }
    record.seats[1].kind = SeatKind::Computer;
    record.turnCount = 3 * kCategories * kColumns;
    for (int turn = 0; turn < record.turnCount; ++turn) record.turns[turn].seat = static_cast<uint8_t>(turn % 3);
    return record;
}

// ANNA's three costliest decisions (a cell, then two keeps) and BERT's none.
inline GameReview SampleGameReview() {
    GameReview review;
    review.personCount = 2;
    PersonReview& anna = review.persons[0];
    anna.seat = 0;
    anna.totalCost = 14.66;
    anna.costliestCount = 3;
    ReviewedDecision& cell = anna.costliest[0];
    cell = {60, 3, true, {6, 6, 6, 2, 3}, 0, 0, Chance, 0, Sixes, 2, 6.3};
    ReviewedDecision& keep = anna.costliest[1];
    keep = {33, 1, false, {1, 4, 4, 5, 6}, 0b00110, 0b11010, -1, -1, -1, -1, 3.14};
    ReviewedDecision& second = anna.costliest[2];
    second = {90, 2, false, {2, 2, 3, 3, 5}, 0b00011, 0b01111, -1, -1, -1, -1, 1.8};
    review.persons[1].seat = 2;
    return review;
}

}  // namespace harness
