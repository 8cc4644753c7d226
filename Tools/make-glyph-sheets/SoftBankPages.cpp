#include "Tools/make-glyph-sheets/SoftBankPages.h"

#include <array>

namespace glyphsheets {

namespace {

// A row of the double-byte area: a lead byte and the trail byte of its first cell. The trail
// bytes run on from there, skipping 0x7F.
struct Row {
    std::uint8_t lead;
    std::uint8_t firstTrail;
};

struct Page {
    Row jPhone;
    Row softBank;
    int cells;
};

// In the set's (and the pages') order.
constexpr std::array<Page, 6> kPages{{
    {.jPhone = {0xF1, 0x40}, .softBank = {0xF9, 0x41}, .cells = 90},
    {.jPhone = {0xF0, 0x40}, .softBank = {0xF7, 0x41}, .cells = 90},
    {.jPhone = {0xF0, 0x9F}, .softBank = {0xF7, 0xA1}, .cells = 90},
    {.jPhone = {0xF5, 0x40}, .softBank = {0xF9, 0xA1}, .cells = 77},
    {.jPhone = {0xF5, 0x9F}, .softBank = {0xFB, 0x41}, .cells = 76},
    {.jPhone = {0xF6, 0x40}, .softBank = {0xFB, 0xA1}, .cells = 57},
}};

int trailAt(std::uint8_t firstTrail, int position) {
    const int trail = firstTrail + position;
    return firstTrail < 0x7F && trail >= 0x7F ? trail + 1 : trail;
}

std::optional<int> positionIn(Row row, int cells, std::uint16_t code) {
    if (code >> 8 != row.lead) return std::nullopt;
    for (int position = 0; position < cells; ++position) {
        if (trailAt(row.firstTrail, position) == (code & 0xFF)) return position;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint16_t> softBankCode(std::uint16_t jPhoneCode) {
    for (const Page& page : kPages) {
        if (const auto position = positionIn(page.jPhone, page.cells, jPhoneCode)) {
            return static_cast<std::uint16_t>(page.softBank.lead << 8 |
                                              trailAt(page.softBank.firstTrail, *position));
        }
    }
    return std::nullopt;
}

}  // namespace glyphsheets
