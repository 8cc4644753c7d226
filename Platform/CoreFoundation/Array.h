#pragma once
// The record behind CFArrayRef. Private to Platform/.

#include <vector>

#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/CoreFoundation/String.h"

namespace qvplat {

// Values go in through the retain callback (its result is what is stored) and leave
// through the release callback; null callbacks hold plain pointers compared by identity.
class Array final : public Object {
public:
    static constexpr CFTypeID kTypeID = kArrayTypeID;

    static Array* create(const CFArrayCallBacks* callBacks, Mutability mutability);

    const std::vector<const void*>& values() const { return values_; }
    CFIndex count() const { return static_cast<CFIndex>(values_.size()); }
    bool isMutable() const { return mutable_ == Mutability::Mutable; }
    const CFArrayCallBacks& callBacks() const { return callBacks_; }
    bool valuesEqual(const void* a, const void* b) const;

    // Callers check the index: 0 ... count() for insert, below count() for the others.
    void insert(CFIndex index, const void* value);
    void replace(CFIndex index, const void* value);
    void remove(CFIndex index);
    void removeAll();
    // Reorders without retaining or releasing.
    std::vector<const void*>& reorderableValues() { return values_; }

    bool equals(const Object& other) const override;
    CFHashCode hash() const override { return values_.size(); }
    std::u16string description() const override;

private:
    Array(const CFArrayCallBacks* callBacks, Mutability mutability);
    ~Array() override;

    const void* retainValue(const void* value) const;
    void releaseValue(const void* value) const;

    CFArrayCallBacks callBacks_{};
    Mutability mutable_;
    std::vector<const void*> values_;
};

inline const Array* arrayCast(CFTypeRef ref) { return objectCast<Array>(ref); }
// The array as mutable, or null for an immutable one.
Array* mutableArrayCast(CFTypeRef ref);

}  // namespace qvplat
