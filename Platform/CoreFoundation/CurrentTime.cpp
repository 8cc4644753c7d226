#include "Platform/CoreFoundation/CurrentTime.h"

#include <chrono>

#include "Platform/CoreFoundation/CFDate.h"

namespace qvplat {
namespace {

CurrentTimeSource gSource = nullptr;

}  // namespace

void setCurrentTimeSource(CurrentTimeSource source) { gSource = source; }

CFAbsoluteTime systemCurrentTime() {
    std::chrono::duration<double> since1970 = std::chrono::system_clock::now().time_since_epoch();
    return since1970.count() - kCFAbsoluteTimeIntervalSince1970;
}

}  // namespace qvplat

CFAbsoluteTime CFAbsoluteTimeGetCurrent() {
    return qvplat::gSource ? qvplat::gSource() : qvplat::systemCurrentTime();
}
