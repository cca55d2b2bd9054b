// The replay of a turn log against the card it wrote, for the rules that
// change a cell after the dice: the joker's values, the later-Quintaro bonus
// a person earns, and a computer's five of a kind that earns none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/scoring.h"
#include "game/turn_log.h"
#include "tests/rules_helpers.h"

namespace {

using namespace rules;

// One turn of one roll, and the cell as the card shows it at the game's end
// (a Quintaro cell with the bonuses it gained).
struct Scoring {
    int face;  // all five dice show it; 0 for a small straight 1-2-3-4-6
    int category;
    int column;
    int32_t shown;
};

struct ReplayCase {
    const char* name;
    bool person;
    std::vector<Scoring> after;  // the turns after three Quintaros of sixes
    int32_t quintaros[kColumns];
    bool plays;
};

const ReplayCase kCases[] = {
    {"JokerValuesOnceTheFacesUpperCellIsWritten",
     false,
     {{6, Sixes, 0, 30}, {6, FullHouse, 0, 25}, {6, SmallStraight, 1, 30}, {6, LargeStraight, 2, 40}},
     {50, 50, 50},
     true},
    {"NoJokerBeforeTheFacesUpperCellIsWritten", false, {{6, FullHouse, 0, 25}}, {50, 50, 50}, false},
    {"NoJokerForAnotherFacesUpperCell", false, {{5, Sixes, 0, 0}, {5, FullHouse, 0, 25}}, {50, 50, 50}, false},
    {"AStraightStillScoresAsItself", false, {{0, SmallStraight, 0, 30}}, {50, 50, 50}, true},
    {"APersonsLaterFiveOfAKindEarnsTheBonusInItsColumn", true, {{6, Sixes, 1, 30}}, {50, 150, 50}, true},
    {"TheBonusMissingFromThePersonsCard", true, {{6, Sixes, 1, 30}}, {50, 50, 50}, false},
    {"TheBonusInAnotherColumn", true, {{6, Sixes, 1, 30}}, {150, 50, 50}, false},
    {"TheThirdQuintaroEarnsNoBonusItself", true, {}, {50, 50, 150}, false},
    {"JokerAndBonusTogether", true, {{6, Sixes, 0, 30}, {6, FullHouse, 0, 25}}, {250, 50, 50}, true},
    {"AComputersFiveOfAKindEarnsNoBonus", false, {{6, Sixes, 1, 30}}, {50, 50, 50}, true},
    {"AComputersCardWithTheBonus", false, {{6, Sixes, 1, 30}}, {50, 150, 50}, false},
};

class Replay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(Replay, TheLogPlaysToTheCardExactlyWhenTheRulesWroteIt) {
    const ReplayCase& c = GetParam();
    std::vector<Scoring> scorings;
    for (int column = 0; column < kColumns; ++column) scorings.push_back({6, Quintaro, column, 0});
    scorings.insert(scorings.end(), c.after.begin(), c.after.end());

    static TurnEntry turns[kMaxTurns];
    PlayerRecord cards[kSeats] = {};
    FillCard(cards[0], kEmptyCell);
    for (size_t i = 0; i < scorings.size(); ++i) {
        const Scoring& s = scorings[i];
        TurnEntry turn;
        turn.rolls = 1;
        for (int die = 0; die < kDice; ++die) turn.dice[0][die] = static_cast<uint8_t>(s.face > 0 ? s.face : die + 1);
        if (s.face == 0) turn.dice[0][kDice - 1] = 6;
        turn.category = static_cast<int8_t>(s.category);
        turn.column = static_cast<int8_t>(s.column);
        turns[i] = turn;
        cards[0].score[s.category][s.column] = s.shown;
    }
    for (int column = 0; column < kColumns; ++column) cards[0].score[Quintaro][column] = c.quintaros[column];
    const bool person[kSeats] = {c.person};
    EXPECT_EQ(LogMatchesCards(turns, static_cast<int>(scorings.size()), 1, cards, person), c.plays);
}

INSTANTIATE_TEST_SUITE_P(Cases, Replay, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
