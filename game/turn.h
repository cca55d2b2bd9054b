// Turn flow: rolling, holding, scoring, passing the turn, the computer player's
// turn paced frame by frame, undo and the end of the game.
#pragma once
#include "game/game_state.h"

// The Roll action, for a person's Roll button and the computer player alike.
// Refused (silently) while all five dice are held, no roll is left or a roll runs.
void RollDice();

// The roll animation, in every frame of the board while a roll runs, in two
// halves around the drawing of the tumbling dice. The first moves them 10 pixels
// on (animation on); the second turns the tumbling art and ends the roll once
// the dice are past x 170, or at once with the animation off.
void MoveTumblingDice();
// Whether a roll tumbles across the board: with the animation on, and not for
// a computer player at the instant pace.
bool RollAnimated();
void FinishRollFrame();
// The next of the seven tumbling-die pictures (7 wraps to 1).
void AdvanceTumbleFrame();

// Inverts a die's hold flag, with the hold sound.
void ToggleHold(int die);

// Who chose a cell: a person (a tap, or the keyboard's cursor, which taps) or
// one of the computer's engines.
enum class Scorer { Person, Ladder, Strong };
// The one place a scoring happens, whoever chose the cell: writes the
// category's potential into the current player's empty cell and ends the turn
// (the dice stay until the next roll passes it). A person's scoring then
// evaluates the card for that column; a computer's marks the cell, ends the
// computer's turn and lets go of the dice. Then the score or scratch sound.
void ApplyScoring(const ChosenCell& cell, Scorer by);
// A person's scoring.
void ScoreCell(int category, int column);
// Marks the cell a computer player has just scored (category 1 = Aces .. 13 = Chance).
void SetHighlightCell(int category, int column);

// Lets go of every die.
void ReleaseAllDice();
// The seat whose roll starts the next turn: seat 0 before the game's first turn.
int NextToRoll();

// Every frame of the board between turns: arms the next player's turn when that
// player is a computer.
void ArmComputerTurn();
// The computer's choices, each engine's advice applied: the ladder's
// (cpu/cpu_player.h) and the strong engine's (cpu/strong_player.h). The
// category steps fill a cell and end the computer's turn when the engine picks
// one, and mark the turn scored once no roll is left; the hold steps set
// game.held and play the hold sound.
void ChooseCpuCategory(bool finalChoice);
void ChooseCpuHolds();
void ChooseStrongCategory(bool finalChoice);
void ChooseStrongHolds();
// The computer's choices, by the engine the StrongPlayers option picks: the
// strong engine (cpu/strong_player.h) when it is on, the ladder
// (cpu/cpu_player.h) when it is off. Both read the dice, potential and
// faceCounts that EvaluateScoreCard(-1) and CountFaces left.
void ChooseComputerCategory(bool finalChoice);
void ChooseComputerHolds();
// Every frame of the board: waits out the computer player's delay, then rolls,
// decides or makes the final choice.
void StepComputerTurn();

// Takes back the last scoring: the record and the rolls left of the last roll.
void UndoLastScore();
// Ends the game once the last seat's card is full; true when it is over.
// CheckGameEnd (store/high_score_table.h) enters it into the table.
bool EndGameWhenCardsFull();
