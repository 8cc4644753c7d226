#pragma once
// The record behind CFTimeZoneRef: a zone of ICU's time-zone data. Private to Platform/.

#include <unicode/uversion.h>

#include <memory>

#include "Platform/CoreFoundation/CFTimeZone.h"
#include "Platform/CoreFoundation/Runtime.h"

U_NAMESPACE_BEGIN
class TimeZone;
U_NAMESPACE_END

namespace qvplat {

class TimeZone final : public Object {
public:
    static constexpr CFTypeID kTypeID = kTimeZoneTypeID;

    // The zone TZ or else the system's setting names, as ICU finds it.
    static TimeZone* createHost();

    CFStringRef name() const { return name_.get(); }
    CFTimeInterval secondsFromGMT(CFAbsoluteTime at) const;

    bool equals(const Object& other) const override;
    CFHashCode hash() const override;
    std::u16string description() const override;

private:
    explicit TimeZone(std::unique_ptr<icu::TimeZone> zone);
    ~TimeZone() override;

    std::unique_ptr<icu::TimeZone> zone_;
    Owned<CFStringRef> name_;
};

}  // namespace qvplat
