// The single-column values worked out at build time, linked in as they were
// written. The included header carries a checksum of the figures, so a compiler
// cache that only looks at this file's text still sees when they change.
#include <algorithm>

#include "column_table_sum.h"
#include "cpu/column_values.h"
#include "game/scoring.h"

#define BOLVANE_STRINGIFY(x) #x
#define BOLVANE_QUOTED(x) BOLVANE_STRINGIFY(x)

asm(".section .rodata\n"
    ".balign 16\n"
    ".global bolvane_column_table\n"
    ".global bolvane_column_table_end\n"
    "bolvane_column_table:\n"
    ".incbin \"" BOLVANE_COLUMN_TABLE_FILE "\"\n"
    "bolvane_column_table_end:\n"
    ".previous\n"
    "# table checksum " BOLVANE_QUOTED(BOLVANE_COLUMN_TABLE_SUM) "\n");

namespace column_values {

double Value(int filled, int upperSum) {
    return bolvane_column_table[static_cast<size_t>(filled) * kUpperSums + std::min(upperSum, kUpperBonusTarget)];
}

size_t TableBytes() { return static_cast<size_t>(bolvane_column_table_end - bolvane_column_table) * sizeof(float); }

}  // namespace column_values
