#include "Platform/CoreFoundation/Runtime.h"

#include <cstdio>
#include <vector>

#include "Platform/CoreFoundation/String.h"

namespace qvplat {
namespace {

std::size_t gLiveObjects = 0;

std::vector<const char*>& typeNames() {
    // Index is the type id; the order is that of CoreTypeID.
    static std::vector<const char*> names = {
        nullptr,        "CFString", "CFData", "CFNumber", "CFBoolean", "CFNull",     "CFArray",
        "CFDictionary", "CFUUID",   "CFURL",  "CFDate",   "CFBundle",  "CFTimeZone",
    };
    return names;
}

}  // namespace

const char* typeName(CFTypeID type) {
    const auto& names = typeNames();
    return type < names.size() ? names[type] : nullptr;
}

CFTypeID registerDynamicType(const char* name) {
    auto& names = typeNames();
    names.push_back(name);
    return names.size() - 1;
}

Object::Object(CFTypeID type) : type_(type) { ++gLiveObjects; }

Object::~Object() {
    if (!immortal_) --gLiveObjects;
}

void Object::makeImmortal() {
    if (!immortal_) --gLiveObjects;
    immortal_ = true;
}

void Object::retain() const {
    if (!immortal_) ++count_;
}

void Object::release() const {
    if (immortal_) return;
    if (--count_ == 0) delete this;
}

CFHashCode Object::hash() const { return reinterpret_cast<CFHashCode>(this) >> 4; }

std::u16string Object::description() const {
    char text[96];
    const char* name = typeName(type_);
    std::snprintf(text, sizeof text, "<%s %p>", name ? name : "CFType",
                  static_cast<const void*>(this));
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

std::size_t Object::liveCount() { return gLiveObjects; }

}  // namespace qvplat

using qvplat::asObject;

CFTypeRef CFRetain(CFTypeRef object) {
    if (object) asObject(object)->retain();
    return object;
}

void CFRelease(CFTypeRef object) {
    if (object) asObject(object)->release();
}

CFIndex CFGetRetainCount(CFTypeRef object) { return object ? asObject(object)->retainCount() : 0; }

Boolean CFEqual(CFTypeRef a, CFTypeRef b) {
    if (a == b) return true;
    if (!a || !b) return false;
    const qvplat::Object& left = *asObject(a);
    const qvplat::Object& right = *asObject(b);
    return left.typeID() == right.typeID() && left.equals(right);
}

CFHashCode CFHash(CFTypeRef object) { return object ? asObject(object)->hash() : 0; }

CFStringRef CFCopyDescription(CFTypeRef object) {
    if (!object) return nullptr;
    return qvplat::String::create(asObject(object)->description());
}

CFTypeID CFGetTypeID(CFTypeRef object) { return object ? asObject(object)->typeID() : 0; }

CFStringRef CFCopyTypeIDDescription(CFTypeID type) {
    const char* name = qvplat::typeName(type);
    return name ? qvplat::String::fromUTF8(name) : nullptr;
}

CFAllocatorRef CFGetAllocator(CFTypeRef) { return kCFAllocatorDefault; }

void CFShow(CFTypeRef object) {
    if (!object) {
        std::fputs("(null)\n", stderr);
        return;
    }
    qvplat::Owned<CFStringRef> description(CFCopyDescription(object));
    std::fprintf(stderr, "%s\n", qvplat::String::toUTF8(description.get()).c_str());
}
