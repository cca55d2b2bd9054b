#include "assets/embedded.h"

// String 1 is the window title and the name of the game; string 4 the version
// the title picture shows, from the project's version at build time.
const EmbeddedString embeddedStrings[] = {
    {1, u"Bolvane"},
    {4, u"VERSION " BOLVANE_VERSION},
};
const size_t embeddedStringCount = sizeof embeddedStrings / sizeof embeddedStrings[0];
