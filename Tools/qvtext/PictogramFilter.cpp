#include "Tools/qvtext/PictogramFilter.h"

#include "QV_Lib/SpecialChars/QV_SpecialChars.h"

namespace qvtext {

// Pieces hold whole characters, so a pictogram is never split between two of them.
void PictogramFilter::filter(std::string_view text, std::string& out) {
    piece_.assign(text);
    QV_SpecialChars::TransSpecCharWithAltChar(piece_);
    out += piece_;
}

}  // namespace qvtext
