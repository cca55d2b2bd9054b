// Text from the glyph strip: each character a silhouette of its 17 x 13 cell in
// one colour, so one font serves every colour. Only "0" to "Z" have glyphs;
// every other character is a gap of one advance.
#pragma once
#include <cstdint>

// (x, y) is the top-left of the first character's cell; colour is packed.
void DrawText(const char16_t* text, int x, int y, uint16_t colour);        // advance 9
void DrawTextWide(const char16_t* text, int x, int y, uint16_t colour);    // advance 12
void DrawTextNarrow(const char16_t* text, int x, int y, uint16_t colour);  // advance 8
// The value in decimal, drawn as DrawText draws its digits.
void DrawInteger(int32_t value, int x, int y, uint16_t colour);

// Whether the glyph strip draws every character of the name ("0" to "Z" and
// the space); the first `length` characters at most.
bool NameDrawable(const char16_t* name, int length);
// Removes leading and trailing spaces (only U+0020) in place; at most 999 characters.
void TrimSpaces(char16_t* text);
// Copies exactly n characters, zeros included, and terminates the copy at n.
void CopyPrefix(const char16_t* source, int n, char16_t* destination);
