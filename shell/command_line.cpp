#include "shell/command_line.h"

#include <cstdio>
#include <cstring>

namespace {

// Keys and options are listed here and in dist/bolvane.6; keep the two alike.
constexpr char kUsage[] =
    "Usage: bolvane [OPTION]\n"
    "The triple five-dice scoring game for one to eight players.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Keys (each one taps the control it names on the screen that is up):\n"
    "  1-5, Space, R  keep a die, roll\n"
    "  arrows, Enter  move the card's cell cursor, score its cell\n"
    "  S, Esc, F1     Score Board, menu, Rules\n"
    "  Ctrl+Z         undo the last scoring\n"
    "  Y/Enter, N/Esc answer a box; Enter and Esc also close a screen\n"
    "  Players:       type the names; Tab or Up/Down change the row; Insert\n"
    "                 marks a computer player; Page Up/Down pick the slot;\n"
    "                 Ctrl+L and Ctrl+S load and save it; F2 is OK\n"
    "  F11            full screen on or off\n"
    "\n"
    "Options, high scores and player lists are kept in\n"
    "$XDG_CONFIG_HOME/bolvane/settings.db (by default ~/.config/bolvane/settings.db).\n"
    "How to play: man 6 bolvane, or Rules in the game's menu.\n";

bool Is(const char* argument, const char* name) { return std::strcmp(argument, name) == 0; }

int UsageError(const char* what, const char* argument) {
    std::fprintf(stderr, "bolvane: %s '%s'\n%s", what, argument, kUsage);
    return kExitUsage;
}

}  // namespace

int AnswerCommandLine(int argc, const char* const* argv) {
    // One option at most. Anything else is a mistake the player should hear
    // about, not have ignored.
    if (argc < 2) return kGoOnPlaying;
    const char* first = argv[1];
    const bool help = Is(first, "-h") || Is(first, "--help");
    const bool version = Is(first, "--version");
    if (!help && !version) return UsageError(first[0] == '-' ? "unknown option" : "unexpected argument", first);
    if (argc > 2) return UsageError("unexpected argument", argv[2]);
    if (help) {
        std::fputs(kUsage, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    std::fputs("bolvane " BOLVANE_VERSION "\n", stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
