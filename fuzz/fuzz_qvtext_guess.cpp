// Guesses the encoding of the input, in chunks of a size its first byte picks. Whatever
// encoding the guess names must convert the same bytes without error, and the guess must
// not depend on where the chunks end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "Tools/qvtext/Converter.h"
#include "Tools/qvtext/EncodingGuesser.h"
#include "Tools/qvtext/Errors.h"
#include "Tools/qvtext/Output.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

qvtext::Guess guessed(std::string_view bytes, std::size_t chunk) {
    qvtext::EncodingGuesser guesser;
    for (std::size_t at = 0; at < bytes.size(); at += chunk) guesser.feed(bytes.substr(at, chunk));
    return guesser.guess();
}

qvtext::Encoding encodingOf(qvtext::Reading reading) {
    using qvtext::Encoding;
    using qvtext::Reading;
    switch (reading) {
        case Reading::ShiftJIS:
            return Encoding::ShiftJIS;
        case Reading::EUCJP:
            return Encoding::EUCJP;
        case Reading::UTF8:
        case Reading::UTF8WithMark:
            return Encoding::UTF8;
        case Reading::ISO2022JP:
            return Encoding::ISO2022JP;
        case Reading::UTF16BE:
            return Encoding::UTF16BE;
        case Reading::UTF16LE:
            return Encoding::UTF16LE;
        case Reading::UTF16BEWithMark:
        case Reading::UTF16LEWithMark:
            return Encoding::UTF16;
    }
    return Encoding::UTF8;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t chunk = 1 + data[0] % 16;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const qvtext::Guess whole = guessed(bytes, bytes.size() + 1);
    const qvtext::Guess cut = guessed(bytes, chunk);
    require(cut.readings == whole.readings && cut.lineEnds == whole.lineEnds);
    for (const qvtext::Reading reading : whole.readings) {
        std::ostringstream out;
        qvtext::Output output(std::nullopt, out);
        qvtext::Converter converter({.from = encodingOf(reading), .to = qvtext::Encoding::UTF16},
                                    output);
        std::istringstream in{std::string(bytes)};
        try {
            converter.convert(in, "input");
        } catch (const qvtext::InputError&) {
            std::abort();  // named, yet it does not convert
        }
    }
    return 0;
}
