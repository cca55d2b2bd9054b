// GameState: the one static record that holds everything the program knows.
// The rules, the stylus and the frame's update pass write its fields directly;
// the drawing only reads them (shell/screens.h).
#pragma once
#include <cstdint>

#include "platform/window.h"

struct Surface;

constexpr int kCategories = 13;
constexpr int kColumns = 3;
constexpr int kDice = 5;
constexpr int kSeats = 8;
constexpr int kNameLength = 14;  // 13 characters and the terminating zero
constexpr int kHighScores = 10;
constexpr int kEmptyCell = -1;
constexpr int kRollsPerTurn = 3;

enum Category {
    Aces, Twos, Threes, Fours, Fives, Sixes,
    ThreeOfAKind, FourOfAKind, FullHouse, SmallStraight, LargeStraight, Quintaro, Chance
};

enum Option { PlaySound, ShowAnimation, ShowTurns, HoldOn, StrongPlayers, SpeakGame, ComputerPace };
constexpr int kOptions = 7;
// The computer players' pace, the one option of three values rather than on and off.
enum Pace : uint8_t { PaceAsNow, PaceFast, PaceInstant };
constexpr int kPaces = 3;
// Sound, animation and the turn counter on; HoldOn, the strong engine and speech off; the pace as it always was.
constexpr uint8_t kOptionDefaults[kOptions] = {1, 1, 1, 0, 0, 0, PaceAsNow};

// The full screen that is up, Board when none is. Rules and High Scores stand
// over a board that keeps running under them; the others cover it and stop it.
// The menu and the box are overlays with flags of their own.
enum class Screen : uint8_t { Board, Title, About, Players, Options, ScoreBoard, Rules, HighScores, Statistics, Review };

enum BoxKind {
    BoxUndo = 2,
    BoxPlayAgain = 3,
    BoxQuit = 7,
    BoxClearHighScores = 8,
    BoxCantUndo = 9,
    BoxSaved = 10,
    BoxNotSaved = 11,
    BoxGameNotSaved = 12,
    BoxClearStatisticsOf = 13,
    BoxClearAllStatistics = 14,
};

struct PlayerRecord {
    char16_t name[kNameLength];
    int32_t score[kCategories][kColumns];  // -1 = empty cell
    int32_t upperBonus[kColumns];          // 35 or 0 per column
    uint8_t isComputer;
};

// A cell to write (category Aces = 0), as a person or a computer engine chose
// it; category -1 when none was chosen. lastResort: the ladder's fallback
// cell, which it scores with the scratch sound.
struct ChosenCell {
    int category = -1;
    int column = -1;
    bool lastResort = false;
};

// The places of a game just ended, best first: equal totals share a place and
// keep their seat order.
struct GameResult {
    int32_t count = 0;  // the seats ranked
    int32_t seat[kSeats] = {};
    int32_t place[kSeats] = {};  // 1 = first
    int32_t total[kSeats] = {};
    bool highScore[kSeats] = {};  // the seat's total entered the high-score table and stayed in it
};

// One turn as it was played: the dice after each roll, the dice kept before
// the next roll, the cell scored.
struct TurnEntry {
    uint8_t seat = 0;
    uint8_t rolls = 0;                                 // 1..3
    uint8_t dice[kRollsPerTurn][kDice] = {};           // faces 1..6 after each roll
    uint8_t kept[kRollsPerTurn - 1] = {};              // bit i: die i held before rolls 2 and 3
    int8_t category = -1;                              // Aces = 0
    int8_t column = -1;
    // The bonus latch was open at this scoring though no turn before opened
    // it: a scoring taken back did (undo leaves the latch open).
    bool latchOpen = false;
};

// The most turns a game can have: every cell of every seat.
constexpr int kMaxTurns = kSeats * kCategories * kColumns;

struct HighScoreEntry {
    char16_t name[kNameLength];
    int32_t score;
};

struct GameState {
    // Window and display.
    InstanceHandle instanceHandle = nullptr;
    WindowHandle mainWindow = nullptr;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;

    // Options, in stored order: PlaySound, ShowAnimation, ShowTurns, HoldOn,
    // then StrongPlayers (every computer player plays the strong engine),
    // SpeakGame (the game speaks through the desktop's speech service) and
    // ComputerPace (a Pace: the computer players' waits).
    uint8_t options[kOptions] = {kOptionDefaults[PlaySound],     kOptionDefaults[ShowAnimation],
                                 kOptionDefaults[ShowTurns],     kOptionDefaults[HoldOn],
                                 kOptionDefaults[StrongPlayers], kOptionDefaults[SpeakGame],
                                 kOptionDefaults[ComputerPace]};

    // The game.
    int32_t playerCount = 0;
    int32_t currentPlayer = 0;
    PlayerRecord players[kSeats] = {};
    PlayerRecord undoRecord = {};
    int32_t undoRollsLeft = 3;
    int32_t dice[kDice] = {};
    uint8_t held[kDice] = {};
    int32_t rollsLeft = 3;
    int32_t turnCount = 0;
    int32_t columnCount = kColumns;
    bool gameOver = true;
    bool rolling = false;
    int32_t rollX = -50;
    int32_t tumbleFrame = 1;
    int32_t overDieRightX = -50;
    int32_t overDieLeftX = 400;
    int32_t potential[kCategories] = {};
    int32_t faceCounts[6] = {};
    int32_t cpuWanted[kCategories] = {};
    int32_t lastBonusTurn = -1;
    bool bonusArmed = false;
    bool bonusLatch = false;
    bool jokerActive = false;
    int32_t bannerFrames = 0;
    bool bannerStarted = false;
    int32_t highlightCategory = -1;  // 1 = Aces .. 13 = Chance
    int32_t highlightColumn = -1;
    int32_t highlightBlink = 0;
    bool cpuTurn = false;
    int32_t cpuRollsLeft = 0;
    uint8_t cpuPhase = 0;
    int32_t cpuDelay = 0;
    bool cpuScored = false;
    int32_t cpuHoldsChosen = 0;
    bool highScoresEntered = false;
    // The result of the game just ended, over the board until a tap or a key
    // puts it away; not kept in the saved game (an ended game is not resumed).
    GameResult result = {};
    bool resultShown = false;
    bool rollPressed = false;
    bool scoreBoardPressed = false;
    // The card cell the desktop keyboard's arrows point at: drawn only after an
    // arrow key has moved it, hidden again by the next stylus press.
    int32_t cardCursorCategory = 0;  // Aces .. Chance
    int32_t cardCursorColumn = 0;
    bool cardCursorShown = false;

    // A person's hint (game/hint.h), shown until the next tap: the dice to
    // hold, or with hintCategory (Aces = 0) and hintColumn the cell to write.
    bool hintShown = false;
    uint8_t hintHolds[kDice] = {};
    int32_t hintCategory = -1;
    int32_t hintColumn = -1;

    // Screens and overlays.
    Screen screen = Screen::Title;  // the start-up picture first
    int32_t titleTicks = 0;
    bool menuOpen = false;
    int32_t menuHover = 0;
    bool boxShown = false;
    int32_t boxKind = 0;
    bool okPressed = false;
    bool yesPressed = false;
    bool noPressed = false;
    bool clearPressed = false;
    bool statsPressed = false;  // the High Scores panel's Stats
    bool allPressed = false;    // the Statistics screen's All and Games
    bool gamesPressed = false;
    int32_t rulesOffset = 0;
    int32_t rulesSpeed = 0;

    // Players screen.
    int32_t cursorRow = 0;
    int32_t cursorColumn = 0;
    int32_t cursorBlink = 0;
    int32_t slotNumber = 0;
    int32_t pressedKeyColumn = -1;
    int32_t pressedKeyRow = -1;
    // A game in progress waits under the screen (NewGame), to be taken back by
    // its Back button or dropped by its OK.
    bool gameUnderPlayers = false;
    bool backPressed = false;

    HighScoreEntry highScores[kHighScores] = {};

    // The turn log (game/turn_log.h): the turns scored, then the turn under
    // way at turnLog[turnLogCount] once its first roll has ended. A game
    // resumed from a save of a release that kept no log goes on without one.
    TurnEntry turnLog[kMaxTurns] = {};
    int32_t turnLogCount = 0;
    bool turnLogWhole = true;
};

extern GameState game;

// Whether a game is still being played (not ended, and with its players
// chosen), that is, one worth keeping and offering again at start-up.
bool InProgress(const GameState& state);
// The computer players' pace as chosen; a number no release writes reads as the usual pace.
inline Pace ChosenPace(const GameState& state) {
    return state.options[ComputerPace] < kPaces ? static_cast<Pace>(state.options[ComputerPace]) : PaceAsNow;
}

// Resets the game: with the same players, or with a fresh Players screen. A
// game in progress that the fresh Players screen opens over is kept whole
// until the screen's OK, so the player can change their mind.
void NewGame(bool samePlayers);
// The game kept under the Players screen, or null when there is none. It is
// the game in progress still: the one the store keeps.
const GameState* GameUnderPlayers();
// Back from the Players screen: the kept game exactly as it was, on the board.
void TakeBackGameUnderPlayers();
// OK on the Players screen: the new game replaces the kept one.
void DropGameUnderPlayers();
