#pragma once
// Typed flavours of data, each put once, as the scrap and each item of a drag hold them. Text
// comes in two flavours that stand for each other: 'TEXT' (Mac Japanese) and 'utxt' (UTF-16 in
// the processor's byte order); a list holding one answers for the other too, made on first
// request and marked kScrapFlavorMaskTranslated. Private to Platform/.

#include <string>
#include <vector>

#include "Platform/HIToolbox/Scrap.h"

namespace qvplat {

struct ScrapFlavor {
    ScrapFlavorType type = 0;
    ScrapFlavorFlags flags = kScrapFlavorMaskNone;
    std::string bytes;
};

class FlavorList {
public:
    // False when a flavour of the type was put already.
    bool put(ScrapFlavorType type, ScrapFlavorFlags flags, std::string bytes);
    // The flavour, made from its text partner when the list holds that instead; null when
    // there is neither.
    const ScrapFlavor* find(ScrapFlavorType type);
    // The flavours put, in the order they were put.
    const std::vector<ScrapFlavor>& held() const { return flavors_; }
    void clear();

private:
    const ScrapFlavor* translate(ScrapFlavorType type);

    std::vector<ScrapFlavor> flavors_;
    std::vector<ScrapFlavor> translations_;
};

}  // namespace qvplat
