#pragma once
// The record behind CFUUIDRef. Private to Platform/.

#include <array>
#include <optional>
#include <string>

#include "Platform/CoreFoundation/CFUUID.h"
#include "Platform/CoreFoundation/Runtime.h"

namespace qvplat {

class UUID final : public Object {
public:
    static constexpr CFTypeID kTypeID = kUUIDTypeID;
    using Bytes = std::array<UInt8, 16>;

    static UUID* create(const Bytes& bytes) { return new UUID(bytes); }
    // The one never-freed UUID with these bytes.
    static const UUID* constant(const Bytes& bytes);
    static Bytes random();
    // "68753A44-4D6F-1226-9C60-0050E4C00067" (either case); nothing for any other shape.
    static std::optional<Bytes> parse(std::u16string_view text);

    const Bytes& bytes() const { return bytes_; }
    // Upper-case hex in the 8-4-4-4-12 form.
    std::string text() const;

    bool equals(const Object& other) const override;
    CFHashCode hash() const override;
    std::u16string description() const override;

private:
    explicit UUID(const Bytes& bytes) : Object(kTypeID), bytes_(bytes) {}

    Bytes bytes_;
};

}  // namespace qvplat
