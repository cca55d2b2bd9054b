/*
 * One asset table, writable through LoadedAssets and read-only through assets.
 */
#include "game/assets.h"

namespace {
Assets table;
}  // namespace

const Assets& assets = table;

Assets& LoadedAssets() { return table; }
