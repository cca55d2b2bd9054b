// The history as text for the command line: --stats prints the statistics
// table, --history writes every recorded game as CSV. Neither opens a window;
// --stats may make the kept sums of the statistics again (platform/history_store.h).
#pragma once
#include <cstdio>

// Prints the statistics table as aligned text; the exit status.
int PrintStatistics(std::FILE* out);
// Writes every recorded game, one row per seat, after a header line, to the
// file at `path` ("-": standard output); the exit status.
int WriteHistoryCsv(const char* path);
