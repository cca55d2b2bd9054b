// Small helpers for the tests of the game rules: seating players, setting dice
// and cards, and the middle of each board target.
#pragma once
#include <initializer_list>
#include <vector>

#include "game/game_state.h"
#include "platform/clock.h"

namespace rules {

// Seats one player per entry (true = computer player), named "CPU n" or
// "PLAYER n", and starts a game with them, as the Players screen's OK would.
inline void SeatPlayers(const std::vector<bool>& computers) {
    int seat = 0;
    for (bool computer : computers) {
        PlayerRecord& player = game.players[seat];
        const char16_t* base = computer ? u"CPU " : u"PLAYER ";
        int i = 0;
        for (; base[i]; ++i) player.name[i] = base[i];
        player.name[i++] = static_cast<char16_t>(u'1' + seat);
        player.name[i] = 0;
        player.isComputer = computer;
        ++seat;
    }
    game.playerCount = seat;
    NewGame(true);
    game.screen = Screen::Board;
}

// Dice as pips, 1..6.
inline void SetDice(std::initializer_list<int> pips) {
    int die = 0;
    for (int p : pips) game.dice[die++] = p - 1;
}

// Seeds the game's generator so that the next roll of all five dice shows
// five of a kind.
inline void SeedFiveOfAKind() {
    for (uint64_t seed = 1;; ++seed) {
        SeedRandom(seed);
        const int32_t first = Random() % 6;
        bool same = true;
        for (int die = 1; die < kDice; ++die) same = Random() % 6 == first && same;
        if (same) return SeedRandom(seed);
    }
}

// Every cell of the record set to `value`.
inline void FillCard(PlayerRecord& player, int value) {
    for (auto& row : player.score) {
        for (int32_t& cell : row) cell = value;
    }
}

// The grand total counted afresh from the cells, independently of the game's own sums.
inline int32_t CountedTotal(const PlayerRecord& player) {
    int32_t total = 0;
    for (int c = 0; c < kColumns; ++c) {
        int32_t upper = 0, all = 0;
        for (int category = 0; category < kCategories; ++category) {
            const int32_t cell = player.score[category][c] > 0 ? player.score[category][c] : 0;
            all += cell;
            if (category <= Sixes) upper += cell;
        }
        total += (c + 1) * (all + (upper >= 63 ? 35 : 0));
    }
    return total;
}

// Whether every cell of the record is filled.
inline bool CardFull(const PlayerRecord& player) {
    for (const auto& row : player.score) {
        for (int32_t cell : row) {
            if (cell < 0) return false;
        }
    }
    return true;
}

// The current player's empty cell that shows the most for the dice on the
// card (the first such, x1 column first); category -1 when none is empty.
struct CellChoice {
    int category = -1;
    int column = -1;
};
inline CellChoice BestEmptyCell() {
    CellChoice best;
    for (int c = 0; c < kColumns; ++c) {
        for (int category = 0; category < kCategories; ++category) {
            if (game.players[game.currentPlayer].score[category][c] != kEmptyCell) continue;
            if (best.category < 0 || game.potential[category] > game.potential[best.category]) best = {category, c};
        }
    }
    return best;
}

// Middles of the board's targets.
constexpr int kRollX = 208, kRollY = 285;
constexpr int kScoreBoardX = 228, kScoreBoardY = 311;
inline int DieX() { return 206; }
inline int DieY(int die) { return 63 + 45 * die; }
inline int CellX(int column) { return 89 + 35 * column; }
inline int CellY(int category) {
    constexpr int kMiddles[kCategories] = {53, 67, 81, 95, 109, 123, 166, 179, 193, 207, 221, 235, 249};
    return kMiddles[category];
}

}  // namespace rules
