// Golden frames: a presented frame compared with a reference PNG kept in
// tests/golden/. A mismatch writes the actual frame and a difference picture to
// the test output folder for a person to look at. References are remade only on
// purpose:  BOLVANE_UPDATE_GOLDEN=1 build/default/tests/bolvane_tests --gtest_filter='Golden*'
#pragma once
#include <gtest/gtest.h>

#include <string>

// Compares the last presented frame with tests/golden/<name>.png.
::testing::AssertionResult MatchesGolden(const std::string& name);
