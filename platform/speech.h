// Speech through the desktop's speech service, the one screen readers use.
// Nothing of the service is loaded or called until SpeechStart; no call here
// waits on it: phrases go to a queue that a thread of its own hands on.
#pragma once

enum class Utterance {
    Interrupting,  // cut off by the next phrase: the focus moved, a die was kept
    Whole,         // heard to its end: the end of a game, a banner
};

// Called when speaking is switched on: loads the client library and connects
// in the background. When there is no service, says so once on stderr and stays
// silent until the next start.
void SpeechStart();
// Called when speaking is switched off: drops what is queued and lets the
// connection go. Safe to call when never started.
void SpeechStop();
// Queues a phrase, UTF-8 plain text (never markup), and returns at once.
// Nothing happens while speech is off.
void Speak(const char* text, Utterance kind);
// Whether the desktop's own screen reader is switched on, read from the GNOME
// setting where the desktop has one (false elsewhere, and headless).
bool DesktopScreenReaderOn();
