#pragma once
// The values of nib attributes read from their text; nothing for text that is not one.
// Private to Platform/.

#include <optional>
#include <string_view>

#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/Menus.h"

namespace qvplat {

// Exactly four characters from space to tilde, read big-endian: "cut " is 'cut '.
std::optional<OSType> parseFourCharCode(std::string_view text);
// Decimal, with an optional sign, within the range of the type.
std::optional<SInt32> parseSInt32(std::string_view text);
std::optional<SInt16> parseSInt16(std::string_view text);
// A finite decimal number, such as 12 or -0.5.
std::optional<CGFloat> parseCoordinate(std::string_view text);
// "true" or "false".
std::optional<bool> parseBoolean(std::string_view text);
// One character from '!' to '~'.
std::optional<CharParameter> parseKeyEquivalent(std::string_view text);
// A class by its name: "document", "plain", "movableModal", ...
std::optional<WindowClass> parseWindowClass(std::string_view text);
// Attribute names separated by spaces ("closeBox resizable"); empty text is no attribute.
std::optional<WindowAttributes> parseWindowAttributes(std::string_view text);

}  // namespace qvplat
