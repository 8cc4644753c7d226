#include "Tools/qvtext/FilterPipeline.h"

#include "Tools/qvtext/Errors.h"

namespace qvtext {

FilterPipeline::FilterPipeline(const FilterSettings& settings, std::string_view command,
                               TextFilter& filter, Sink& output)
    : writer_(settings.to, output, command, settings.writeMap,
              settings.from == Encoding::ShiftJIS ? foreign::Carried::Never
                                                  : foreign::Carried::Possible),
      cutter_(filter, writer_, settings.chunkSize),
      reader_(settings.from, cutter_, settings.chunkSize, settings.readMap) {}

void FilterPipeline::run(std::istream& in, std::string_view name) {
    writer_.startInput(name);
    try {
        reader_.read(in, name);
    } catch (const InputError&) {
        // The text before a bad byte is good: it goes out as convert would write it. After
        // a failed write the writer takes nothing more.
        cutter_.finish();
        throw;
    }
    cutter_.finish();
}

void FilterPipeline::finish() { writer_.finish(); }

}  // namespace qvtext
