#pragma once
// Gestalt: the system's answers about itself, by selector.

#include "Platform/CoreFoundation/MacTypes.h"

inline constexpr OSErr gestaltUndefSelectorErr = -5551;

// Gestalt selectors.
inline constexpr OSType gestaltSystemVersion = 'sysv';
inline constexpr OSType gestaltSystemVersionMajor = 'sys1';
inline constexpr OSType gestaltSystemVersionMinor = 'sys2';
inline constexpr OSType gestaltSystemVersionBugFix = 'sys3';
inline constexpr OSType gestaltMenuMgrAttr = 'menu';
inline constexpr SInt32 gestaltMenuMgrPresentBit = 0;
inline constexpr SInt32 gestaltMenuMgrAquaLayoutBit = 1;
inline constexpr SInt32 gestaltMenuMgrPresentMask = 1 << gestaltMenuMgrPresentBit;
inline constexpr SInt32 gestaltMenuMgrAquaLayoutMask = 1 << gestaltMenuMgrAquaLayoutBit;

// The platform stand-in reports system version 10.4.9 ('sysv' 0x1049) and a menu manager
// with the Aqua layout. gestaltUndefSelectorErr for other selectors, paramErr for a null
// response.
OSErr Gestalt(OSType selector, SInt32* response);
