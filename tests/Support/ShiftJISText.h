#pragma once
// Test texts written in UTF-8 and used as Mac Japanese bytes, and bytes shown in hex, so that
// a failing comparison of Shift-JIS text says which bytes differ.

#include <cstdio>
#include <string>
#include <string_view>

#include "Platform/CoreFoundation/CoreFoundation.h"

// The Mac Japanese bytes of a UTF-8 text; "(unencodable)" when a character has none.
inline std::string sjis(std::string_view utf8) {
    CFStringRef text =
        CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(utf8.data()),
                                static_cast<CFIndex>(utf8.size()), kCFStringEncodingUTF8, false);
    if (!text) return "(unencodable)";
    CFRange all = CFRangeMake(0, CFStringGetLength(text));
    CFIndex needed = 0;
    CFIndex converted =
        CFStringGetBytes(text, all, kCFStringEncodingMacJapanese, 0, false, nullptr, 0, &needed);
    std::string bytes(static_cast<std::size_t>(needed), '\0');
    CFStringGetBytes(text, all, kCFStringEncodingMacJapanese, 0, false,
                     reinterpret_cast<UInt8*>(bytes.data()), needed, nullptr);
    bool whole = converted == all.length;
    CFRelease(text);
    return whole ? bytes : "(unencodable)";
}

inline std::string hex(std::string_view bytes) {
    std::string out;
    for (unsigned char byte : bytes) {
        char text[4];
        std::snprintf(text, sizeof text, "%02X ", byte);
        out += text;
    }
    if (!out.empty()) out.pop_back();
    return out;
}
