/*
 * Numbers every multiset of up to five dice and links each to its neighbours one die larger and
 * smaller. Build runs once, on the first call of Get or KeepOf: one pass numbers the keeps and
 * scores the rolls, a second adds the links, looked up by a base-6 code of the face counts.
 * CategoryScore needs no table and can be called on its own.
 */
#include "cpu/dice_sets.h"

#include "game/game_state.h"
#include "game/scoring.h"

namespace dice_sets {
namespace {

constexpr int kCodes = 6 * 6 * 6 * 6 * 6 * 6;  // face counts read as a base-6 number

// The first face is the lowest digit, as Build unpacks it: two ones and a three give 2 + 1 * 36 =
// 38. Counts above 5 would share codes.
int Code(const uint8_t counts[6]) {
    int code = 0;
    for (int face = 5; face >= 0; --face) code = code * 6 + counts[face];
    return code;
}

struct Built {
    Tables tables;
    int16_t keepOfCode[kCodes];
};

bool Shows(const uint8_t counts[6], int first, int last) {
    for (int face = first; face <= last; ++face) {
        if (!counts[face]) return false;
    }
    return true;
}

Built* Build() {
    static Built built;
    Tables& t = built.tables;
    for (int16_t& k : built.keepOfCode) k = -1;
    int keeps = 0, rolls = 0;
    // Going through the codes once per size numbers smaller keeps first and puts the 252 rolls
    // last, an order Expect and BestKeeps in cpu/strong_player.cpp rely on.
    for (int size = 0; size <= kDice; ++size) {
        // Every way to put `size` dice on six faces, in a fixed order.
        uint8_t counts[6] = {};
        for (int code = 0; code < kCodes; ++code) {
            int rest = code, total = 0;
            for (int face = 0; face < 6; ++face) {
                counts[face] = static_cast<uint8_t>(rest % 6);
                rest /= 6;
                total += counts[face];
            }
            if (total != size) continue;
            Keep& k = t.keeps[keeps];
            for (int face = 0; face < 6; ++face) k.counts[face] = counts[face];
            k.size = static_cast<uint8_t>(size);
            k.roll = -1;
            if (size == kDice) {
                k.roll = static_cast<int16_t>(rolls);
                t.rollKeep[rolls] = static_cast<int16_t>(keeps);
                for (int category = 0; category < kCategories; ++category)
                    t.rollScore[rolls][category] = static_cast<int8_t>(CategoryScore(category, counts));
                ++rolls;
            }
            built.keepOfCode[Code(counts)] = static_cast<int16_t>(keeps);
            ++keeps;
        }
    }
    // Needs a pass of its own: a keep's larger neighbours get their numbers after it.
    for (Keep& k : t.keeps) {
        for (int face = 0; face < 6; ++face) {
            uint8_t c[6];
            for (int f = 0; f < 6; ++f) c[f] = k.counts[f];
            k.add[face] = -1;
            k.drop[face] = -1;
            if (k.size < kDice) {
                ++c[face];
                k.add[face] = built.keepOfCode[Code(c)];
                // Restores the count, which the drop below starts from.
                --c[face];
            }
            if (c[face] > 0) {
                --c[face];
                k.drop[face] = built.keepOfCode[Code(c)];
            }
        }
    }
    return &built;
}

const Built& Instance() {
    static const Built* built = Build();
    return *built;
}

}  // namespace

const Tables& Get() { return Instance().tables; }

int KeepOf(const uint8_t counts[6]) { return Instance().keepOfCode[Code(counts)]; }

int CategoryScore(int category, const uint8_t counts[6]) {
    int sum = 0, most = 0;
    bool pair = false;
    for (int face = 0; face < 6; ++face) {
        sum += counts[face] * (face + 1);
        if (counts[face] > most) most = counts[face];
        // Exactly two, so 3, 3, 3, 5, 5 is a full house and five of a kind is not; Gain in
        // cpu/strong_player.cpp adds the joker values.
        if (counts[face] == 2) pair = true;
    }
    switch (category) {
    case ThreeOfAKind: return most >= 3 ? sum : 0;
    case FourOfAKind: return most >= 4 ? sum : 0;
    case FullHouse: return most == 3 && pair ? kFullHouseScore : 0;
    case SmallStraight:
        return Shows(counts, 0, 3) || Shows(counts, 1, 4) || Shows(counts, 2, 5) ? kSmallStraightScore : 0;
    case LargeStraight: return Shows(counts, 0, 4) || Shows(counts, 1, 5) ? kLargeStraightScore : 0;
    case Quintaro: return most == 5 ? kQuintaroScore : 0;
    case Chance: return sum;
    default: return counts[category] * (category + 1);  // the upper section
    }
}

}  // namespace dice_sets
