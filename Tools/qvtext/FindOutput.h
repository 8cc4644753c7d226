#pragma once
// What qvtext find prints, as grep -n does: each line a match touches as "NAME:LINE:TEXT"
// (the name only when there is more than one input), with "BYTE:CHARACTER:" columns of the
// match after the line number when asked, or each input's count of matches. Names and
// numbers are written as they are; the line's text in the output's encoding, which must keep
// ASCII as ASCII.

#include <cstdint>
#include <string>
#include <string_view>

#include "Tools/qvtext/Encoding.h"
#include "Tools/qvtext/FilterOutput.h"
#include "Tools/qvtext/MatchFinder.h"
#include "Tools/qvtext/Sink.h"

namespace qvtext {

struct FindFormat {
    bool names = false;
    bool columns = false;
    Encoding to = Encoding::ShiftJIS;
};

class FindOutput {
public:
    FindOutput(const FindFormat& format, Sink& output);

    void startInput(std::string_view name);
    void line(const MatchedLine& line);
    void count(std::uint64_t matches);
    void finish();

private:
    // Columns from 1: bytes of the text before the match in the output's encoding, and
    // characters (a pictogram is one).
    std::size_t byteColumn(std::string_view before) const;

    FindFormat format_;
    Sink& output_;
    FilterOutput text_;
    std::string name_;
};

}  // namespace qvtext
