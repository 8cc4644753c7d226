#include "Tools/qvtext/JapaneseModel.h"

#include <array>
#include <memory>

namespace qvtext {

namespace {

struct UnlistedCosts {
#define QV_UNLISTED_COST(name, cost) std::uint32_t name = cost;
#define QV_CHARACTER_COST(code, cost)
#include "Tools/qvtext/CharacterCosts.inc"
#undef QV_UNLISTED_COST
#undef QV_CHARACTER_COST
};

struct ListedCost {
    char32_t code;
    std::uint32_t cost;
};

constexpr ListedCost kListed[] = {
#define QV_UNLISTED_COST(name, cost)
#define QV_CHARACTER_COST(code, cost) {code, cost},
#include "Tools/qvtext/CharacterCosts.inc"
#undef QV_UNLISTED_COST
#undef QV_CHARACTER_COST
};

// The classes the model's generator tells apart, by the same ranges.
std::uint32_t unlistedCost(char32_t c) {
    static constexpr UnlistedCosts kCosts;
    if (c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0x7E)) return kCosts.ascii;
    if (c < 0xA0) return kCosts.control;
    if (c <= 0x24F) return kCosts.latin;
    if (c >= 0x3041 && c <= 0x30FF) return kCosts.kana;
    if (c >= 0xFF61 && c <= 0xFF9F) return kCosts.halfwidth;
    if ((c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
        (c >= 0xF900 && c <= 0xFAFF)) {
        return kCosts.kanji;
    }
    if (c >= 0xE000 && c <= 0xE757) return kCosts.pictogram;
    if ((c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) ||
        (c >= 0xFF01 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFEF) ||
        (c >= 0x1F300 && c <= 0x1FAFF)) {
        return kCosts.symbol;
    }
    return kCosts.other;
}

// Every character of the Basic Multilingual Plane looked up once, so a reading of megabytes
// costs one load a character.
using PlaneCosts = std::array<std::uint16_t, 0x10000>;

std::unique_ptr<PlaneCosts> makePlaneCosts() {
    auto costs = std::make_unique<PlaneCosts>();
    for (char32_t c = 0; c < costs->size(); ++c) {
        (*costs)[c] = static_cast<std::uint16_t>(unlistedCost(c));
    }
    for (const ListedCost& listed : kListed) {
        if (listed.code < costs->size())
            (*costs)[listed.code] = static_cast<std::uint16_t>(listed.cost);
    }
    return costs;
}

}  // namespace

std::uint32_t japaneseCost(char32_t character) {
    static const std::unique_ptr<PlaneCosts> kPlane = makePlaneCosts();
    if (character < kPlane->size()) return (*kPlane)[character];
    return unlistedCost(character);
}

}  // namespace qvtext
