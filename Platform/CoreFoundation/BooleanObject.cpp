#include "Platform/CoreFoundation/BooleanObject.h"

namespace qvplat {
namespace {

// Built before any ordinary static initializer (so another file's statics may use the
// constants) and never destroyed (so code running at exit may still release them).
struct BooleanConstants {
    BooleanConstants() : yes(true), no(false) {}
    ~BooleanConstants() {}
    union {
        BooleanObject yes;
    };
    union {
        BooleanObject no;
    };
};

BooleanConstants gBooleans __attribute__((init_priority(101)));

}  // namespace

BooleanObject::BooleanObject(bool value) : Object(kTypeID), value_(value) { makeImmortal(); }

std::u16string BooleanObject::description() const {
    return Object::description() + (value_ ? u"{value = true}" : u"{value = false}");
}

}  // namespace qvplat

const CFBooleanRef kCFBooleanTrue = &qvplat::gBooleans.yes;
const CFBooleanRef kCFBooleanFalse = &qvplat::gBooleans.no;

CFTypeID CFBooleanGetTypeID() { return qvplat::BooleanObject::kTypeID; }

Boolean CFBooleanGetValue(CFBooleanRef boolean) {
    const auto* object = qvplat::objectCast<qvplat::BooleanObject>(boolean);
    return object && object->value();
}
