#pragma once
// Big-endian integers read from and written to byte buffers. Private to Platform/.

#include <cstdint>
#include <span>
#include <vector>

namespace qvplat {

// Reads from `bytes` at `offset`; the caller has checked that the bytes are there.
inline std::uint16_t readBigEndian16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] << 8 | bytes[offset + 1]);
}

inline std::uint32_t readBigEndian32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::uint32_t{readBigEndian16(bytes, offset)} << 16 | readBigEndian16(bytes, offset + 2);
}

inline void appendBigEndian16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

inline void appendBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    appendBigEndian16(out, static_cast<std::uint16_t>(value >> 16));
    appendBigEndian16(out, static_cast<std::uint16_t>(value));
}

}  // namespace qvplat
