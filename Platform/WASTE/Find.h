#pragma once
// The passes behind WEFind over a stretch of the engine's text: the skip table, and one pass
// forward or backward that asks the engine (and so its character-byte hook) the type of each
// byte at its offset in the whole text. `text` points into the text WEFind holds. Private to
// Platform/.

#include "Platform/WASTE/WASTE.h"

void _WEInitBoyerMooreSearch(bool backward, const char* key, long keyLength,
                             const unsigned char* map, long skip[256]);
// noErr with the match's start and end relative to the stretch, or weTextNotFoundErr with
// both set to -1.
OSStatus _WEDoBoyerMooreSearch(const char* text, long textLength, const char* key, long keyLength,
                               const unsigned char* map, const long* skip, bool ignore, long* start,
                               long* end, WEReference we);
OSStatus _WEDoBoyerMooreSearchREV(const char* text, long textLength, const char* key,
                                  long keyLength, const unsigned char* map, const long* skip,
                                  bool ignore, long* start, long* end, WEReference we);
