// The headless program (harness/harness.h) for GoogleTest: a start that fails
// the test when the program cannot start, a fixture, and a place for files a
// person may want to look at.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <string>

#include "harness/harness.h"
#include "platform/headless.h"

// Starts the program afresh (see harness::StartProgram); fails the test when it cannot.
void StartProgram(const HeadlessOptions& options = HeadlessOptions());
using harness::StopProgram;

using harness::Drag;
using harness::FramePixel;
using harness::Press;
using harness::Release;
using harness::Tap;
using harness::Tick;

// How many pixels of the shown frame in the rectangle have this colour (0x00BBGGRR).
int CountFramePixels(uint32_t colour, int x, int y, int w, int h);

// Runs `play` in a forked child that ends without any shut-down, as a killed
// program or another copy that is gone would; true when it got through.
bool InAChildProcess(const std::function<void()>& play);

// Bytes this process has read from files so far (-1 where the kernel does not say).
long long BytesRead();

// Where a test may leave files for a person to look at (created on demand).
std::string TestOutputPath(const std::string& name);

// A table case's `what` as a test's name: what is not a letter or a digit becomes '_'.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// A fixture whose every test starts with a fresh program and stops it after.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { StartProgram(); }
    void TearDown() override { StopProgram(); }
};
