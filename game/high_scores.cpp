#include "game/high_scores.h"

#include "game/game_state.h"
#include "game/scoring.h"

namespace {

struct Credit {
    const char16_t* name;  // 13 characters, centred with spaces
    int32_t score;
};

constexpr Credit kCredits[kHighScores] = {
    {u"QUINTARO! III", 9}, {u"=============", 8}, {u"   WRITTEN   ", 7}, {u"     BY      ", 6},
    {u"BOLVANE TEAM ", 5}, {u"=============", 4}, {u" WWW BOLVANE ", 3}, {u"=============", 2},
    {u"  <C> 2026   ", 1}, {u"   BOLVANE   ", 1},
};

void CopyName(char16_t* destination, const char16_t* source) {
    int i = 0;
    for (; i < kNameLength - 1 && source[i]; ++i) destination[i] = source[i];
    for (; i < kNameLength; ++i) destination[i] = 0;
}

}  // namespace

uint32_t RankFinishedGame() {
    game.highScoresEntered = true;
    int positionOf[kSeats];  // where each seat's total stands in the table, -1 when it is not there
    for (int seat = 0; seat < game.playerCount; ++seat) {
        positionOf[seat] = -1;
        const PlayerRecord& player = game.players[seat];
        const int32_t total = GrandTotal(player);
        // A total equal to a stored one goes above it, so of two equal totals of
        // one game the later seat ranks higher.
        int position = 0;
        while (position < kHighScores && game.highScores[position].score > total) ++position;
        if (position == kHighScores) continue;
        for (int i = kHighScores - 1; i > position; --i) game.highScores[i] = game.highScores[i - 1];
        CopyName(game.highScores[position].name, player.name);
        game.highScores[position].score = total;
        for (int earlier = 0; earlier < seat; ++earlier) {
            int& p = positionOf[earlier];
            if (p >= position) p = p + 1 < kHighScores ? p + 1 : -1;
        }
        positionOf[seat] = position;
    }
    uint32_t entered = 0;
    for (int seat = 0; seat < game.playerCount; ++seat)
        if (positionOf[seat] >= 0) entered |= 1u << seat;
    return entered;
}

void FillHighScoresWithCredits() {
    for (int i = 0; i < kHighScores; ++i) {
        CopyName(game.highScores[i].name, kCredits[i].name);
        game.highScores[i].score = kCredits[i].score;
    }
}
