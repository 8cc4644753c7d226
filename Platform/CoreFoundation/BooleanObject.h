#pragma once
// The record behind CFBooleanRef: two constants, never freed. Private to Platform/.

#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/Runtime.h"

namespace qvplat {

class BooleanObject final : public Object {
public:
    static constexpr CFTypeID kTypeID = kBooleanTypeID;

    explicit BooleanObject(bool value);

    bool value() const { return value_; }

    CFHashCode hash() const override { return value_ ? 1 : 0; }
    std::u16string description() const override;

private:
    bool value_;
};

}  // namespace qvplat
