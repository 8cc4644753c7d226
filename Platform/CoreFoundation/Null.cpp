#include "Platform/CoreFoundation/Null.h"

namespace qvplat {
namespace {

// Built before ordinary static initializers and never destroyed, like the booleans.
struct NullConstant {
    NullConstant() : null() {}
    ~NullConstant() {}
    union {
        Null null;
    };
};

NullConstant gNull __attribute__((init_priority(101)));

}  // namespace

Null::Null() : Object(kTypeID) { makeImmortal(); }

}  // namespace qvplat

const CFNullRef kCFNull = &qvplat::gNull.null;

CFTypeID CFNullGetTypeID() { return qvplat::Null::kTypeID; }
