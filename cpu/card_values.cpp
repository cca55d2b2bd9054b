#include "cpu/card_values.h"

#include <algorithm>

#include "game/scoring.h"

namespace card_values {
namespace {

// Where each group of features starts.
constexpr int kPatterns = (1 << kColumns) - 1;  // the columns where a category is still empty
constexpr int kOpenIn = 0;                       // category x 7 + pattern - 1: its copies empty there
constexpr int kUpper = kOpenIn + kCategories * kPatterns;  // column x 4: bonus pending, x slack, x slack^2, x open faces
constexpr int kEmptySquared = kUpper + 4 * kColumns;       // column: (empty cells / 13)^2
constexpr int kConstant = kEmptySquared + kColumns;
static_assert(kConstant + 1 == kFeatures);

constexpr int kUpperMask = (1 << (Sixes + 1)) - 1;

const float* weights = bolvane_card_weights;
bool wholeCard = true;

}  // namespace

Card CardOf(const PlayerRecord& player, int columns) {
    Card card{};
    card.columns = columns;
    for (int c = 0; c < columns; ++c) {
        for (int category = 0; category < kCategories; ++category) {
            if (player.score[category][c] == kEmptyCell) continue;
            card.filled[c] |= 1 << category;
            if (category <= Sixes) card.upper[c] += player.score[category][c];
        }
        card.upper[c] = std::min(card.upper[c], kUpperBonusTarget);
    }
    return card;
}

Card Written(Card card, int category, int column, int points) {
    card.filled[column] |= 1 << category;
    if (category <= Sixes) card.upper[column] = std::min(card.upper[column] + points, kUpperBonusTarget);
    return card;
}

int Features(const Card& card, double f[kFeatures]) {
    int turnsLeft = 0, openColumns = 0;
    int empty[kColumns] = {};
    for (int c = 0; c < card.columns; ++c) {
        empty[c] = kCategories - __builtin_popcount(static_cast<unsigned>(card.filled[c]));
        turnsLeft += empty[c];
        openColumns += empty[c] > 0;
    }
    if (openColumns < 2) return -1;
    std::fill(f, f + kFeatures, 0.0);
    for (int category = 0; category < kCategories; ++category) {
        int pattern = 0;
        for (int c = 0; c < card.columns; ++c) pattern |= (~card.filled[c] >> category & 1) << c;
        if (pattern) f[kOpenIn + category * kPatterns + pattern - 1] = 1;
    }
    for (int c = 0; c < card.columns; ++c) {
        // How far the column is ahead of three of each open face: its chance of
        // the bonus, which shared rolls improve where the column alone would not.
        const int openUpper = ~card.filled[c] & kUpperMask;
        if (card.upper[c] < kUpperBonusTarget && openUpper) {
            int par = 0;
            for (int face = 0; face <= Sixes; ++face) {
                if (openUpper >> face & 1) par += 3 * (face + 1);
            }
            const double slack = std::clamp((par - (kUpperBonusTarget - card.upper[c])) / 10.0, -3.0, 3.0);
            f[kUpper + 4 * c] = 1;
            f[kUpper + 4 * c + 1] = slack;
            f[kUpper + 4 * c + 2] = slack * slack;
            f[kUpper + 4 * c + 3] = __builtin_popcount(static_cast<unsigned>(openUpper)) / 6.0;
        }
        const double share = empty[c] / static_cast<double>(kCategories);
        f[kEmptySquared + c] = share * share;
    }
    f[kConstant] = 1;
    return turnsLeft - 1;
}

double Correction(const Card& card) {
    double f[kFeatures];
    const int bin = Features(card, f);
    if (bin < 0) return 0;
    const float* w = weights + bin * kFeatures;
    double sum = 0;
    for (int i = 0; i < kFeatures; ++i) sum += w[i] * f[i];
    return sum;
}

void SetWeights(const float* w) { weights = w ? w : bolvane_card_weights; }

void SetWholeCard(bool on) { wholeCard = on; }

bool WholeCard() { return wholeCard; }

}  // namespace card_values
