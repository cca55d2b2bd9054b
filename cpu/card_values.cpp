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

// The card's set of weights (turns left - 1), with each column's empty cells;
// -1 when fewer than two columns hold an empty cell.
int WeightSet(const Card& card, int empty[kColumns]) {
    int turnsLeft = 0, openColumns = 0;
    for (int c = 0; c < kColumns; ++c) {
        empty[c] = c < card.columns ? kCategories - __builtin_popcount(static_cast<unsigned>(card.filled[c])) : 0;
        turnsLeft += empty[c];
        openColumns += empty[c] > 0;
    }
    return openColumns < 2 ? -1 : turnsLeft - 1;
}

// Calls add(feature, value) for each feature of the card that is not 0.
template <class Add>
void EachFeature(const Card& card, const int empty[kColumns], Add add) {
    for (int category = 0; category < kCategories; ++category) {
        int pattern = 0;
        for (int c = 0; c < card.columns; ++c) pattern |= (~card.filled[c] >> category & 1) << c;
        if (pattern) add(kOpenIn + category * kPatterns + pattern - 1, 1.0);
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
            add(kUpper + 4 * c, 1.0);
            add(kUpper + 4 * c + 1, slack);
            add(kUpper + 4 * c + 2, slack * slack);
            add(kUpper + 4 * c + 3, __builtin_popcount(static_cast<unsigned>(openUpper)) / 6.0);
        }
        const double share = empty[c] / static_cast<double>(kCategories);
        add(kEmptySquared + c, share * share);
    }
    add(kConstant, 1.0);
}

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
    int empty[kColumns];
    const int set = WeightSet(card, empty);
    if (set < 0) return -1;
    std::fill(f, f + kFeatures, 0.0);
    EachFeature(card, empty, [f](int i, double value) { f[i] = value; });
    return set;
}

double Correction(const Card& card) {
    int empty[kColumns];
    const int set = WeightSet(card, empty);
    if (set < 0) return 0;
    const float* w = weights + set * kFeatures;
    double sum = 0;
    EachFeature(card, empty, [w, &sum](int i, double value) { sum += w[i] * value; });
    return sum;
}

void SetWeights(const float* w) { weights = w ? w : bolvane_card_weights; }

void SetWholeCard(bool on) { wholeCard = on; }

bool WholeCard() { return wholeCard; }

}  // namespace card_values
