#pragma once
// The Shift-JIS codec, which serves Mac Japanese, Shift-JIS and DOS Japanese alike: Windows
// code page 932 through ICU's converter (IcuCodec.cpp does the converting), whose user-defined
// area 0xF040-0xF9FC maps to U+E000-U+E757 so that carrier pictograms survive a round trip.
// It takes the JIS table's code points of the characters that the JIS and Microsoft tables map
// differently, and undoes ICU's swap of three control codes. Private to Platform/.

#include <memory>

#include "Platform/CoreFoundation/TextEncoding.h"

namespace qvplat {

// Mac Japanese, Shift-JIS or DOS Japanese: the encodings the one codec serves.
bool isShiftJISEncoding(CFStringEncoding encoding);
std::unique_ptr<TextCodec> openShiftJISCodec();

}  // namespace qvplat
