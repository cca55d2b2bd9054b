// The history as text for the command line: --stats prints the statistics
// table, --history writes every recorded game as CSV. Both only read.
#pragma once
#include <cstdio>

// Prints the statistics table as aligned text; the exit status.
int PrintStatistics(std::FILE* out);
// Writes every recorded game, one row per seat, after a header line, to the
// file at `path` ("-": standard output); the exit status.
int WriteHistoryCsv(const char* path);
