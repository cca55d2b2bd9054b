// Stand-ins for the history and the review until their real code lands: no
// recorded game, nothing to review. Deleted at the merge.
#include "cpu/review.h"
#include "store/history.h"

bool LoadStatistics(std::vector<PlayerStatistics>& out) {
    out.clear();
    return false;
}
bool LoadGamesOf(const char16_t*, std::vector<int64_t>& ids) {
    ids.clear();
    return false;
}
bool LoadGameRecord(int64_t, GameRecord&) { return false; }
bool LoadLastGameRecord(GameRecord&) { return false; }
bool ClearStatisticsOf(const char16_t*) { return false; }
bool ClearAllStatistics() { return false; }
bool ReviewGame(const GameRecord&, GameReview& out) {
    out = GameReview{};
    return false;
}
