// Turn flow: rolling, holding, scoring, passing the turn, the computer player's
// turn paced frame by frame, undo and the end of the game.
#pragma once

constexpr int kRollsPerTurn = 3;

// The Roll action, for a person's Roll button and the computer player alike.
// Refused (silently) while all five dice are held, no roll is left or a roll runs.
void RollDice();

// The roll animation, in every frame of the board while a roll runs, in two
// halves around the drawing of the tumbling dice. The first moves them 10 pixels
// on (animation on); the second turns the tumbling art and ends the roll once
// the dice are past x 170, or at once with the animation off.
void MoveTumblingDice();
void FinishRollFrame();
// The next of the seven tumbling-die pictures (7 wraps to 1).
void AdvanceTumbleFrame();

// Inverts a die's hold flag, with the hold sound.
void ToggleHold(int die);
// Writes the category's potential into the current player's empty cell, ends
// the turn, evaluates the card for that column and plays the score or scratch sound.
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
// Every tick: ends the game once the last seat's card is full, and enters the
// finished game into the high-score table once.
void CheckGameEnd();
