#pragma once
// Writes the Shift-JIS text a filter made in the output's encoding: as it is when that is
// Shift-JIS, converted otherwise, with the characters Shift-JIS lacks that the input
// carried through (ForeignCharacters.h) turned back. Once a write has failed it takes nothing more,
// so the output ends where the failure was.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Tools/qvtext/Converter.h"
#include "Tools/qvtext/Encoding.h"
#include "Tools/qvtext/ForeignCharacters.h"
#include "Tools/qvtext/Sink.h"

namespace qvtext {

class FilterOutput : public Sink {
public:
    // `command` names the text in messages: a character the output lacks is found in what
    // the command made, not in its input.
    // `map` changes characters on their way to an output in another encoding.
    // `carried` says whether the text may hold characters carried through it.
    FilterOutput(Encoding to, Sink& output, std::string_view command,
                   const CharacterMap* map = nullptr,
                   foreign::Carried carried = foreign::Carried::Possible);

    // Starts the text made of the input `name`: messages count its bytes from here.
    void startInput(std::string_view name);
    void write(std::string_view bytes) override;
    // Ends the output once every input is written.
    void finish();

private:
    void writeShiftJIS(std::string_view bytes);
    void convert(std::string_view bytes);

    Sink& output_;
    std::string command_;
    std::optional<Converter> converter_;  // for output in another encoding
    foreign::Carried carried_;
    std::string name_;
    std::uint64_t offset_ = 0;
    bool failed_ = false;
};

}  // namespace qvtext
