// Zero-terminated UTF-16 text.
#include <cstdarg>
#include <cstdint>

#include "platform/text.h"

size_t WideLength(const char16_t* text) {
    size_t n = 0;
    while (text[n]) ++n;
    return n;
}

// The capacity counts the terminator, so at most capacity - 1 units are copied; a capacity of 0
// writes nothing, not even the terminator.
void WideCopy(char16_t* destination, size_t capacity, const char16_t* source) {
    if (capacity == 0) return;
    size_t i = 0;
    for (; i + 1 < capacity && source[i]; ++i) destination[i] = source[i];
    destination[i] = 0;
}

void WideConcat(char16_t* destination, size_t capacity, const char16_t* source) {
    const size_t length = WideLength(destination);
    // A destination that already fills its capacity is left as it is, and capacity - length cannot
    // wrap round.
    if (length < capacity) WideCopy(destination + length, capacity - length, source);
}

int WideCompare(const char16_t* a, const char16_t* b) {
    while (*a && *a == *b) ++a, ++b;
    // Units compare by value, so a surrogate pair sorts before U+E000 to U+FFFF.
    return static_cast<int>(*a) - static_cast<int>(*b);
}

// Digits by hand: the card's numbers are formatted every frame, and snprintf
// cost several times the drawing of them.
size_t WideInteger(char16_t* destination, int value) {
    // Negated as unsigned because the lowest int has no positive counterpart: -2147483648 gives
    // 2147483648.
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    char16_t reversed[10];
    size_t n = 0;
    // Runs at least once, so 0 is written as "0".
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
        // Keeps one unit free for the terminator; what no longer fits is dropped while the format
        // is still read to its end.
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
            // A null string prints as nothing.
            for (const char16_t* s = va_arg(arguments, const char16_t*); s && *s; ++s) put(*s);
        } else {
            // Covers "%%" and any unknown letter, which is printed without its percent sign and
            // takes no argument.
            put(*f);
        }
    }
    destination[out] = 0;
    va_end(arguments);
}

size_t WideToUtf8(char* destination, size_t capacity, const char16_t* text, size_t units) {
    if (capacity == 0) return 0;
    size_t out = 0;
    for (size_t i = 0; text && i < units && text[i]; ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the ++i steps over the second
            // half.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        const size_t bytes = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        // The >= leaves a byte for the terminator.
        if (out + bytes >= capacity) break;
        if (bytes == 1) {
            destination[out++] = static_cast<char>(c);
            continue;
        }
        static constexpr uint8_t kLead[5] = {0, 0, 0xC0, 0xE0, 0xF0};
        // U+20AC takes three bytes: E0 | 2 is E2, then 82 and AC carry six bits each.
        destination[out++] = static_cast<char>(kLead[bytes] | c >> 6 * (bytes - 1));
        for (size_t k = bytes - 1; k-- > 0;) destination[out++] = static_cast<char>(0x80 | (c >> 6 * k & 0x3F));
    }
    destination[out] = 0;
    return out;
}
