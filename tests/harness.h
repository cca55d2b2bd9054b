// Runs the real program headless: the window, start-up and the frame tick,
// driven message by message through WindowProc, with the presented frame read back.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/headless.h"

// Throws away everything of a previous run and starts the program afresh:
// static state at its load values, the displays rebuilt from `options`, the
// main window created and started up.
void StartProgram(const HeadlessOptions& options = HeadlessOptions());
// Ends the run the way the program does after its message loop.
void StopProgram();

// One WM_TIMER through WindowProc, the clock moved on by a period first.
void Tick(int count = 1);
void Press(int x, int y);
void Drag(int x, int y);
void Release(int x, int y);
// Press and release at the same point.
void Tap(int x, int y);

// Pixel (x, y) of the last presented frame, 5-6-5.
uint16_t FramePixel(int x, int y);
// Where a test may leave files for a person to look at (created on demand).
std::string TestOutputPath(const std::string& name);

// A fixture whose every test starts with a fresh program and stops it after.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { StartProgram(); }
    void TearDown() override { StopProgram(); }
};
