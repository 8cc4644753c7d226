#pragma once
// The Scrap Manager: the process's clipboard. The current scrap holds flavours, each a type
// with its bytes and flags, put there after ClearCurrentScrap and read back by type. Text
// comes in two flavours that stand for each other: 'TEXT' (Mac Japanese, Shift-JIS bytes)
// and 'utxt' (UTF-16 in the processor's byte order). A scrap holding one answers for the
// other as well, converting on first request and marking that flavour
// kScrapFlavorMaskTranslated; a character 'TEXT' has no form for becomes '?'.

#include "Platform/CoreFoundation/MacTypes.h"

typedef struct OpaqueScrapRef* ScrapRef;
typedef FourCharCode ScrapFlavorType;
typedef UInt32 ScrapFlavorFlags;

enum : ScrapFlavorType {
    kScrapFlavorTypeText = 'TEXT',
    kScrapFlavorTypeUnicode = 'utxt',
};

enum : ScrapFlavorFlags {
    kScrapFlavorMaskNone = 0,
    kScrapFlavorMaskSenderOnly = 1u << 0,
    kScrapFlavorMaskTranslated = 1u << 1,
};

// A flavour whose data is promised for later; promises are not kept here.
inline constexpr Size kScrapFlavorSizeUnknown = -1;

enum : OSStatus {
    scrapFlavorNotFoundErr = -102,
    internalScrapErr = -4988,
    duplicateScrapFlavorErr = -4989,
    badScrapRefErr = -4990,
    noScrapPromiseKeeperErr = -4993,
    nilScrapFlavorDataErr = -4994,
    illegalScrapFlavorFlagsErr = -4997,
    illegalScrapFlavorTypeErr = -4998,
    illegalScrapFlavorSizeErr = -4999,
};

// The current scrap. A reference stays good until the next ClearCurrentScrap, which empties
// the scrap and makes every earlier reference answer badScrapRefErr.
OSStatus GetCurrentScrap(ScrapRef* scrap);
OSStatus ClearCurrentScrap();

// Adds a flavour once (duplicateScrapFlavorErr for a second put of the type). Flags may be
// kScrapFlavorMaskNone or kScrapFlavorMaskSenderOnly; a promise (null data with
// kScrapFlavorSizeUnknown) answers noScrapPromiseKeeperErr.
OSStatus PutScrapFlavor(ScrapRef scrap, ScrapFlavorType flavorType, ScrapFlavorFlags flavorFlags,
                        Size flavorSize, const void* flavorData);
// scrapFlavorNotFoundErr for a type the scrap neither holds nor can convert to.
OSStatus GetScrapFlavorFlags(ScrapRef scrap, ScrapFlavorType flavorType,
                             ScrapFlavorFlags* flavorFlags);
OSStatus GetScrapFlavorSize(ScrapRef scrap, ScrapFlavorType flavorType, Size* flavorSize);
// byteCount gives the destination's size and comes back as the number of bytes copied: as
// many of the flavour's bytes as fit.
OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType flavorType, Size* byteCount,
                            void* destination);
