#include "Tools/qvtext/ProgressStreamBuffer.h"

namespace qvtext {

// A read error in the source propagates as it would from the source itself, so the stream
// reports it the same way.
ProgressStreamBuffer::int_type ProgressStreamBuffer::underflow() {
    const std::streamsize got = source_.sgetn(buffer_.data(), buffer_.size());
    if (got <= 0) return traits_type::eof();
    progress_.advance(static_cast<std::uint64_t>(got));
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return traits_type::to_int_type(buffer_[0]);
}

}  // namespace qvtext
