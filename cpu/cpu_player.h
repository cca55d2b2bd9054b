// The computer player: a fixed ladder of rules with a few one-in-five draws
// that decides which dice to keep and which cell to fill. It reads the dice,
// potential and faceCounts as the last EvaluateScoreCard and CountFaces left them.
#pragma once

// Fills a cell of the current player's card and ends the computer's turn. With
// finalChoice false only for an outstanding roll (five of a kind, a full house,
// a large straight); with true always, when any cell is empty.
void ChooseCpuCategory(bool finalChoice);
// Sets the holds for the next roll, recomputing or committing to the wanted
// categories (cpuWanted), and plays the hold sound.
void ChooseCpuHolds();
// Clears every wanted category.
void ClearCpuWanted();
