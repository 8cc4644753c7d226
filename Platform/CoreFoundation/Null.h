#pragma once
// The record behind CFNullRef: one constant, never freed. Private to Platform/.

#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/Runtime.h"

namespace qvplat {

class Null final : public Object {
public:
    static constexpr CFTypeID kTypeID = kNullTypeID;

    Null();

    CFHashCode hash() const override { return 0; }
};

}  // namespace qvplat
