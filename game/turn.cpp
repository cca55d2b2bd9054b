#include "game/turn.h"

#include "cpu/cpu_player.h"
#include "cpu/strong_player.h"
#include "game/game_state.h"
#include "game/scoring.h"
#include "game/turn_log.h"
#include "platform/clock.h"
#include "sound/effects.h"

namespace {

constexpr int kRollStartX = -50;
constexpr int kRollStep = 10;
constexpr int kRollEndX = 170;  // the roll ends in the frame the dice pass it
constexpr int kTumbleFrames = 7;

constexpr int kFirstTurnDelay = 25;
constexpr int kNextTurnDelay = 60;
constexpr int kRollsLeftDelay = 30;
constexpr int kNoRollsLeftDelay = 60;

// At most this many steps make a computer's whole turn at the instant pace:
// three rolls, each ended and decided, and the final choice.
constexpr int kMostComputerSteps = 12;

void Play(int effect) { PlayEffect(effect, game.options[PlaySound] == 1); }

// A computer's wait at the chosen pace: as it always was, a quarter, or none.
int32_t Wait(int32_t frames) {
    switch (ChosenPace(game)) {
    case PaceFast: return frames / 4;
    case PaceInstant: return 0;
    default: return frames;
    }
}

bool AllDiceHeld() {
    for (uint8_t h : game.held) {
        if (!h) return false;
    }
    return true;
}

int NextSeat(int seat) { return seat + 1 > game.playerCount - 1 ? 0 : seat + 1; }

void EndRoll() {
    game.tumbleFrame = 1;
    game.rollX = kRollStartX;
    game.rolling = false;
    for (int die = 0; die < kDice; ++die) {
        if (!game.held[die]) game.dice[die] = Random() % 6;
    }
    LogRollEnded();
    if (game.options[HoldOn] == 1) {
        for (uint8_t& h : game.held) h = 1;
    }
    game.bonusArmed = true;
    game.bannerStarted = false;
}

bool CardFull(const PlayerRecord& player) {
    for (int category = 0; category < kCategories; ++category) {
        for (int c = 0; c < game.columnCount; ++c) {
            if (player.score[category][c] == kEmptyCell) return false;
        }
    }
    return true;
}

}  // namespace

void ReleaseAllDice() {
    for (uint8_t& h : game.held) h = 0;
}

int NextToRoll() { return game.turnCount < 1 ? 0 : NextSeat(game.currentPlayer); }

void RollDice() {
    if (AllDiceHeld() || game.rollsLeft < 1 || game.rolling) return;
    Play(RollSound);
    game.undoRecord = game.players[game.currentPlayer];
    game.undoRollsLeft = game.rollsLeft - 1;
    game.jokerActive = false;
    if (game.rollsLeft == kRollsPerTurn) {
        // Deliberate: the turn passes on the next roll, not on scoring, so the
        // last scorer's card stays up until then. A game's first roll keeps seat 0.
        if (game.turnCount != 0 && game.playerCount > 1) {
            game.currentPlayer = NextSeat(game.currentPlayer);
            game.undoRecord = game.players[game.currentPlayer];
        }
        ++game.turnCount;
    }
    game.rolling = true;
    --game.rollsLeft;
}

void AdvanceTumbleFrame() { game.tumbleFrame = game.tumbleFrame >= kTumbleFrames ? 1 : game.tumbleFrame + 1; }

bool RollAnimated() {
    if (game.options[ShowAnimation] != 1) return false;
    return !(game.cpuTurn && ChosenPace(game) == PaceInstant);
}

void MoveTumblingDice() {
    if (game.rolling && RollAnimated()) game.rollX += kRollStep;
}

void FinishRollFrame() {
    if (!game.rolling) return;
    const bool animated = RollAnimated();
    if (animated) AdvanceTumbleFrame();
    if (game.rollX > kRollEndX || !animated) EndRoll();
}

void ToggleHold(int die) {
    game.held[die] = !game.held[die];
    Play(HoldSound);
}

void ApplyScoring(const ChosenCell& cell, Scorer by) {
    const int32_t value = game.potential[cell.category];
    game.players[game.currentPlayer].score[cell.category][cell.column] = value;
    LogScoring(cell.category, cell.column);
    int sound = value > 0 ? ScoreSound : ScratchSound;
    game.rollsLeft = kRollsPerTurn;
    if (by == Scorer::Person) {
        EvaluateScoreCard(cell.column);  // a person's scoring may earn the later-Quintaro bonus
    } else {
        // A computer's cell is marked on the board and its turn ends; its
        // scoring never earns the bonus.
        SetHighlightCell(cell.category + 1, cell.column);
        game.cpuRollsLeft = 0;
        game.cpuTurn = false;
        ReleaseAllDice();
        // Deliberate: the ladder plays the score sound for every cell its rules
        // pick, a zero too, and the scratch only for its last resort.
        if (by == Scorer::Ladder) sound = cell.lastResort ? ScratchSound : ScoreSound;
    }
    Play(sound);
}

void ScoreCell(int category, int column) { ApplyScoring({category, column, false}, Scorer::Person); }

void SetHighlightCell(int category, int column) {
    game.highlightCategory = category;
    game.highlightColumn = column;
}

void ArmComputerTurn() {
    if (game.cpuRollsLeft != 0) return;
    if (game.players[NextToRoll()].isComputer != 1) return;
    game.cpuPhase = 0;
    game.cpuRollsLeft = kRollsPerTurn;
    game.cpuHoldsChosen = 0;
    game.cpuScored = false;
    game.cpuTurn = true;
    game.cpuDelay = Wait(game.turnCount < 1 ? kFirstTurnDelay : kNextTurnDelay);
}

void ChooseCpuCategory(bool finalChoice) {
    const ChosenCell cell = DecideCpuCategory(finalChoice);
    if (cell.category >= 0) ApplyScoring(cell, Scorer::Ladder);
    if (game.cpuRollsLeft == 0) game.cpuScored = true;
}

void ChooseCpuHolds() {
    DecideCpuHolds(game.held);
    Play(HoldSound);
}

void ChooseStrongCategory(bool finalChoice) {
    const ChosenCell cell = DecideStrongCategory(finalChoice);
    if (cell.category >= 0) ApplyScoring(cell, Scorer::Strong);
    if (game.cpuRollsLeft == 0) game.cpuScored = true;
}

void ChooseStrongHolds() {
    DecideStrongHolds(game.held);
    Play(HoldSound);
}

void ChooseComputerCategory(bool finalChoice) {
    if (game.options[StrongPlayers] == 1)
        ChooseStrongCategory(finalChoice);
    else
        ChooseCpuCategory(finalChoice);
}

void ChooseComputerHolds() {
    if (game.options[StrongPlayers] == 1)
        ChooseStrongHolds();
    else
        ChooseCpuHolds();
}

namespace {

void StepComputerTurnOnce() {
    // Deliberate: the counter keeps falling while no computer turn runs; only
    // "1 or more" matters, and arming sets it afresh.
    if (game.cpuDelay >= 1 || !game.cpuTurn || game.boxShown) {
        Sleep(1);
        --game.cpuDelay;
        return;
    }
    if (!game.rolling && game.cpuRollsLeft == 0 && !game.cpuScored) {
        EvaluateScoreCard(-1);
        CountFaces();
        ChooseComputerCategory(true);
    }
    if (!game.rolling && game.cpuRollsLeft > 0) {
        if (game.cpuPhase == 0) {
            game.cpuPhase = 1;
            --game.cpuRollsLeft;
            RollDice();
        } else {
            EvaluateScoreCard(-1);
            CountFaces();
            ChooseComputerCategory(false);
            ReleaseAllDice();
            if (game.cpuRollsLeft > 0) ChooseComputerHolds();
            game.cpuPhase = 0;
        }
        game.cpuDelay = Wait(game.cpuRollsLeft == 0 ? kNoRollsLeftDelay : kRollsLeftDelay);
    }
}

}  // namespace

void StepComputerTurn() {
    if (ChosenPace(game) != PaceInstant || !game.cpuTurn) return StepComputerTurnOnce();
    // The whole turn in this frame: each roll ends at once, and no wait comes
    // between the steps. The card shows the cell it chose, as at any pace.
    for (int step = 0; step < kMostComputerSteps && game.cpuTurn && !game.boxShown; ++step) {
        FinishRollFrame();
        StepComputerTurnOnce();
    }
    FinishRollFrame();
}

void UndoLastScore() {
    // A computer turn armed for the next player is dropped; the next scoring arms it again.
    game.cpuRollsLeft = 0;
    game.cpuDelay = 0;
    game.cpuTurn = false;
    game.lastBonusTurn = -1;
    game.bonusArmed = true;
    LogUndoneScoring();
    game.rollsLeft = game.undoRollsLeft;
    game.players[game.currentPlayer] = game.undoRecord;
}

bool EndGameWhenCardsFull() {
    if (game.playerCount < 1 || !CardFull(game.players[game.playerCount - 1])) return false;
    game.gameOver = true;
    game.cpuTurn = false;
    game.cpuRollsLeft = 0;
    return true;
}
