// Writes the single-column values the computer player's strong engine reads
// (cpu/column_values.h) as native floats, and a header with their checksum.
//
//   bolvane_make_column_table TABLE_FILE SUM_HEADER
#include <cstdio>
#include <vector>

#include "cpu/column_values.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bolvane_make_column_table TABLE_FILE SUM_HEADER\n");
        return 2;
    }
    const std::vector<double> solved = column_values::Solve();
    std::vector<float> table(solved.begin(), solved.end());
    uint32_t sum = 2166136261u;  // FNV-1a over the bytes
    for (const float& value : table) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof value; ++i) sum = (sum ^ bytes[i]) * 16777619u;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(table.data(), sizeof(float), table.size(), out) != table.size() || std::fclose(out)) {
        std::fprintf(stderr, "bolvane_make_column_table: cannot write %s\n", argv[1]);
        return 1;
    }
    std::FILE* header = std::fopen(argv[2], "w");
    if (!header || std::fprintf(header, "#define BOLVANE_COLUMN_TABLE_SUM 0x%08x\n", sum) < 0 || std::fclose(header)) {
        std::fprintf(stderr, "bolvane_make_column_table: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
