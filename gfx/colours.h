// The colours the program draws with, as 0x00BBGGRR values (red in the lowest
// byte); pack them with PackColour before drawing.
#pragma once
#include <cstdint>

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kNavy = 0x800000;
constexpr uint32_t kDarkGreen = 0x008000;
constexpr uint32_t kHintGold = 0x00C8FF;  // red 255, green 200: a hint's dice to hold
constexpr uint32_t kCardCursor = 0x800080;  // red 128, blue 128: the keyboard's cell cursor
constexpr uint32_t kRulesBlue = 0xFF0705;  // red 5, green 7, blue 255: the rules page
constexpr uint32_t kPanelEdge = 0xC4A49C;  // red 156, green 164, blue 196: the art's panel edges
constexpr uint32_t kKeyPink = 0xC639FF;    // red 255, green 57, blue 198: transparent in all the art
