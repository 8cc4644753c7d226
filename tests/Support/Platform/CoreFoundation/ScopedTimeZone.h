#pragma once
// The system time zone set for one test through TZ, as a user's setting would set it, and
// forgotten again afterwards.

#include "Platform/CoreFoundation/CFTimeZone.h"
#include "Support/ScopedEnvironment.h"

class ScopedTimeZone {
public:
    // An identifier of the time-zone database ("Asia/Tokyo").
    explicit ScopedTimeZone(const char* zone) {
        environment_.set("TZ", zone);
        CFTimeZoneResetSystem();
    }
    ~ScopedTimeZone() { CFTimeZoneResetSystem(); }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    ScopedEnvironment environment_{"TZ"};
};
