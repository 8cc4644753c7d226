// WEFind: passes over a stretch of the text, each match checked against the character layout
// and the word test, the stretch narrowed past a rejected one until one is accepted.

#include "Platform/WASTE/Find.h"

#include <algorithm>

#include "Platform/Memory/MacMemory.h"
#include "Platform/WASTE/TextEngine.h"

namespace qvplat {
namespace {

// The engine's text in one piece. The span opens the gap at one end of the text, where the
// character questions' own spans leave it, so the pointer holds while the handle is locked.
const char* wholeText(WEReference we) { return we->text.span(0, we->text.length()); }

// Byte types asked of the engine at the byte's offset in the whole text.
class EngineBytes final : public SearchedBytes {
public:
    explicit EngineBytes(WEReference we) : we_(we), base_(wholeText(we)) {}
    SInt16 byteType(const char* byte) const override { return WECharByte(byte - base_, we_); }

private:
    WEReference we_;
    const char* base_;
};

// Locks the text's handle for the search and gives its state back on every way out.
class LockedText {
public:
    explicit LockedText(TextStorage& text) : handle_(text.block()), state_(HGetState(handle_)) {
        HLock(handle_);
    }
    ~LockedText() { HSetState(handle_, state_); }
    LockedText(const LockedText&) = delete;
    LockedText& operator=(const LockedText&) = delete;

private:
    Handle handle_;
    SignedByte state_;
};

OSStatus pass(SearchDirection direction, const char* text, long textLength, const char* key,
              long keyLength, const unsigned char* map, const long* skip, bool ignore, long* start,
              long* end, WEReference we) {
    const SearchPattern pattern{.key = key,
                                .keyLength = keyLength,
                                .map = map,
                                .skip = skip,
                                .passedOver = ignore ? PassedOver::all() : PassedOver{}};
    const bool found =
        searchPass(direction, text, textLength, pattern, EngineBytes(we), start, end);
    return found ? OSStatus{noErr} : OSStatus{weTextNotFoundErr};
}

bool isWholeWords(long start, long end, WEReference we) {
    long wordStart = -1;
    long wordEnd = -1;
    long unused = -1;
    WEFindWord(start, kWELeadingEdge, &wordStart, &unused, we);
    WEFindWord(end, kWETrailingEdge, &unused, &wordEnd, we);
    return wordStart == start && wordEnd == end;
}

bool acceptable(long start, long end, unsigned long options, WEReference we) {
    if (WECharByte(start, we) == smLastByte || WECharByte(end - 1, we) == smFirstByte) return false;
    return !(options & kFindWholeWords) || isWholeWords(start, end, we);
}

}  // namespace
}  // namespace qvplat

void _WEInitBoyerMooreSearch(bool backward, const char* key, long keyLength,
                             const unsigned char* map, long skip[256]) {
    qvplat::makeSkipTable(
        backward ? qvplat::SearchDirection::Backward : qvplat::SearchDirection::Forward, key,
        keyLength, map, skip);
}

OSStatus _WEDoBoyerMooreSearch(const char* text, long textLength, const char* key, long keyLength,
                               const unsigned char* map, const long* skip, bool ignore, long* start,
                               long* end, WEReference we) {
    return qvplat::pass(qvplat::SearchDirection::Forward, text, textLength, key, keyLength, map,
                        skip, ignore, start, end, we);
}

OSStatus _WEDoBoyerMooreSearchREV(const char* text, long textLength, const char* key,
                                  long keyLength, const unsigned char* map, const long* skip,
                                  bool ignore, long* start, long* end, WEReference we) {
    return qvplat::pass(qvplat::SearchDirection::Backward, text, textLength, key, keyLength, map,
                        skip, ignore, start, end, we);
}

OSStatus WEFind(bool backward, const char* key, long keyLength, ScriptCode script,
                unsigned long options, long rangeStart, long rangeEnd, long* matchStart,
                long* matchEnd, WEReference we) {
    if (!we) return paramErr;
    if (!qvplat::wholeText(we)) return memFullErr;
    const qvplat::LockedText locked(we->text);
    if (!key || keyLength < 1) return paramErr;
    const long length = we->text.length();
    long start = std::clamp(rangeStart, 0L, length);
    long end = std::clamp(rangeEnd, 0L, length);
    if (start > end) return paramErr;
    if (script > 31 || GetScriptVariable(script, smScriptEnabled) == 0) {
        return weInvalidTextEncodingErr;
    }
    const qvplat::SearchMap map = qvplat::makeSearchMap(static_cast<UInt32>(options), script);
    long skip[256];
    _WEInitBoyerMooreSearch(backward, key, keyLength, map.data(), skip);
    const bool ignore = options & kFindIgnorable;
    const auto search = backward ? _WEDoBoyerMooreSearchREV : _WEDoBoyerMooreSearch;
    while (start < end) {
        // Taken again each time: the word test asks the engine for spans of its own.
        const char* text = qvplat::wholeText(we);
        long found = -1;
        long foundEnd = -1;
        const OSStatus status = search(text + start, end - start, key, keyLength, map.data(), skip,
                                       ignore, &found, &foundEnd, we);
        if (status != noErr) return status;
        found += start;
        foundEnd += start;
        if (qvplat::acceptable(found, foundEnd, options, we)) {
            if (matchStart) *matchStart = found;
            if (matchEnd) *matchEnd = foundEnd;
            return noErr;
        }
        if (backward) {
            end = foundEnd - 1;
        } else {
            start = found + 1;
        }
    }
    return weTextNotFoundErr;
}
