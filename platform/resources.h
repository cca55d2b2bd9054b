// The program's own resources: bitmaps, sounds and strings compiled into the
// binary under their numeric ids, and the decoding of palette bitmaps.
#pragma once
#include <cstddef>
#include <cstdint>

using BitmapHandle = struct PlatformBitmap*;
using SectionHandle = struct PlatformSection*;

// Raw bytes of resource `id` (a BMP or WAV file); null when the program has none.
const unsigned char* FindResource(int id, size_t* size);
// Loads string `id` into `buffer` of `capacity` units; returns its length, 0 when absent.
int LoadString(int id, char16_t* buffer, int capacity);
// Decodes bitmap resource `id` (1, 4, 8 or 24 bits); null when absent or unreadable.
BitmapHandle LoadBitmap(int id);
// Decodes a BMP file held in memory (for tools and tests); null when unreadable.
BitmapHandle LoadBitmapFromMemory(const void* data, size_t size);
// Width and height of a bitmap.
bool GetBitmapSize(BitmapHandle bitmap, int* width, int* height);
void DeleteBitmap(BitmapHandle bitmap);
// A 24-bit bottom-up section of `rowWidth` x `height` pixels (rows of rowWidth * 3
// bytes, blue, green, red), cleared to black; its pixel address goes to *bits.
// Null (and *bits null) on failure.
SectionHandle CreateSection(int rowWidth, int height, uint8_t** bits);
// Copies the top-left width x height rectangle of the bitmap into the section.
bool CopyBitmapToSection(BitmapHandle bitmap, SectionHandle section, int width, int height);
void DeleteSection(SectionHandle section);
