#pragma once
// Building property-list values in tests, and showing them in failure messages.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreFoundation/PropertyListWriter.h"
#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/CoreFoundation/String.h"

namespace plist {

using Value = qvplat::Owned<CFTypeRef>;

inline Value str(std::string_view utf8) { return Value(qvplat::String::fromUTF8(utf8)); }
inline Value integer(SInt64 value) {
    return Value(CFNumberCreate(nullptr, kCFNumberSInt64Type, &value));
}
inline Value real(double value) {
    return Value(CFNumberCreate(nullptr, kCFNumberFloat64Type, &value));
}
inline Value boolean(bool value) {
    return Value::retained(value ? kCFBooleanTrue : kCFBooleanFalse);
}
inline Value date(CFAbsoluteTime time) { return Value(CFDateCreate(nullptr, time)); }
inline Value data(const std::vector<UInt8>& bytes) {
    return Value(CFDataCreate(nullptr, bytes.data(), static_cast<CFIndex>(bytes.size())));
}
inline Value array(const std::vector<Value>& items) {
    CFMutableArrayRef made = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    for (const Value& item : items) CFArrayAppendValue(made, item.get());
    return Value(made);
}
inline Value dict(const std::vector<std::pair<std::string, Value>>& entries) {
    CFMutableDictionaryRef made = CFDictionaryCreateMutable(
        nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    for (const auto& [key, value] : entries) {
        Value keyString = str(key);
        CFDictionarySetValue(made, keyString.get(), value.get());
    }
    return Value(made);
}

// The XML of a value, for failure messages.
inline std::string show(CFTypeRef value) {
    if (!value) return "(null)";
    std::string why;
    auto xml = qvplat::writePropertyList(value, &why);
    return xml ? *xml : "(not writable: " + why + ")";
}

inline Value parse(std::string_view xml, CFOptionFlags options = kCFPropertyListImmutable,
                   std::string* error = nullptr) {
    qvplat::Owned<CFDataRef> bytes(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(xml.data()),
                                                static_cast<CFIndex>(xml.size())));
    CFStringRef errorString = nullptr;
    Value list(CFPropertyListCreateFromXMLData(nullptr, bytes.get(), options, &errorString));
    if (error) *error = qvplat::String::toUTF8(errorString);
    if (errorString) CFRelease(errorString);
    return list;
}

}  // namespace plist
