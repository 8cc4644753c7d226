#include "Platform/HIToolbox/NibValues.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qvplat {
namespace {

template <class Integer>
std::optional<Integer> parseInteger(std::string_view text) {
    // from_chars takes no '+', and "+-1" must stay refused.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    Integer value{};
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || status != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

struct NamedClass {
    std::string_view name;
    WindowClass windowClass;
};
constexpr NamedClass kClasses[] = {
    {"alert", kAlertWindowClass},           {"movableAlert", kMovableAlertWindowClass},
    {"modal", kModalWindowClass},           {"movableModal", kMovableModalWindowClass},
    {"floating", kFloatingWindowClass},     {"document", kDocumentWindowClass},
    {"utility", kUtilityWindowClass},       {"help", kHelpWindowClass},
    {"sheet", kSheetWindowClass},           {"toolbar", kToolbarWindowClass},
    {"plain", kPlainWindowClass},           {"overlay", kOverlayWindowClass},
    {"sheetAlert", kSheetAlertWindowClass}, {"altPlain", kAltPlainWindowClass},
    {"drawer", kDrawerWindowClass},
};

struct NamedAttributes {
    std::string_view name;
    WindowAttributes attributes;
};
constexpr NamedAttributes kAttributes[] = {
    {"closeBox", kWindowCloseBoxAttribute},
    {"horizontalZoom", kWindowHorizontalZoomAttribute},
    {"verticalZoom", kWindowVerticalZoomAttribute},
    {"fullZoom", kWindowFullZoomAttribute},
    {"collapseBox", kWindowCollapseBoxAttribute},
    {"resizable", kWindowResizableAttribute},
    {"sideTitlebar", kWindowSideTitlebarAttribute},
    {"toolbarButton", kWindowToolbarButtonAttribute},
    {"metal", kWindowMetalAttribute},
    {"noUpdates", kWindowNoUpdatesAttribute},
    {"noActivates", kWindowNoActivatesAttribute},
    {"opaqueForEvents", kWindowOpaqueForEventsAttribute},
    {"compositing", kWindowCompositingAttribute},
    {"noShadow", kWindowNoShadowAttribute},
    {"hideOnSuspend", kWindowHideOnSuspendAttribute},
    {"standardHandler", kWindowStandardHandlerAttribute},
    {"hideOnFullScreen", kWindowHideOnFullScreenAttribute},
    {"inWindowMenu", kWindowInWindowMenuAttribute},
    {"liveResize", kWindowLiveResizeAttribute},
    {"ignoreClicks", kWindowIgnoreClicksAttribute},
    {"noConstrain", kWindowNoConstrainAttribute},
    {"standardDocument", kWindowStandardDocumentAttributes},
    {"standardFloating", kWindowStandardFloatingAttributes},
};

std::optional<WindowAttributes> attributesNamed(std::string_view name) {
    for (const NamedAttributes& known : kAttributes) {
        if (known.name == name) return known.attributes;
    }
    return std::nullopt;
}

}  // namespace

std::optional<OSType> parseFourCharCode(std::string_view text) {
    if (text.size() != 4) return std::nullopt;
    OSType code = 0;
    for (char c : text) {
        if (c < ' ' || c > '~') return std::nullopt;
        code = code << 8 | static_cast<unsigned char>(c);
    }
    return code;
}

std::optional<SInt32> parseSInt32(std::string_view text) { return parseInteger<SInt32>(text); }

std::optional<SInt16> parseSInt16(std::string_view text) { return parseInteger<SInt16>(text); }

std::optional<CGFloat> parseCoordinate(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    double value = 0;
    auto [end, status] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || status != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value) || std::abs(value) > std::numeric_limits<CGFloat>::max()) {
        return std::nullopt;
    }
    return static_cast<CGFloat>(value);
}

std::optional<bool> parseBoolean(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::optional<CharParameter> parseKeyEquivalent(std::string_view text) {
    if (text.size() != 1 || text[0] <= ' ' || text[0] > '~') return std::nullopt;
    return static_cast<CharParameter>(text[0]);
}

std::optional<WindowClass> parseWindowClass(std::string_view text) {
    for (const NamedClass& known : kClasses) {
        if (known.name == text) return known.windowClass;
    }
    return std::nullopt;
}

std::optional<WindowAttributes> parseWindowAttributes(std::string_view text) {
    WindowAttributes attributes = kWindowNoAttributes;
    while (!text.empty()) {
        std::size_t space = text.find(' ');
        std::string_view word = text.substr(0, space);
        if (!word.empty()) {
            std::optional<WindowAttributes> named = attributesNamed(word);
            if (!named) return std::nullopt;
            attributes |= *named;
        }
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    }
    return attributes;
}

}  // namespace qvplat
