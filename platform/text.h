// Zero-terminated UTF-16 text, the form of every name and label of the program.
#pragma once
#include <cstddef>

// Number of code units before the terminating zero.
size_t WideLength(const char16_t* text);
// Copies the text with its terminator; the destination holds at least `capacity` units.
void WideCopy(char16_t* destination, size_t capacity, const char16_t* source);
// Appends the text, cutting it to fit `capacity` units with the terminator.
void WideConcat(char16_t* destination, size_t capacity, const char16_t* source);
// Negative, zero or positive as a sorts before, equal to or after b.
int WideCompare(const char16_t* a, const char16_t* b);
// Room for any int in decimal: a sign, ten digits and the terminator.
constexpr size_t kIntegerLength = 12;
// Writes the value in decimal with its terminator (at most kIntegerLength units);
// returns the number of digits and sign written.
size_t WideInteger(char16_t* destination, int value);
// Formatted print into `capacity` units: "%d" takes an int, "%s" a const char16_t*,
// "%%" is a percent sign. The result is always terminated and cut to fit.
void WideFormat(char16_t* destination, size_t capacity, const char16_t* format, ...);
// UTF-8 of at most `units` code units of the text, for the world outside the
// game (the window's title, the speech service, the command line): written into
// `capacity` bytes with a terminator, cut before a character that does not fit;
// a lone surrogate becomes U+FFFD. Returns the bytes written. Three bytes a unit
// and one more always hold the whole text.
size_t WideToUtf8(char* destination, size_t capacity, const char16_t* text, size_t units);
