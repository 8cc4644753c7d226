#pragma once
// The C library's string and memory functions over 16-bit UTF-16 units. Counts are in units;
// comparisons are on unsigned unit values.

unsigned long unicslen(const unsigned short* s);
// Copies up to and including the terminating 0; returns dst.
unsigned short* unicscpy(unsigned short* dst, const unsigned short* src);

// The first of the n units equal to c, or null.
const unsigned short* unimemchr(const unsigned short* s, unsigned short c, unsigned long n);
unsigned short* unimemchr(unsigned short* s, unsigned short c, unsigned long n);
// -1, 0 or 1 by the first differing unit of the n.
int unimemcmp(const unsigned short* a, const unsigned short* b, unsigned long n);
// The ranges must not overlap; returns dst.
unsigned short* unimemcpy(unsigned short* dst, const unsigned short* src, unsigned long n);
// The ranges may overlap; returns dst.
unsigned short* unimemmove(unsigned short* dst, const unsigned short* src, unsigned long n);
unsigned short* unimemset(unsigned short* s, unsigned short c, unsigned long n);

// The first unit of s that occurs in the 0-terminated set, or null.
const unsigned short* unicspbrk(const unsigned short* s, const unsigned short* set);
unsigned short* unicspbrk(unsigned short* s, const unsigned short* set);
// Cuts s at its first delimiter and returns the token before it; a null s continues after the
// previous cut. Delimiters in a row give empty tokens; the end gives null.
unsigned short* unicstok(unsigned short* s, const unsigned short* delimiters,
                         unsigned short** state);
