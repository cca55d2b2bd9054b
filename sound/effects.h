// Sound effects: four short waves for a roll, a score, a scratch and a hold.
#pragma once

// Wave resources, under their ids.
constexpr int RollSound = 201;     // a roll is accepted
constexpr int ScoreSound = 202;    // a score is entered
constexpr int ScratchSound = 203;  // a zero is entered, or a computer player's fallback cell
constexpr int HoldSound = 204;     // a die held or let go, or a computer player's holds chosen

// Starts the effect when soundOn (the player's PlaySound option); a new effect cuts the old.
void PlayEffect(int resource, bool soundOn);
