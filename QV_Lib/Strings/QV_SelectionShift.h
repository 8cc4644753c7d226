#pragma once
// Keeping a selection on the same characters across a width conversion. Private to QV_Lib/.

#include <string_view>

#include "QV_Lib/Strings/QV_WidthPasses.h"

namespace qvlib {

// Moves the byte offsets selStart and selEnd from `before` onto the same characters of
// `after`, which the conversion to `target` made from it: each character that changed its
// byte count moves the offsets after it by one. Offsets outside the text move with it and
// saturate rather than overflow.
void followWidthChange(std::string_view before, std::string_view after, Width target,
                       long& selStart, long& selEnd);

}  // namespace qvlib
