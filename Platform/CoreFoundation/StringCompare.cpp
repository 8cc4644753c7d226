// Ordering of strings: by UTF-16 unit under the folding options, digit runs by value when
// numeric, or by the user's collation when localized.
#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

#include "Platform/CoreFoundation/IcuI18n.h"
#include "Platform/CoreFoundation/String.h"
#include "Platform/CoreFoundation/StringFold.h"

namespace {

bool has(CFStringCompareFlags options, CFStringCompareFlags flag) { return (options & flag) != 0; }

template <class T>
CFComparisonResult order(const T& a, const T& b) {
    if (a < b) return kCFCompareLessThan;
    return b < a ? kCFCompareGreaterThan : kCFCompareEqualTo;
}

bool isDigit(char16_t unit) { return u_isdigit(unit); }

// A run of digits by value: leading zeros do not count, then the longer run is larger,
// then the first differing digit decides.
CFComparisonResult compareDigitRuns(std::u16string_view a, std::u16string_view b) {
    auto significant = [](std::u16string_view run) {
        std::size_t zeros = 0;
        while (zeros + 1 < run.size() && u_charDigitValue(run[zeros]) == 0) ++zeros;
        return run.substr(zeros);
    };
    const std::u16string_view x = significant(a);
    const std::u16string_view y = significant(b);
    if (x.size() != y.size()) return order(x.size(), y.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        const CFComparisonResult digit = order(u_charDigitValue(x[i]), u_charDigitValue(y[i]));
        if (digit != kCFCompareEqualTo) return digit;
    }
    return kCFCompareEqualTo;
}

std::size_t digitRunEnd(std::u16string_view text, std::size_t at) {
    while (at < text.size() && isDigit(text[at])) ++at;
    return at;
}

CFComparisonResult compareNumerically(std::u16string_view a, std::u16string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const std::size_t runA = digitRunEnd(a, i);
            const std::size_t runB = digitRunEnd(b, j);
            const CFComparisonResult runs =
                compareDigitRuns(a.substr(i, runA - i), b.substr(j, runB - j));
            if (runs != kCFCompareEqualTo) return runs;
            i = runA;
            j = runB;
            continue;
        }
        if (a[i] != b[j]) return order(a[i], b[j]);
        ++i;
        ++j;
    }
    return order(a.size() - i, b.size() - j);
}

// The collator of the user's locale, opened once; its strength and options are set for
// each comparison. The C locale names no language, and ICU's collation for it is plain
// code point order, so it gets the Unicode default order.
UCollator* userCollator() {
    static qvplat::OwnedCollator collator = [] {
        const std::string_view locale = uloc_getDefault();
        UErrorCode status = U_ZERO_ERROR;
        UCollator* opened = qvplat::IcuI18n::the().openCollator(
            locale == "en_US_POSIX" ? "" : locale.data(), &status);
        return qvplat::OwnedCollator(U_SUCCESS(status) ? opened : nullptr);
    }();
    return collator.get();
}

std::optional<CFComparisonResult> collate(std::u16string_view a, std::u16string_view b,
                                          CFStringCompareFlags options) {
    UCollator* collator = userCollator();
    if (!collator) return std::nullopt;
    const bool caseInsensitive = has(options, kCFCompareCaseInsensitive);
    const bool diacriticInsensitive = has(options, kCFCompareDiacriticInsensitive);
    UColAttributeValue strength = UCOL_TERTIARY;
    if (caseInsensitive) strength = UCOL_SECONDARY;
    if (diacriticInsensitive) strength = UCOL_PRIMARY;
    const qvplat::IcuI18n& icu = qvplat::IcuI18n::the();
    UErrorCode status = U_ZERO_ERROR;
    icu.setCollatorAttribute(collator, UCOL_STRENGTH, strength, &status);
    // At primary strength case would vanish with the accents unless it has a level of its own.
    icu.setCollatorAttribute(collator, UCOL_CASE_LEVEL,
                             diacriticInsensitive && !caseInsensitive ? UCOL_ON : UCOL_OFF,
                             &status);
    icu.setCollatorAttribute(collator, UCOL_NUMERIC_COLLATION,
                             has(options, kCFCompareNumerically) ? UCOL_ON : UCOL_OFF, &status);
    icu.setCollatorAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    if (U_FAILURE(status)) return std::nullopt;
    std::u16string x(a);
    std::u16string y(b);
    if (has(options, kCFCompareWidthInsensitive)) {
        x = qvplat::foldUnits(a, kCFCompareWidthInsensitive);
        y = qvplat::foldUnits(b, kCFCompareWidthInsensitive);
    }
    switch (icu.collate(collator, x.data(), static_cast<int32_t>(x.size()), y.data(),
                        static_cast<int32_t>(y.size()))) {
        case UCOL_LESS:
            return kCFCompareLessThan;
        case UCOL_GREATER:
            return kCFCompareGreaterThan;
        default:
            return kCFCompareEqualTo;
    }
}

CFComparisonResult compareTexts(std::u16string_view a, std::u16string_view b,
                                CFStringCompareFlags options) {
    std::optional<CFComparisonResult> result;
    if (has(options, kCFCompareLocalized)) result = collate(a, b, options);
    if (!result) {
        auto compare = [options](std::u16string_view x, std::u16string_view y) {
            return has(options, kCFCompareNumerically) ? compareNumerically(x, y) : order(x, y);
        };
        if (has(options, qvplat::kFoldingOptions)) {
            result = compare(qvplat::foldUnits(a, options), qvplat::foldUnits(b, options));
        } else {
            result = compare(a, b);
        }
    }
    // Forced ordering: texts that differ never compare equal.
    if (*result == kCFCompareEqualTo && has(options, kCFCompareForcedOrdering)) return order(a, b);
    return *result;
}

}  // namespace

CFComparisonResult CFStringCompareWithOptions(CFStringRef a, CFStringRef b, CFRange rangeOfA,
                                              CFStringCompareFlags options) {
    const std::u16string_view text = qvplat::String::view(a);
    // A range reaching outside the string is cut to the part inside it.
    const auto length = static_cast<CFIndex>(text.size());
    const CFIndex location = std::clamp<CFIndex>(rangeOfA.location, 0, length);
    const CFIndex count = std::clamp<CFIndex>(rangeOfA.length, 0, length - location);
    return compareTexts(qvplat::subview(text, CFRangeMake(location, count)),
                        qvplat::String::view(b), options);
}

CFComparisonResult CFStringCompare(CFStringRef a, CFStringRef b, CFStringCompareFlags options) {
    return CFStringCompareWithOptions(a, b, CFRangeMake(0, CFStringGetLength(a)), options);
}
