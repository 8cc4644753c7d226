#include "Platform/HIToolbox/FlavorList.h"

#include <algorithm>
#include <optional>
#include <span>

#include "Platform/HIToolbox/ScrapText.h"

namespace qvplat {
namespace {

const ScrapFlavor* findIn(const std::vector<ScrapFlavor>& flavors, ScrapFlavorType type) {
    auto found = std::find_if(flavors.begin(), flavors.end(),
                              [type](const ScrapFlavor& flavor) { return flavor.type == type; });
    return found == flavors.end() ? nullptr : &*found;
}

std::span<const UInt8> bytesOf(const ScrapFlavor& flavor) {
    return {reinterpret_cast<const UInt8*>(flavor.bytes.data()), flavor.bytes.size()};
}

}  // namespace

bool FlavorList::put(ScrapFlavorType type, ScrapFlavorFlags flags, std::string bytes) {
    if (findIn(flavors_, type)) return false;
    // What was put stands instead of what was made from a partner.
    translations_.clear();
    flavors_.push_back(ScrapFlavor{.type = type, .flags = flags, .bytes = std::move(bytes)});
    return true;
}

const ScrapFlavor* FlavorList::find(ScrapFlavorType type) {
    if (const ScrapFlavor* flavor = findIn(flavors_, type)) return flavor;
    if (const ScrapFlavor* made = findIn(translations_, type)) return made;
    return translate(type);
}

void FlavorList::clear() {
    flavors_.clear();
    translations_.clear();
}

const ScrapFlavor* FlavorList::translate(ScrapFlavorType type) {
    const bool toUnicode = type == kScrapFlavorTypeUnicode;
    if (!toUnicode && type != kScrapFlavorTypeText) return nullptr;
    const ScrapFlavor* partner =
        findIn(flavors_, toUnicode ? kScrapFlavorTypeText : kScrapFlavorTypeUnicode);
    if (!partner) return nullptr;
    std::optional<std::string> bytes =
        toUnicode ? unicodeFlavorOf(bytesOf(*partner)) : textFlavorOf(bytesOf(*partner));
    if (!bytes) return nullptr;
    translations_.push_back(ScrapFlavor{
        .type = type,
        .flags = (partner->flags & kScrapFlavorMaskSenderOnly) | kScrapFlavorMaskTranslated,
        .bytes = std::move(*bytes)});
    return &translations_.back();
}

}  // namespace qvplat
