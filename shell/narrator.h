// The narrator: the game in words, for a player who cannot see the screen.
// It watches the game the way the saved game does, comparing what a player
// could notice before and after each message, so no screen or rule has to know
// it exists; what changed becomes a short phrase, its most important word first.
#pragma once
#include <cstdint>

#include "platform/window.h"

// Called by StartUp: forgets what an earlier run saw and asked for.
void ResetNarrator();
// Called after every message the window procedure handles: switches speech on
// or off with the option, then speaks what the message changed.
void Narrate();
// The narrator's own keys, looked at before a key becomes a tap: T reads the
// current player's totals on the board, F5 repeats the last phrase anywhere.
// True when the key was taken (only while speech is on).
bool NarratorKey(WPARAM key);
// The last phrase spoken, for a test or for F5.
const char* LastPhrase();
