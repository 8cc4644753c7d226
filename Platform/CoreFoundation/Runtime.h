#pragma once
// The object runtime behind every counted platform object. Private to Platform/.

#include <cstddef>
#include <string>

#include "Platform/CoreFoundation/CFBase.h"

namespace qvplat {

// Type ids in their fixed order of registration. Managers outside Core Foundation
// (events, HIObjects, ...) take ids from registerDynamicType().
enum CoreTypeID : CFTypeID {
    kStringTypeID = 1,
    kDataTypeID,
    kNumberTypeID,
    kBooleanTypeID,
    kNullTypeID,
    kArrayTypeID,
    kDictionaryTypeID,
    kUUIDTypeID,
    kURLTypeID,
    kDateTypeID,
    kBundleTypeID,
    kTimeZoneTypeID,
    kFirstDynamicTypeID,
};

// The name of a registered type ("CFString"), or null for an unknown id.
const char* typeName(CFTypeID type);
CFTypeID registerDynamicType(const char* name);

// Base of every counted object. Counts are not atomic: everything runs on one thread.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    CFTypeID typeID() const { return type_; }
    void retain() const;
    // Drops one reference and destroys the object when it was the last.
    void release() const;
    CFIndex retainCount() const { return count_; }
    bool isImmortal() const { return immortal_; }

    // Called only with another object of the same type id.
    virtual bool equals(const Object& other) const { return this == &other; }
    virtual CFHashCode hash() const;
    virtual std::u16string description() const;

    // Objects alive now, immortal ones excepted: tests compare it before and after.
    static std::size_t liveCount();

protected:
    explicit Object(CFTypeID type);
    virtual ~Object();
    // Constants (CFSTR strings, kCFBooleanTrue, uniqued UUIDs) ignore retain and release.
    void makeImmortal();

private:
    CFTypeID type_;
    mutable CFIndex count_ = 1;
    bool immortal_ = false;
};

inline const Object* asObject(CFTypeRef ref) { return static_cast<const Object*>(ref); }

// The object as T when its type id is T's, otherwise null.
template <class T>
const T* objectCast(CFTypeRef ref) {
    const Object* object = asObject(ref);
    return object && object->typeID() == T::kTypeID ? static_cast<const T*>(object) : nullptr;
}

template <class T>
T* mutableObjectCast(CFTypeRef ref) {
    return const_cast<T*>(objectCast<T>(ref));
}

// Owns one reference to a platform object, for use inside Platform/.
template <class Ref>
class Owned {
public:
    Owned() = default;
    // Takes over a reference the caller owns (a Create or Copy result).
    explicit Owned(Ref ref) : ref_(ref) {}
    Owned(const Owned& other) : ref_(other.ref_) {
        if (ref_) asObject(ref_)->retain();
    }
    Owned(Owned&& other) noexcept : ref_(other.ref_) { other.ref_ = nullptr; }
    Owned& operator=(Owned other) noexcept {
        std::swap(ref_, other.ref_);
        return *this;
    }
    ~Owned() {
        if (ref_) asObject(ref_)->release();
    }
    static Owned retained(Ref ref) {
        if (ref) asObject(ref)->retain();
        return Owned(ref);
    }
    Ref get() const { return ref_; }
    // Hands the reference to the caller, who then owns it.
    Ref release() {
        Ref ref = ref_;
        ref_ = nullptr;
        return ref;
    }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    Ref ref_ = nullptr;
};

}  // namespace qvplat
