#pragma once
// The record behind CFTimeZoneRef: a zone of ICU's time-zone data. Private to Platform/.

#include "Platform/CoreFoundation/CFTimeZone.h"
#include "Platform/CoreFoundation/IcuI18n.h"
#include "Platform/CoreFoundation/Runtime.h"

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
    explicit TimeZone(OwnedCalendar zone);
    ~TimeZone() override;

    // ICU's C calls reach a zone through a calendar set in it; its time is set for each
    // question asked.
    OwnedCalendar zone_;
    Owned<CFStringRef> name_;
};

}  // namespace qvplat
