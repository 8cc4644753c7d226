#pragma once
// The host's own texts in the person's language: the host bundle's string tables, looked up as
// a tool's are, so the host's menus and windows speak the language the tool's do. Where the
// tables have no entry (a host run outside its bundle), or for a null key, the English given
// (UTF-8) serves.

#include "Platform/CoreFoundation/CoreFoundation.h"

// Owned.
CFStringRef copyHostText(CFStringRef key, const char* english);
