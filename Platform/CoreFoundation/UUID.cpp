#include "Platform/CoreFoundation/UUID.h"

#include <cstring>
#include <map>
#include <random>

#include "Platform/CoreFoundation/String.h"

namespace qvplat {
namespace {

// Where the dashes fall in the text form, counted in bytes before each.
constexpr bool dashAfterByte(std::size_t index) {
    return index == 3 || index == 5 || index == 7 || index == 9;
}

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

}  // namespace

const UUID* UUID::constant(const Bytes& bytes) {
    // Never destroyed, so the constants stay reachable (and valid) until the very end.
    static auto& constants = *new std::map<Bytes, UUID*>;
    auto found = constants.find(bytes);
    if (found != constants.end()) return found->second;
    UUID* made = create(bytes);
    made->makeImmortal();
    constants.emplace(bytes, made);
    return made;
}

UUID::Bytes UUID::random() {
    // std::random_device reads the kernel's random source on Linux.
    std::random_device source;
    Bytes bytes;
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        unsigned int word = source();
        std::memcpy(&bytes[i], &word, 4);
    }
    bytes[6] = (bytes[6] & 0x0F) | 0x40;  // version 4: random
    bytes[8] = (bytes[8] & 0x3F) | 0x80;  // RFC 4122 variant
    return bytes;
}

std::optional<UUID::Bytes> UUID::parse(std::u16string_view text) {
    if (text.size() != 36) return std::nullopt;
    Bytes bytes;
    std::size_t at = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        int high = hexValue(text[at]);
        int low = hexValue(text[at + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = static_cast<UInt8>(high << 4 | low);
        at += 2;
        if (dashAfterByte(i) && text[at++] != u'-') return std::nullopt;
    }
    return bytes;
}

std::string UUID::text() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        out += kDigits[bytes_[i] >> 4];
        out += kDigits[bytes_[i] & 0x0F];
        if (dashAfterByte(i)) out += '-';
    }
    return out;
}

bool UUID::equals(const Object& other) const {
    return bytes_ == static_cast<const UUID&>(other).bytes_;
}

CFHashCode UUID::hash() const {
    CFHashCode hash = 14695981039346656037ull;
    for (UInt8 byte : bytes_) hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

std::u16string UUID::description() const {
    std::string form = " " + text();
    return Object::description() + std::u16string(form.begin(), form.end());
}

}  // namespace qvplat

using qvplat::UUID;

namespace {

const UUID* uuidCast(CFUUIDRef uuid) { return qvplat::objectCast<UUID>(uuid); }

UUID::Bytes bytesOf(CFUUIDBytes bytes) {
    UUID::Bytes out;
    static_assert(sizeof bytes == sizeof out);
    std::memcpy(out.data(), &bytes, sizeof out);
    return out;
}

}  // namespace

CFTypeID CFUUIDGetTypeID() { return UUID::kTypeID; }

CFUUIDRef CFUUIDCreate(CFAllocatorRef) { return UUID::create(UUID::random()); }

CFUUIDRef CFUUIDCreateWithBytes(CFAllocatorRef, UInt8 byte0, UInt8 byte1, UInt8 byte2, UInt8 byte3,
                                UInt8 byte4, UInt8 byte5, UInt8 byte6, UInt8 byte7, UInt8 byte8,
                                UInt8 byte9, UInt8 byte10, UInt8 byte11, UInt8 byte12, UInt8 byte13,
                                UInt8 byte14, UInt8 byte15) {
    return UUID::create({byte0, byte1, byte2, byte3, byte4, byte5, byte6, byte7, byte8, byte9,
                         byte10, byte11, byte12, byte13, byte14, byte15});
}

CFUUIDRef CFUUIDCreateFromUUIDBytes(CFAllocatorRef, CFUUIDBytes bytes) {
    return UUID::create(bytesOf(bytes));
}

CFUUIDRef CFUUIDCreateFromString(CFAllocatorRef, CFStringRef uuidString) {
    if (!qvplat::stringCast(uuidString)) return nullptr;
    std::optional<UUID::Bytes> bytes = UUID::parse(qvplat::String::view(uuidString));
    return bytes ? UUID::create(*bytes) : nullptr;
}

CFStringRef CFUUIDCreateString(CFAllocatorRef, CFUUIDRef uuid) {
    const UUID* object = uuidCast(uuid);
    return object ? qvplat::String::fromUTF8(object->text()) : nullptr;
}

CFUUIDRef CFUUIDGetConstantUUIDWithBytes(CFAllocatorRef, UInt8 byte0, UInt8 byte1, UInt8 byte2,
                                         UInt8 byte3, UInt8 byte4, UInt8 byte5, UInt8 byte6,
                                         UInt8 byte7, UInt8 byte8, UInt8 byte9, UInt8 byte10,
                                         UInt8 byte11, UInt8 byte12, UInt8 byte13, UInt8 byte14,
                                         UInt8 byte15) {
    return UUID::constant({byte0, byte1, byte2, byte3, byte4, byte5, byte6, byte7, byte8, byte9,
                           byte10, byte11, byte12, byte13, byte14, byte15});
}

CFUUIDBytes CFUUIDGetUUIDBytes(CFUUIDRef uuid) {
    CFUUIDBytes out{};
    const UUID* object = uuidCast(uuid);
    if (object) std::memcpy(&out, object->bytes().data(), sizeof out);
    return out;
}
