// The desktop keyboard as a second stylus: each key stands for a tap on a
// control of the screen that is up, pressed when the key goes down and
// released when it comes up, through the stylus's own routing. So a key shows
// the same pressed looks, plays the same sounds and obeys the same rules as a
// tap, and a held key acts once.
#pragma once
#include "platform/window.h"

// A fresh window: no key is down.
void ResetKeyboard();
// WM_KEYDOWN and WM_KEYUP: a key code and its flags (platform/window.h).
void KeyDown(WPARAM key, LPARAM flags);
void KeyUp(WPARAM key);
// WM_CHAR: the character the last key typed, which types on the Players screen.
void KeyCharacter(char16_t character);
// The stylus around its press and its release. A stylus press first releases
// an outstanding key tap and hides the card cursor; keys wait while the
// stylus is down. So every press, of either kind, gets exactly one release.
void StylusGoesDown();
void StylusGoesUp();

// Each screen's keys, the key column of the table of screens (shell/screens.h):
// a key with its flags, routed as the tap on the control it names.
void TitleKey(WPARAM key, LPARAM flags);
void AboutKey(WPARAM key, LPARAM flags);
void BoardKey(WPARAM key, LPARAM flags);
void PlayersKey(WPARAM key, LPARAM flags);
void OptionsKey(WPARAM key, LPARAM flags);
void ScoreBoardKey(WPARAM key, LPARAM flags);
void RulesKey(WPARAM key, LPARAM flags);
void HighScoresKey(WPARAM key, LPARAM flags);
void StatisticsKey(WPARAM key, LPARAM flags);
void ReviewKey(WPARAM key, LPARAM flags);
