// The Review screen: for each person of a finished game, the expected points
// their decisions lost against the strong engine, and the three costliest
// decisions with their dice, what the person did and what the engine would
// have done. Pages between the persons of a game and between the games of a
// player name, newest first.
#pragma once
#include <cstdint>
#include <span>

#include "cpu/review.h"
#include "game/game_state.h"
#include "game/history.h"
#include "screens/button.h"
#include "screens/hit.h"

// The arrows of the game line and of the person line, and OK.
constexpr HitRect kReviewGamePrevious{4, 24, 31, 47};
constexpr HitRect kReviewGameNext{215, 235, 31, 47};
constexpr HitRect kReviewPersonPrevious{4, 24, 50, 66};
constexpr HitRect kReviewPersonNext{215, 235, 50, 66};
constexpr HitRect kReviewOk = kCornerOk;

// From the Statistics screen: the name's recorded games, the newest shown first.
void OpenReviewOf(const char16_t* name);
// From the end of a game: the game recorded last. False (and nothing opens)
// when the history holds none.
bool OpenReviewOfLastGame();
// The screen up with this game and its review; OK goes back to the screen
// that was up.
void ShowReview(const GameRecord& record, const GameReview& review);
// The games to page through, newest first, the first of them shown: each is
// read from the history as it is shown.
void ShowReviewOfGames(std::span<const int64_t> ids);

// Which game (0 = the newest) and which person are shown, of how many.
int ShownGameIndex();
int ReviewGameCount();
int ShownPersonIndex();
// The game shown and its review; null when it could not be read or reviewed.
const GameRecord* ShownGameRecord();
const GameReview* ShownGameReview();

// The OK look; true when the press hit a control.
bool ReviewPress(int x, int y);
// Takes every release while the screen is up.
void ReviewRelease(int x, int y);
void DrawReview(const GameState& g);
