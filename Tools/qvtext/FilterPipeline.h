#pragma once
// Runs a filter over inputs: each input read as Shift-JIS (converted first when it is in
// another encoding), cut into pieces at line ends, filtered, and written in the output's
// encoding, a piece at a time.

#include <cstddef>
#include <istream>
#include <string_view>

#include "Tools/qvtext/CharacterMap.h"
#include "Tools/qvtext/ChunkReader.h"
#include "Tools/qvtext/Encoding.h"
#include "Tools/qvtext/FilterInput.h"
#include "Tools/qvtext/FilterOutput.h"
#include "Tools/qvtext/LineCutter.h"
#include "Tools/qvtext/Sink.h"
#include "Tools/qvtext/TextFilter.h"

namespace qvtext {

struct FilterSettings {
    Encoding from = Encoding::ShiftJIS;
    Encoding to = Encoding::ShiftJIS;
    std::size_t chunkSize = kDefaultChunkSize;  // of reading, and of the pieces filtered
    // Changes of characters made where the input is read, or where the output is written.
    const CharacterMap* readMap = nullptr;
    const CharacterMap* writeMap = nullptr;
};

class FilterPipeline {
public:
    // `command` names the filter's text in messages.
    FilterPipeline(const FilterSettings& settings, std::string_view command, TextFilter& filter,
                   Sink& output);

    // Filters one input to the output. Throws InputError as the stages do; what was read
    // before the error has been filtered and written.
    void run(std::istream& in, std::string_view name);
    // Ends the output once every input is filtered.
    void finish();

private:
    FilterOutput writer_;
    LineCutter cutter_;
    FilterInput reader_;
};

}  // namespace qvtext
