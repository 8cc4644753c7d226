#include "Platform/CoreFoundation/StringFold.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

namespace qvplat {
namespace {

bool has(CFStringCompareFlags options, CFStringCompareFlags flag) { return (options & flag) != 0; }

// Whether `c` belongs to the cluster of the character before it. The half-width sound
// marks are spacing letters, but under width folding they join their kana as the combining
// marks they unify to.
bool joinsPrevious(UChar32 c, CFStringCompareFlags options) {
    if (u_getCombiningClass(c) != 0) return true;
    const int8_t type = u_charType(c);
    if (type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK ||
        type == U_COMBINING_SPACING_MARK) {
        return true;
    }
    return has(options, kCFCompareWidthInsensitive) && (c == 0xFF9E || c == 0xFF9F);
}

// Runs an ICU string transformation, growing the output once if ICU asks for more.
template <class Transform>
std::u16string transformed(const std::u16string& text, Transform transform) {
    std::u16string out(text.size() * 2 + 4, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = transform(out.data(), static_cast<int32_t>(out.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(static_cast<std::size_t>(length));
        status = U_ZERO_ERROR;
        length = transform(out.data(), static_cast<int32_t>(out.size()), &status);
    }
    if (U_FAILURE(status)) return text;
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::u16string normalized(const std::u16string& text, const UNormalizer2* form) {
    return transformed(text, [&](UChar* out, int32_t capacity, UErrorCode* status) {
        return unorm2_normalize(form, text.data(), static_cast<int32_t>(text.size()), out, capacity,
                                status);
    });
}

const UNormalizer2* nfd() {
    UErrorCode status = U_ZERO_ERROR;
    return unorm2_getNFDInstance(&status);
}

// Full-width and half-width forms become their ordinary ones (U+FF21 "A", U+FF76 "KA"),
// composed again so that a half-width kana and its sound mark read as the one kana.
std::u16string unifiedWidth(const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfkd = unorm2_getNFKDInstance(&status);
    std::u16string out;
    bool changed = false;
    for (std::size_t i = 0; i < text.size();) {
        UChar32 c;
        U16_NEXT(text.data(), i, text.size(), c);
        const auto type = u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE);
        UChar mapped[8];
        UErrorCode mapStatus = U_ZERO_ERROR;
        const int32_t length = type == U_DT_WIDE || type == U_DT_NARROW
                                   ? unorm2_getRawDecomposition(nfkd, c, mapped, 8, &mapStatus)
                                   : -1;
        if (length > 0 && U_SUCCESS(mapStatus)) {
            out.append(mapped, static_cast<std::size_t>(length));
            changed = true;
        } else {
            UChar units[2];
            int32_t count = 0;
            U16_APPEND_UNSAFE(units, count, c);
            out.append(units, static_cast<std::size_t>(count));
        }
    }
    if (!changed) return out;
    status = U_ZERO_ERROR;
    return normalized(out, unorm2_getNFCInstance(&status));
}

std::u16string withoutMarks(const std::u16string& text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t begin = i;
        UChar32 c;
        U16_NEXT(text.data(), i, text.size(), c);
        if (u_charType(c) != U_NON_SPACING_MARK) out.append(text, begin, i - begin);
    }
    return out;
}

std::u16string caseFolded(const std::u16string& text) {
    return transformed(text, [&](UChar* out, int32_t capacity, UErrorCode* status) {
        return u_strFoldCase(out, capacity, text.data(), static_cast<int32_t>(text.size()),
                             U_FOLD_CASE_DEFAULT, status);
    });
}

std::u16string foldCluster(std::u16string_view cluster, CFStringCompareFlags options) {
    if (cluster.size() == 1 && cluster[0] < 0x80) {
        // ASCII: only case folding can change it.
        const char16_t c = cluster[0];
        const bool upper = c >= u'A' && c <= u'Z';
        return std::u16string(
            1, upper && has(options, kCFCompareCaseInsensitive) ? c + (u'a' - u'A') : c);
    }
    std::u16string text(cluster);
    if (has(options, kCFCompareWidthInsensitive)) text = unifiedWidth(text);
    if (has(options, kCFCompareNonliteral | kCFCompareDiacriticInsensitive)) {
        text = normalized(text, nfd());
    }
    if (has(options, kCFCompareDiacriticInsensitive)) text = withoutMarks(text);
    if (has(options, kCFCompareCaseInsensitive)) text = caseFolded(text);
    return text;
}

// Calls visit(originalBegin, originalEnd, folded) for each cluster of `text` in order.
template <class Visit>
void forEachCluster(std::u16string_view text, CFStringCompareFlags options, Visit visit) {
    const std::size_t length = text.size();
    for (std::size_t i = 0; i < length;) {
        const std::size_t begin = i;
        UChar32 c;
        U16_NEXT(text.data(), i, length, c);
        while (i < length) {
            std::size_t next = i;
            UChar32 mark;
            U16_NEXT(text.data(), next, length, mark);
            if (!joinsPrevious(mark, options)) break;
            i = next;
        }
        visit(begin, i, foldCluster(text.substr(begin, i - begin), options));
    }
}

}  // namespace

FoldedText foldText(std::u16string_view text, CFStringCompareFlags options) {
    FoldedText out;
    forEachCluster(
        text, options, [&out](std::size_t begin, std::size_t end, const std::u16string& folded) {
            const std::size_t foldedBegin = out.units.size();
            out.units += folded;
            out.clusterOf.insert(out.clusterOf.end(), folded.size(), out.clusters.size());
            out.clusters.push_back(FoldedCluster{.originalBegin = begin,
                                                 .originalEnd = end,
                                                 .foldedBegin = foldedBegin,
                                                 .foldedEnd = out.units.size()});
        });
    return out;
}

std::u16string foldUnits(std::u16string_view text, CFStringCompareFlags options) {
    std::u16string out;
    out.reserve(text.size());
    forEachCluster(text, options, [&out](std::size_t, std::size_t, const std::u16string& folded) {
        out += folded;
    });
    return out;
}

}  // namespace qvplat
