#include "Platform/WASTE/Damage.h"

namespace qvplat {

void Damage::moveForEdit(SInt32 start, SInt32 end, SInt32 length) {
    auto moved = [&](SInt32 offset) {
        return offset == kToEnd ? offset : movedByEdit(offset, start, end, length);
    };
    for (auto& [from, to] : stretches_) {
        from = moved(from);
        to = moved(to);
    }
}

}  // namespace qvplat
