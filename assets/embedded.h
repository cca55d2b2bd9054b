// The resources compiled into the program: bitmaps and waves by numeric id
// (made from the files of this folder at build time) and the string table.
#pragma once
#include <cstddef>

struct EmbeddedResource {
    int id;
    const unsigned char* data;
    size_t size;
};

struct EmbeddedString {
    int id;
    const char16_t* text;
};

extern const EmbeddedResource embeddedResources[];
extern const size_t embeddedResourceCount;
extern const EmbeddedString embeddedStrings[];
extern const size_t embeddedStringCount;
