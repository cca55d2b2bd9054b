/*
 * Sorts a command line into one of two outcomes: an exit status for a run that ends at once, or
 * kGoOnPlaying with the caller's GameChoices filled in. Options that print and stop are matched
 * only in the first argument and must have the line to themselves; whatever remains goes through a
 * loop that gathers the speech and seed choices. Mistakes found on either path end in the same
 * helper, which writes to standard error and supplies the status to return. Since kGoOnPlaying is
 * negative, it cannot be confused with the statuses 0, 1 and 2 returned here.
 */
#include "shell/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/history_text.h"

namespace {

// Keys and options are listed here and in dist/bolvane.6; keep the two alike.
constexpr char kUsage[] =
    "Usage: bolvane [OPTION]\n"
    "The triple five-dice scoring game for one to eight players.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "      --seed N   throw every die of this run from the number N (0 to\n"
    "                 18446744073709551615), to replay a game in a bug report;\n"
    "                 without it the dice are seeded from the system's entropy\n"
    "      --speech   speak the game through Speech Dispatcher from the start\n"
    "                 (the Options line \"Speak the game\" does the same)\n"
    "      --stats    print every player's statistics from the recorded games\n"
    "                 and exit (no window opens)\n"
    "      --history FILE\n"
    "                 write every recorded game to FILE as CSV, one row per\n"
    "                 seat after a header line (- for standard output), and exit\n"
    "\n"
    "Keys (each one taps the control it names on the screen that is up):\n"
    "  any key        ends the title picture\n"
    "  1-5, Space, R  keep a die, roll\n"
    "  arrows, Enter  move the card's cell cursor, score its cell\n"
    "  H              a hint: which dice to keep, or which cell to fill\n"
    "  S, F1          Score Board, Rules\n"
    "  Esc, F10       open or close the menu\n"
    "  Ctrl+Z         undo the last scoring\n"
    "  Menu:          Up/Down move along the rows and Enter takes one; a row's\n"
    "                 first letter (N U O S R A Q) takes it at once; F1 Rules\n"
    "  High Scores:   S opens the Statistics; Delete clears the table\n"
    "  Statistics:    arrows or Page Up/Down change the name; G reviews its\n"
    "                 games; Delete or C clears its figures, A clears all\n"
    "  Review:        Left/Right the previous or next person, Up/Down or Page\n"
    "                 Up/Down a newer or older game\n"
    "  Rules:         Up/Down or Page Up/Down scroll the text while held\n"
    "  Y/Enter, N/Esc answer a box; Enter and Esc also close a screen\n"
    "  Enter/Space/Esc put away the result of a game just ended; R reviews it\n"
    "  Players:       type the names; Backspace deletes the letter before the\n"
    "                 cursor; Tab, Shift+Tab, Up/Down or Enter change the row;\n"
    "                 Left/Right move in the name; Insert (the cursor's row) or\n"
    "                 Ctrl+1 to Ctrl+8 (rows 1 to 8) mark or unmark a computer\n"
    "                 player; Page Up/Down pick the slot; Ctrl+L and Ctrl+S load\n"
    "                 and save it; F2 or Ctrl+Enter is OK; Esc goes back to the\n"
    "                 game in progress (opened by New over one)\n"
    "  Options:       1-6 tick sound, animation, turns, hold on, strong computer\n"
    "                 players, speech; 7 the next computer pace (as now, fast,\n"
    "                 instant); Enter or Esc is OK\n"
    "  F11            full screen on or off\n"
    "  T, F5          with speech on: the player's totals; say that again\n"
    "\n"
    "Options, high scores, player lists and the game in progress are kept in\n"
    "$XDG_CONFIG_HOME/bolvane/settings.db (by default ~/.config/bolvane/settings.db).\n"
    "How to play: man 6 bolvane, or Rules in the game's menu.\n";

bool Is(const char* argument, const char* name) { return std::strcmp(argument, name) == 0; }

// Returns the status as well as printing, so a caller can report and leave in one statement. A
// mistyped --sed gives "bolvane: unknown option '--sed'", followed by the whole usage text.
int UsageError(const char* what, const char* argument) {
    std::fprintf(stderr, "bolvane: %s '%s'\n%s", what, argument, kUsage);
    return kExitUsage;
}

// A seed is a whole number that fits in 64 bits, written in decimal: nothing
// before or after it, no sign.
bool ParseSeed(const char* text, uint64_t* seed) {
    // strtoull would skip leading spaces and accept a sign, turning "-1" into
    // 18446744073709551615, so the first character must be a digit. This also refuses an empty
    // string.
    if (*text < '0' || *text > '9') return false;
    char* end = nullptr;
    // strtoull sets errno on overflow but never clears it; an error left by an earlier call would
    // make a good seed look too large.
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 10);
    // 18446744073709551616 fails through errno, and "12x" because parsing stops at the x. In both
    // cases *seed keeps its old value.
    if (errno != 0 || *end != 0) return false;
    *seed = value;
    return true;
}

}  // namespace

int AnswerCommandLine(int argc, const char* const* argv, GameChoices* choices) {
    // --help or --version alone, or the game's own options. Anything else is a
    // mistake the player should hear about, not have ignored.
    if (argc >= 2 && (Is(argv[1], "-h") || Is(argv[1], "--help") || Is(argv[1], "--version"))) {
        // Names the first surplus argument: "--help --speech" complains about --speech and prints
        // no help to standard output.
        if (argc > 2) return UsageError("unexpected argument", argv[2]);
        if (Is(argv[1], "--version")) {
            std::fputs("bolvane " BOLVANE_VERSION "\n", stdout);
        } else {
            std::fputs(kUsage, stdout);
        }
        // Output may sit in the buffer until now, so a full disk can first show here; the status
        // then becomes 1.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // No window and no single-copy lock. The settings file is opened as the game
    // opens it (a damaged one is set aside, an older layout upgraded), and
    // --stats makes the kept sums again when they disagree with the recorded rows.
    if (argc >= 2 && Is(argv[1], "--stats")) {
        if (argc > 2) return UsageError("unexpected argument", argv[2]);
        return PrintStatistics(stdout);
    }
    if (argc >= 2 && Is(argv[1], "--history")) {
        // The word after --history is taken as the file name whatever it looks like, even with a
        // leading dash, which is how "-" gets through.
        if (argc < 3) return UsageError("a file name must follow", argv[1]);
        if (argc > 3) return UsageError("unexpected argument", argv[3]);
        return WriteHistoryCsv(argv[2]);
    }
    // Choices are stored as they are met, so a later mistake can leave some already set; they
    // count only when kGoOnPlaying is returned.
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        const char* value = nullptr;
        if (Is(argument, "--speech")) {
            choices->speech = true;
            continue;
        }
        if (Is(argument, "--seed")) {
            if (i + 1 >= argc) return UsageError("a number must follow", argument);
            // Steps past the number so that the loop does not read it as an argument of its own.
            // With "--seed --speech", the second word is taken as the value and refused as a seed.
            value = argv[++i];
        } else if (std::strncmp(argument, "--seed=", 7) == 0) {
            // 7 is the length of "--seed=". With nothing after the sign the value is an empty
            // string, which ParseSeed refuses.
            value = argument + 7;
        } else if (Is(argument, "-h") || Is(argument, "--help") || Is(argument, "--version") ||
                   Is(argument, "--stats") || Is(argument, "--history")) {
            return UsageError("unexpected argument", argument);  // these stand alone
        } else {
            return UsageError(argument[0] == '-' ? "unknown option" : "unexpected argument", argument);
        }
        uint64_t seed = 0;
        // The optional records whether a seed was given, not its value, so "--seed 0 --seed 5" is
        // refused too. A second seed is reported as a repeat before its text is parsed.
        if (choices->seed || !ParseSeed(value, &seed)) {
            return UsageError(choices->seed ? "the seed is given twice" : "not a seed", value);
        }
        choices->seed = seed;
    }
    return kGoOnPlaying;
}
