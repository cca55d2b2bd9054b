// The saved form, version 1, little-endian, in this order:
//   header   version, playerCount, currentPlayer, columnCount, turnCount (2),
//            rollsLeft, undoRollsLeft, dice (5, -1 for a die not rolled),
//            lastBonusTurn (2), bonusArmed, bonusLatch, gameOver,
//            highScoresEntered;
//            then the quiet part: held (5), bannerStarted, cpuTurn,
//            cpuRollsLeft, cpuPhase, cpuHoldsChosen, cpuScored, cpuDelay,
//            cpuWanted (2, one bit per category)
//   seats    8 x name (13 units of 2) and isComputer
//   cards    playerCount x 39 cells (2 each, category-major) and 3 upper bonuses
//   undo     the undo record: name, isComputer and card
//   log      the turn log: whole (1, or 0 for a game resumed from a form
//            without one), the turns scored (2), then those turns and the
//            turn under way (store/turn_bytes.h). Forms saved before the log
//            end after the undo record, and resume with the log marked not whole.
// Left out, because play does not depend on them or the next frame makes them
// again: the screens and pressed looks, the roll and game-over animations, the
// banner's frames and the computer's highlighted cell, potential, faceCounts
// and jokerActive (EvaluateScoreCard and CountFaces set them before any use).
// A game is never saved while its dice tumble, so `rolling` is always 0.
#include "store/saved_game.h"

#include <cstring>

#include "game/scoring.h"
#include "gfx/text.h"
#include "game/turn.h"
#include "game/turn_log.h"

namespace {

constexpr size_t kQuietStart = 19;  // held and the computer's turn, in the header
constexpr int kTurnsPerPlayer = kCategories * kColumns;
// Every turn after the three Quintaro scorings can earn one bonus at most.
constexpr int32_t kLargestQuintaroCell = kQuintaroScore + kQuintaroBonus * (kTurnsPerPlayer - kColumns);
constexpr int32_t kLongestComputerDelay = 60;  // the pause before a computer's next turn

class Writer {
public:
    explicit Writer(SavedGame* saved) : saved_(saved) { saved_->size = 0; }
    void Byte(int value) { saved_->bytes[saved_->size++] = static_cast<uint8_t>(value); }
    void Word(int value) {
        Byte(value & 0xFF);
        Byte((value >> 8) & 0xFF);
    }

private:
    SavedGame* saved_;
};

// Reads values and checks each against its range; one failure spoils the rest.
class Reader {
public:
    Reader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
    bool ok() const { return ok_; }
    bool AtEnd() const { return ok_ && at_ == size_; }
    // The bytes not read yet, all taken at once.
    const uint8_t* Rest(size_t* size) {
        *size = ok_ ? size_ - at_ : 0;
        const uint8_t* rest = bytes_ + at_;
        at_ = size_;
        return rest;
    }

    int Byte() {
        if (at_ >= size_) {
            ok_ = false;
            return 0;
        }
        return bytes_[at_++];
    }
    int SignedByte() { return static_cast<int8_t>(Byte()); }
    int Word() {
        const int low = Byte();
        return low | Byte() << 8;
    }
    int SignedWord() { return static_cast<int16_t>(Word()); }

    // The value when it lies in [low, high]; otherwise the read fails.
    int32_t Check(int value, int low, int high) {
        if (value < low || value > high) ok_ = false;
        return value;
    }
    uint8_t Flag() { return static_cast<uint8_t>(Check(Byte(), 0, 1)); }
    void Require(bool condition) {
        if (!condition) ok_ = false;
    }

private:
    const uint8_t* bytes_;
    size_t size_;
    size_t at_ = 0;
    bool ok_ = true;
};

void WriteName(Writer& out, const PlayerRecord& player) {
    bool ended = false;
    for (int i = 0; i < kNameLength - 1; ++i) {
        ended = ended || player.name[i] == 0;
        out.Word(ended ? 0 : player.name[i]);
    }
    out.Byte(player.isComputer ? 1 : 0);
}

// Units after the terminator must be zero too: that is the only form written.
void ReadName(Reader& in, PlayerRecord& player) {
    bool ended = false;
    for (int i = 0; i < kNameLength - 1; ++i) {
        player.name[i] = static_cast<char16_t>(in.Word());
        in.Require(!ended || player.name[i] == 0);
        ended = ended || player.name[i] == 0;
    }
    player.name[kNameLength - 1] = 0;
    player.isComputer = in.Flag();
}

void WriteCard(Writer& out, const PlayerRecord& player) {
    for (int category = 0; category < kCategories; ++category) {
        for (int c = 0; c < kColumns; ++c) out.Word(player.score[category][c]);
    }
    for (int c = 0; c < kColumns; ++c) out.Byte(player.upperBonus[c] == kUpperBonus ? 1 : 0);
}

void ReadCard(Reader& in, PlayerRecord& player) {
    for (int category = 0; category < kCategories; ++category) {
        for (int c = 0; c < kColumns; ++c) {
            player.score[category][c] = in.SignedWord();
            in.Require(PossibleCell(category, player.score[category][c]));
        }
    }
    for (int c = 0; c < kColumns; ++c) player.upperBonus[c] = in.Flag() ? kUpperBonus : 0;
}

void EmptyCard(PlayerRecord& player) {
    for (auto& row : player.score) {
        for (int32_t& cell : row) cell = kEmptyCell;
    }
    for (int32_t& bonus : player.upperBonus) bonus = 0;
}


int Filled(const PlayerRecord& player) {
    int filled = 0;
    for (const auto& row : player.score)
        for (int32_t cell : row) filled += cell != kEmptyCell;
    return filled;
}

bool WideDiffers(const char16_t* a, const char16_t* b) {
    for (int i = 0; i < kNameLength; ++i) {
        if (a[i] != b[i]) return true;
        if (a[i] == 0) return false;
    }
    return false;
}

bool SameCells(const PlayerRecord& a, const PlayerRecord& b) {
    return std::memcmp(a.score, b.score, sizeof a.score) == 0;
}

// Whether `after` is `before` with exactly one more cell written.
bool OneScoringOn(const PlayerRecord& before, const PlayerRecord& after) {
    int written = 0;
    for (int category = 0; category < kCategories; ++category) {
        for (int c = 0; c < kColumns; ++c) {
            const int32_t was = before.score[category][c], is = after.score[category][c];
            if (was == is) continue;
            if (was != kEmptyCell || is == kEmptyCell) return false;
            ++written;
        }
    }
    return written == 1;
}

// Turns logged with the turn under way, when one is.
int LoggedTurns(const GameState& s) {
    const bool underWay = s.turnCount > 0 && s.rollsLeft < kRollsPerTurn && s.turnLogCount < kMaxTurns;
    return s.turnLogCount + (underWay ? 1 : 0);
}

// The log holds every turn begun, each written on the cards as the dice say,
// and the turn under way ends with the dice on the table.
bool LogReachable(const GameState& s) {
    const bool underWay = s.rollsLeft < kRollsPerTurn;
    if (s.turnLogCount != s.turnCount - (underWay ? 1 : 0)) return false;
    bool person[kSeats] = {};
    for (int seat = 0; seat < s.playerCount; ++seat) person[seat] = !s.players[seat].isComputer;
    if (!LogMatchesCards(s.turnLog, s.turnLogCount, s.playerCount, s.players, person)) return false;
    if (!underWay) return true;
    TurnReplay replay;
    replay.seatCount = s.playerCount;
    replay.turns = s.turnLogCount;
    const TurnEntry& turn = s.turnLog[s.turnLogCount];
    if (!TurnPlayable(replay, turn, false) || turn.rolls != kRollsPerTurn - s.rollsLeft) return false;
    for (int die = 0; die < kDice; ++die) {
        if (turn.dice[turn.rolls - 1][die] != s.dice[die] + 1) return false;
    }
    return true;
}

// Whether play could have reached a game still being played. The rules tie the
// fields together: a turn begins at its first roll (turnCount counts turns
// begun, seat 0 first, each seat in turn) and ends at its scoring, so every
// seat's card holds one cell per turn it finished; the dice are unrolled only
// before the game's first roll; the computer plays exactly the computers'
// turns; the undo record is the card of the player whose turn it is (or who
// just scored) as it stood before that turn's last roll. A state outside these
// could hang the turn or end the game falsely, so it is not taken back.
bool Reachable(const GameState& s) {
    const int players = s.playerCount;
    const int begun = s.turnCount;
    const bool underWay = s.rollsLeft < kRollsPerTurn;
    if (s.highScoresEntered) return false;  // entered only as a game ends
    if (begun == 0 && underWay) return false;
    if (s.lastBonusTurn > begun) return false;
    // Seat 0 plays turn 1; turn t belongs to seat (t - 1) mod players.
    if (s.currentPlayer != (begun == 0 ? 0 : (begun - 1) % players)) return false;
    for (int seat = 0; seat < players; ++seat) {
        const PlayerRecord& player = s.players[seat];
        if (player.name[0] == 0) return false;
        int finished = begun / players + (seat < begun % players ? 1 : 0);
        if (seat == s.currentPlayer && underWay) --finished;
        if (Filled(player) != finished) return false;
    }
    for (const PlayerRecord& player : s.players)
        if (!NameDrawable(player.name, kNameLength)) return false;

    bool anyUnrolled = false;
    for (int die = 0; die < kDice; ++die) {
        const bool unrolled = s.dice[die] < 0;
        anyUnrolled = anyUnrolled || unrolled;
        if (unrolled != (begun == 0)) return false;
        if (unrolled && s.held[die]) return false;
    }

    // The computer plays the turn of the seat under way, or of the next seat
    // to roll once armed; it is never left half-armed.
    const int toRoll = begun == 0 ? 0 : (underWay ? s.currentPlayer : (s.currentPlayer + 1) % players);
    const bool computerTurn = s.players[toRoll].isComputer == 1;
    if (underWay && s.cpuTurn != computerTurn) return false;
    if (s.cpuTurn && !computerTurn) return false;
    if (!s.cpuTurn && s.cpuRollsLeft != 0) return false;

    if (s.turnLogWhole && !LogReachable(s)) return false;

    const PlayerRecord& current = s.players[s.currentPlayer];
    const PlayerRecord& undo = s.undoRecord;
    if (WideDiffers(undo.name, current.name) || undo.isComputer != current.isComputer) return false;
    if (underWay || begun == 0) return SameCells(undo, current) && s.undoRollsLeft == s.rollsLeft;
    return OneScoringOn(undo, current) && s.undoRollsLeft < kRollsPerTurn;
}

}  // namespace

// Whether a cell can hold this value: empty, 0 (a scratch, or a tap before the
// card showed the new dice), or what the category can score.
bool PossibleCell(int category, int32_t value) {
    if (value == kEmptyCell || value == 0) return true;
    if (value < 0) return false;
    if (category <= Sixes) {
        const int32_t face = category + 1;
        return value % face == 0 && value <= kDice * face;
    }
    switch (category) {
    case FullHouse:
        return value == kFullHouseScore;
    case SmallStraight:
        return value == kSmallStraightScore;
    case LargeStraight:
        return value == kLargeStraightScore;
    case Quintaro:
        return value >= kQuintaroScore && value <= kLargestQuintaroCell &&
               (value - kQuintaroScore) % kQuintaroBonus == 0;
    default:  // 3 and 4 of a kind, Chance: a sum of five dice
        return value >= kDice && value <= kDice * 6;
    }
}

void PackGame(const GameState& state, SavedGame* saved) {
    Writer out(saved);
    out.Byte(kSavedGameVersion);
    out.Byte(state.playerCount);
    out.Byte(state.currentPlayer);
    out.Byte(state.columnCount);
    out.Word(state.turnCount);
    out.Byte(state.rollsLeft);
    out.Byte(state.undoRollsLeft);
    for (int32_t die : state.dice) out.Byte(die);
    out.Word(state.lastBonusTurn);
    out.Byte(state.bonusArmed);
    out.Byte(state.bonusLatch);
    out.Byte(state.gameOver);
    out.Byte(state.highScoresEntered);

    for (uint8_t h : state.held) out.Byte(h ? 1 : 0);
    out.Byte(state.bannerStarted);
    out.Byte(state.cpuTurn);
    out.Byte(state.cpuRollsLeft);
    out.Byte(state.cpuPhase);
    out.Byte(state.cpuHoldsChosen);
    out.Byte(state.cpuScored);
    // Only "1 or more" matters to the computer's pacing; the counter keeps
    // falling between turns.
    const int32_t delay = state.cpuDelay < 0 ? 0 : state.cpuDelay;
    out.Byte(delay > kLongestComputerDelay ? kLongestComputerDelay : delay);
    int wanted = 0;
    for (int category = 0; category < kCategories; ++category) {
        if (state.cpuWanted[category]) wanted |= 1 << category;
    }
    out.Word(wanted);

    for (const PlayerRecord& player : state.players) WriteName(out, player);
    for (int seat = 0; seat < state.playerCount && seat < kSeats; ++seat) WriteCard(out, state.players[seat]);
    WriteName(out, state.undoRecord);
    WriteCard(out, state.undoRecord);

    const int logged = state.turnLogWhole ? LoggedTurns(state) : 0;
    out.Byte(state.turnLogWhole ? 1 : 0);
    out.Word(state.turnLogWhole ? state.turnLogCount : 0);
    saved->size += static_cast<uint32_t>(PackTurns(state.turnLog, logged, saved->bytes + saved->size));
}

bool UnpackGame(const uint8_t* bytes, size_t size, GameState* state) {
    if (!bytes || !state) return false;
    Reader in(bytes, size);
    GameState s = *state;
    if (in.Byte() != kSavedGameVersion) return false;
    s.playerCount = in.Check(in.Byte(), 1, kSeats);
    s.currentPlayer = in.Check(in.Byte(), 0, s.playerCount - 1);
    s.columnCount = in.Check(in.Byte(), kColumns, kColumns);
    const int turns = kTurnsPerPlayer * s.playerCount;
    s.turnCount = in.Check(in.Word(), 0, turns);
    s.rollsLeft = in.Check(in.Byte(), 0, kRollsPerTurn);
    s.undoRollsLeft = in.Check(in.Byte(), 0, kRollsPerTurn);
    for (int32_t& die : s.dice) die = in.Check(in.SignedByte(), -1, 5);
    s.lastBonusTurn = in.Check(in.SignedWord(), -1, turns);
    s.bonusArmed = in.Flag();
    s.bonusLatch = in.Flag();
    s.gameOver = in.Flag();
    s.highScoresEntered = in.Flag();

    for (uint8_t& h : s.held) h = in.Flag();
    s.bannerStarted = in.Flag();
    s.cpuTurn = in.Flag();
    s.cpuRollsLeft = in.Check(in.Byte(), 0, kRollsPerTurn);
    s.cpuPhase = in.Flag();
    s.cpuHoldsChosen = in.Flag();
    s.cpuScored = in.Flag();
    s.cpuDelay = in.Check(in.Byte(), 0, kLongestComputerDelay);
    const int wanted = in.Check(in.Word(), 0, (1 << kCategories) - 1);
    for (int category = 0; category < kCategories; ++category) s.cpuWanted[category] = wanted >> category & 1;

    for (PlayerRecord& player : s.players) ReadName(in, player);
    for (int seat = 0; seat < kSeats; ++seat) {
        if (seat < s.playerCount && in.ok())
            ReadCard(in, s.players[seat]);
        else
            EmptyCard(s.players[seat]);
    }
    ReadName(in, s.undoRecord);
    ReadCard(in, s.undoRecord);
    // A form saved before the log: the game goes on, its log not whole.
    s.turnLogWhole = false;
    s.turnLogCount = 0;
    if (in.ok() && !in.AtEnd()) {
        s.turnLogWhole = in.Flag();
        s.turnLogCount = in.Check(in.Word(), 0, s.turnLogWhole ? kMaxTurns : 0);
        size_t logSize = 0;
        const uint8_t* log = in.Rest(&logSize);
        int logged = 0;
        if (!in.ok() || !UnpackTurns(log, logSize, s.turnLog, kMaxTurns, &logged)) return false;
        if (logged != (s.turnLogWhole ? LoggedTurns(s) : 0)) return false;
    }
    if (!in.AtEnd()) return false;
    if (!s.gameOver && !Reachable(s)) return false;

    // Nothing that unpacks is in flight: no roll tumbles, no card is marked.
    s.rolling = 0;
    s.rollX = -50;
    s.tumbleFrame = 1;
    s.bannerFrames = 0;
    s.highlightCategory = s.highlightColumn = -1;
    *state = s;
    return true;
}

bool SameHolds(const SavedGame& a, const SavedGame& b) {
    if (a.size < kSavedHeaderSize || b.size < kSavedHeaderSize) return false;
    return std::memcmp(a.bytes + kQuietStart, b.bytes + kQuietStart, kDice) == 0;
}

bool SameProgress(const SavedGame& a, const SavedGame& b) {
    if (a.size != b.size || a.size < kSavedHeaderSize) return false;
    if (std::memcmp(a.bytes, b.bytes, kQuietStart) != 0) return false;
    size_t at = kSavedHeaderSize;
    const size_t names = kSeats * kSavedNameSize;
    const size_t players = a.bytes[1];  // the same in both: the header compared equal
    if (kSavedHeaderSize + names + players * kSavedCardSize + kSavedNameSize + kSavedCardSize > a.size) return false;
    if (std::memcmp(a.bytes + at, b.bytes + at, names) != 0) return false;
    at += names;
    // Each card's cells count; its upper bonuses follow from them. The turn
    // log moves only with the dice and the cards.
    const size_t cells = kSavedCardSize - kColumns;
    for (size_t seat = 0; seat < players; ++seat) {
        if (std::memcmp(a.bytes + at, b.bytes + at, cells) != 0) return false;
        at += kSavedCardSize;
    }
    return std::memcmp(a.bytes + at, b.bytes + at, kSavedNameSize + cells) == 0;
}
