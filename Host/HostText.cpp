/*
 * Either hands the English string itself to the caller or releases it after the lookup, so the
 * caller owns one string.
 */
#include "Host/HostText.h"

CFStringRef copyHostText(CFStringRef key, const char* english) {
    CFStringRef fallback = CFStringCreateWithCString(nullptr, english, kCFStringEncodingUTF8);
    CFBundleRef main = CFBundleGetMainBundle();
    if (!main || !key) return fallback;
    CFStringRef text = CFBundleCopyLocalizedString(main, key, fallback, nullptr);
    CFRelease(fallback);
    return text;
}
