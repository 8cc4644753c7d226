// Finding one string in another, forwards or backwards, anchored or anywhere, under the
// folding options. Numeric and localized ordering do not apply to finding.
#include <optional>

#include "Platform/CoreFoundation/String.h"
#include "Platform/CoreFoundation/StringFold.h"

namespace {

bool has(CFStringCompareFlags options, CFStringCompareFlags flag) { return (options & flag) != 0; }

std::optional<CFRange> findLiteral(std::u16string_view text, std::u16string_view target,
                                   CFStringCompareFlags options) {
    const bool backwards = has(options, kCFCompareBackwards);
    std::size_t at = std::u16string_view::npos;
    if (has(options, kCFCompareAnchored)) {
        if (!backwards && text.starts_with(target)) at = 0;
        if (backwards && text.ends_with(target)) at = text.size() - target.size();
    } else {
        at = backwards ? text.rfind(target) : text.find(target);
    }
    if (at == std::u16string_view::npos) return std::nullopt;
    return CFRangeMake(static_cast<CFIndex>(at), static_cast<CFIndex>(target.size()));
}

// A match in folded text counts only from the start of a cluster to the end of one: "e"
// is not found inside "e" + combining acute unless diacritics are ignored.
std::optional<CFRange> matchAt(const qvplat::FoldedText& text, std::size_t at, std::size_t size) {
    const qvplat::FoldedCluster& first = text.clusters[text.clusterOf[at]];
    const qvplat::FoldedCluster& last = text.clusters[text.clusterOf[at + size - 1]];
    if (first.foldedBegin != at || last.foldedEnd != at + size) return std::nullopt;
    return CFRangeMake(static_cast<CFIndex>(first.originalBegin),
                       static_cast<CFIndex>(last.originalEnd - first.originalBegin));
}

std::optional<CFRange> findFolded(std::u16string_view text, std::u16string_view target,
                                  CFStringCompareFlags options) {
    const qvplat::FoldedText folded = qvplat::foldText(text, options);
    const std::u16string wanted = qvplat::foldUnits(target, options);
    const std::u16string_view units = folded.units;
    if (wanted.empty() || wanted.size() > units.size()) return std::nullopt;
    const std::size_t lastStart = units.size() - wanted.size();
    if (has(options, kCFCompareAnchored)) {
        const std::size_t at = has(options, kCFCompareBackwards) ? lastStart : 0;
        if (units.substr(at, wanted.size()) != wanted) return std::nullopt;
        return matchAt(folded, at, wanted.size());
    }
    if (has(options, kCFCompareBackwards)) {
        for (std::size_t at = units.rfind(wanted); at != std::u16string_view::npos;
             at = at == 0 ? std::u16string_view::npos : units.rfind(wanted, at - 1)) {
            if (auto match = matchAt(folded, at, wanted.size())) return match;
        }
        return std::nullopt;
    }
    for (std::size_t at = units.find(wanted); at != std::u16string_view::npos;
         at = units.find(wanted, at + 1)) {
        if (auto match = matchAt(folded, at, wanted.size())) return match;
    }
    return std::nullopt;
}

}  // namespace

Boolean CFStringFindWithOptions(CFStringRef str, CFStringRef stringToFind, CFRange rangeToSearch,
                                CFStringCompareFlags options, CFRange* result) {
    const std::u16string_view text = qvplat::String::view(str);
    const std::u16string_view target = qvplat::String::view(stringToFind);
    if (target.empty() || !qvplat::isValidRange(rangeToSearch, text.size())) return false;
    const std::u16string_view searched = qvplat::subview(text, rangeToSearch);
    const std::optional<CFRange> found = has(options, qvplat::kFoldingOptions)
                                             ? findFolded(searched, target, options)
                                             : findLiteral(searched, target, options);
    if (!found) return false;
    if (result) *result = CFRangeMake(found->location + rangeToSearch.location, found->length);
    return true;
}

CFRange CFStringFind(CFStringRef str, CFStringRef stringToFind, CFStringCompareFlags options) {
    CFRange found = CFRangeMake(kCFNotFound, 0);
    CFStringFindWithOptions(str, stringToFind, CFRangeMake(0, CFStringGetLength(str)), options,
                            &found);
    return found;
}

// An empty prefix or suffix is not found, as an empty string is found nowhere.
Boolean CFStringHasPrefix(CFStringRef str, CFStringRef prefix) {
    return CFStringFindWithOptions(str, prefix, CFRangeMake(0, CFStringGetLength(str)),
                                   kCFCompareAnchored, nullptr);
}

Boolean CFStringHasSuffix(CFStringRef str, CFStringRef suffix) {
    return CFStringFindWithOptions(str, suffix, CFRangeMake(0, CFStringGetLength(str)),
                                   kCFCompareAnchored | kCFCompareBackwards, nullptr);
}
