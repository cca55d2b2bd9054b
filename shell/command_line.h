// The command line, answered before anything opens a window, takes the
// single-copy lock or reads the settings: --help and --version must work on a
// machine with no display and must leave no trace in the user's folders.
#pragma once
#include <cstdint>
#include <optional>

constexpr int kGoOnPlaying = -1;
constexpr int kExitUsage = 2;

// What the command line asks of the game itself.
struct GameChoices {
    std::optional<uint64_t> seed;  // --seed N: every roll of the run follows from N
    bool speech = false;           // --speech: the game speaks from the start
};

// Called by main first. Prints what was asked for (help and version on standard
// output, a usage error on standard error) and returns the exit status, or
// kGoOnPlaying when the command line asks for the game itself, with `choices`
// filled in.
int AnswerCommandLine(int argc, const char* const* argv, GameChoices* choices);
