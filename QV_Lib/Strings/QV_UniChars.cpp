#include "QV_Lib/Strings/QV_UniChars.h"

#include <algorithm>
#include <cstring>

unsigned long unicslen(const unsigned short* s) {
    if (!s) return 0;
    const unsigned short* end = s;
    while (*end) ++end;
    return static_cast<unsigned long>(end - s);
}

unsigned short* unicscpy(unsigned short* dst, const unsigned short* src) {
    if (dst && src) unimemmove(dst, src, unicslen(src) + 1);
    return dst;
}

const unsigned short* unimemchr(const unsigned short* s, unsigned short c, unsigned long n) {
    if (!s) return nullptr;
    const unsigned short* found = std::find(s, s + n, c);
    return found == s + n ? nullptr : found;
}

unsigned short* unimemchr(unsigned short* s, unsigned short c, unsigned long n) {
    return const_cast<unsigned short*>(unimemchr(static_cast<const unsigned short*>(s), c, n));
}

int unimemcmp(const unsigned short* a, const unsigned short* b, unsigned long n) {
    if (n == 0) return 0;
    auto [here, there] = std::mismatch(a, a + n, b);
    if (here == a + n) return 0;
    return *here < *there ? -1 : 1;
}

unsigned short* unimemcpy(unsigned short* dst, const unsigned short* src, unsigned long n) {
    if (n) std::memcpy(dst, src, n * sizeof(unsigned short));
    return dst;
}

unsigned short* unimemmove(unsigned short* dst, const unsigned short* src, unsigned long n) {
    if (n) std::memmove(dst, src, n * sizeof(unsigned short));
    return dst;
}

unsigned short* unimemset(unsigned short* s, unsigned short c, unsigned long n) {
    if (n) std::fill(s, s + n, c);
    return s;
}

const unsigned short* unicspbrk(const unsigned short* s, const unsigned short* set) {
    if (!s || !set) return nullptr;
    unsigned long setLength = unicslen(set);
    for (; *s; ++s) {
        if (unimemchr(set, *s, setLength)) return s;
    }
    return nullptr;
}

unsigned short* unicspbrk(unsigned short* s, const unsigned short* set) {
    return const_cast<unsigned short*>(unicspbrk(static_cast<const unsigned short*>(s), set));
}

unsigned short* unicstok(unsigned short* s, const unsigned short* delimiters,
                         unsigned short** state) {
    if (!state) return nullptr;
    unsigned short* token = s ? s : *state;
    if (!token) return nullptr;
    unsigned short* cut = unicspbrk(token, delimiters);
    if (cut) *cut++ = 0;
    *state = cut;
    return token;
}
