#pragma once
// The record behind CFDateRef. Private to Platform/.

#include "Platform/CoreFoundation/CFDate.h"
#include "Platform/CoreFoundation/Runtime.h"

namespace qvplat {

class Date final : public Object {
public:
    static constexpr CFTypeID kTypeID = kDateTypeID;

    static Date* create(CFAbsoluteTime time) { return new Date(time); }

    CFAbsoluteTime time() const { return time_; }

    bool equals(const Object& other) const override;
    CFHashCode hash() const override;
    std::u16string description() const override;

private:
    explicit Date(CFAbsoluteTime time) : Object(kTypeID), time_(time) {}

    CFAbsoluteTime time_;
};

}  // namespace qvplat
