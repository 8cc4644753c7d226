// CompareText and IdenticalText with ICU's Japanese collation at every level: kana and
// kanji order first, then case, the kana syllabaries (at the fourth level) and finally the
// code points, which part full from half width. So only the same text compares equal.

#include <unicode/ucol.h>

#include <memory>

#include "Platform/CoreFoundation/IcuI18n.h"
#include "Platform/TextServices/ScriptText.h"
#include "Platform/TextServices/TextServices.h"

namespace qvplat {
namespace {

OwnedCollator makeCollator() {
    const IcuI18n& icu = IcuI18n::the();
    UErrorCode status = U_ZERO_ERROR;
    OwnedCollator collator(icu.openCollator("ja", &status));
    if (U_FAILURE(status)) return nullptr;
    icu.setCollatorAttribute(collator.get(), UCOL_STRENGTH, UCOL_IDENTICAL, &status);
    return U_SUCCESS(status) ? std::move(collator) : nullptr;
}

const UCollator* japaneseCollator() {
    static const OwnedCollator collator = makeCollator();
    return collator.get();
}

std::u16string japanese(const void* text, SInt32 length) {
    if (!text || length <= 0) return {};
    return ScriptText::decode(static_cast<const unsigned char*>(text),
                              static_cast<std::size_t>(length), ScriptKind::Japanese)
        .units;
}

// Without collation data the code points decide.
SInt16 compare(const UCollator* collator, const std::u16string& a, const std::u16string& b) {
    if (!collator) return static_cast<SInt16>(a < b ? -1 : a > b ? 1 : 0);
    return static_cast<SInt16>(IcuI18n::the().collate(collator, a.data(),
                                                      static_cast<int32_t>(a.size()), b.data(),
                                                      static_cast<int32_t>(b.size())));
}

}  // namespace
}  // namespace qvplat

SInt16 CompareText(const void* aPtr, const void* bPtr, SInt32 aLen, SInt32 bLen, Handle) {
    return qvplat::compare(qvplat::japaneseCollator(), qvplat::japanese(aPtr, aLen),
                           qvplat::japanese(bPtr, bLen));
}

SInt16 IdenticalText(const void* aPtr, const void* bPtr, SInt32 aLen, SInt32 bLen, Handle) {
    return CompareText(aPtr, bPtr, aLen, bLen, nullptr) == 0 ? 0 : 1;
}
