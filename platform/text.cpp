// Zero-terminated UTF-16 text.
#include <cstdarg>
#include <cstdint>

#include "platform/text.h"

size_t WideLength(const char16_t* text) {
    size_t n = 0;
    while (text[n]) ++n;
    return n;
}

void WideCopy(char16_t* destination, size_t capacity, const char16_t* source) {
    if (capacity == 0) return;
    size_t i = 0;
    for (; i + 1 < capacity && source[i]; ++i) destination[i] = source[i];
    destination[i] = 0;
}

void WideConcat(char16_t* destination, size_t capacity, const char16_t* source) {
    const size_t length = WideLength(destination);
    if (length < capacity) WideCopy(destination + length, capacity - length, source);
}

int WideCompare(const char16_t* a, const char16_t* b) {
    while (*a && *a == *b) ++a, ++b;
    return static_cast<int>(*a) - static_cast<int>(*b);
}

// Digits by hand: the card's numbers are formatted every frame, and snprintf
// cost several times the drawing of them.
size_t WideInteger(char16_t* destination, int value) {
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    char16_t reversed[10];
    size_t n = 0;
    do {
        reversed[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    size_t out = 0;
    if (value < 0) destination[out++] = u'-';
    while (n > 0) destination[out++] = reversed[--n];
    destination[out] = 0;
    return out;
}

void WideFormat(char16_t* destination, size_t capacity, const char16_t* format, ...) {
    if (capacity == 0) return;
    va_list arguments;
    va_start(arguments, format);
    size_t out = 0;
    auto put = [&](char16_t c) {
        if (out + 1 < capacity) destination[out++] = c;
    };
    for (const char16_t* f = format; *f; ++f) {
        if (*f != u'%' || !f[1]) {
            put(*f);
            continue;
        }
        ++f;
        if (*f == u'd') {
            char16_t digits[kIntegerLength];
            WideInteger(digits, va_arg(arguments, int));
            for (const char16_t* d = digits; *d; ++d) put(*d);
        } else if (*f == u's') {
            for (const char16_t* s = va_arg(arguments, const char16_t*); s && *s; ++s) put(*s);
        } else {
            put(*f);
        }
    }
    destination[out] = 0;
    va_end(arguments);
}
