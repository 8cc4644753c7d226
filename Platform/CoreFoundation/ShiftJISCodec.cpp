#include "Platform/CoreFoundation/ShiftJISCodec.h"

#include "Platform/CoreFoundation/IcuCodec.h"

namespace qvplat {

bool isShiftJISEncoding(CFStringEncoding encoding) {
    return encoding == kCFStringEncodingMacJapanese || encoding == kCFStringEncodingShiftJIS ||
           encoding == kCFStringEncodingDOSJapanese;
}

std::unique_ptr<TextCodec> openShiftJISCodec() {
    return IcuCodec::open("windows-31j", JisCodePoints::Accepted, ControlCodes::SwappedByConverter);
}

}  // namespace qvplat
