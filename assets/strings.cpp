#include "assets/embedded.h"

// String 1 is the window title and the name of the game.
const EmbeddedString embeddedStrings[] = {
    {1, u"Bolvane"},
};
const size_t embeddedStringCount = sizeof embeddedStrings / sizeof embeddedStrings[0];
