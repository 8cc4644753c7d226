// The standard alert's window: an icon column (but for plain alerts), the message, the
// explanation below it, and a row of buttons along the bottom: default at the right, cancel
// to its left, other at the left of the text.

#include <algorithm>
#include <string_view>

#include "Platform/CoreFoundation/String.h"
#include "Platform/Graphics/ThemeText.h"
#include "Platform/HIToolbox/StandardAlert.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

constexpr SInt16 kWidth = 420;
constexpr SInt16 kMargin = 20;
constexpr SInt16 kIconSize = 64;
constexpr SInt16 kIconGap = 16;
constexpr SInt16 kTextGap = 8;
constexpr SInt16 kExplanationFontSize = 11;
constexpr SInt16 kButtonHeight = 20;
constexpr SInt16 kButtonGap = 12;
constexpr SInt16 kOtherGap = 24;
constexpr SInt16 kButtonPadding = 14;
constexpr SInt16 kMinimumButtonWidth = 69;
constexpr SInt16 kButtonsAbove = 20;

using Params = AlertStdCFStringAlertParamRec;

struct ButtonPlace {
    DialogItemIndex item;
    UInt32 command;
    CFStringRef Params::*text;
    std::u16string_view platformText;  // what kAlertDefault...Text stands for
};

constexpr ButtonPlace kPlaces[] = {
    {kAlertStdAlertOKButton, kHICommandOK, &Params::defaultText, u"OK"},
    {kAlertStdAlertCancelButton, kHICommandCancel, &Params::cancelText, u"Cancel"},
    {kAlertStdAlertOtherButton, kHICommandOther, &Params::otherText, u"Don't Save"},
};

bool isPlatformTextMarker(CFStringRef text) { return text == kAlertDefaultOKText; }

struct Buttons {
    CFStringRef titles[3]{};  // by item - 1; null: no such button
};

OSStatus resolveTitles(const Params& params, Buttons& out) {
    for (const ButtonPlace& place : kPlaces) {
        CFStringRef text = params.*place.text;
        if (isPlatformTextMarker(text)) {
            text = String::constant(place.platformText);
        } else if (text && !objectCast<String>(text)) {
            return paramErr;
        }
        out.titles[place.item - 1] = text;
    }
    if (std::none_of(std::begin(out.titles), std::end(out.titles),
                     [](CFStringRef title) { return title != nullptr; })) {
        out.titles[0] = String::constant(kPlaces[0].platformText);
    }
    return noErr;
}

// The message is set in the emphasized system font, the explanation in the small one, the
// buttons' titles in the system font, as the controls that show them draw them.
constexpr ThemeFontID kMessageFont = kThemeEmphasizedSystemFont;
constexpr ThemeFontID kExplanationFont = kThemeSmallSystemFont;
constexpr ThemeFontID kButtonFont = kThemeSystemFont;

SInt16 lineHeight(ThemeFontID font) {
    Point size{};
    GetThemeTextDimensions(CFSTR("Ag"), font, kThemeStateActive, false, &size, nullptr);
    return size.v;
}

// How high the text is set wrapped to the width: one line at least.
SInt16 textHeight(CFStringRef text, SInt16 width, ThemeFontID font) {
    Point size{.v = 0, .h = width};
    if (!text || GetThemeTextDimensions(text, font, kThemeStateActive, true, &size, nullptr)) {
        size.v = 0;
    }
    return std::min<SInt16>(std::max(size.v, lineHeight(font)), 0x3FFF);
}

struct Layout {
    SInt16 width = kWidth;
    SInt16 textLeft = kMargin;
    Rect message{};
    Rect explanation{};
    Rect buttons[3]{};  // by item - 1
    SInt16 height = 0;
};

SInt16 buttonWidth(CFStringRef title) {
    if (!title) return 0;
    Point size{};
    GetThemeTextDimensions(title, kButtonFont, kThemeStateActive, false, &size, nullptr);
    const int width = size.h + 2 * kButtonPadding;
    return static_cast<SInt16>(std::max(int{kMinimumButtonWidth}, width));
}

// Right to left from the default button; the other button keeps to the left, and the window
// widens when the row would not fit.
void layOutButtons(const Buttons& buttons, SInt16 top, Layout& layout) {
    SInt16 widths[3];
    int row = 0;
    for (int i = 0; i < 3; ++i) {
        widths[i] = buttonWidth(buttons.titles[i]);
        if (widths[i] == 0) continue;
        if (row > 0) row += i == kAlertStdAlertOtherButton - 1 ? kOtherGap : kButtonGap;
        row += widths[i];
    }
    layout.width = static_cast<SInt16>(std::max(int{kWidth}, layout.textLeft + row + kMargin));
    auto right = static_cast<SInt16>(layout.width - kMargin);
    for (int i = 0; i < 3; ++i) {
        if (widths[i] == 0) continue;
        bool other = i == kAlertStdAlertOtherButton - 1;
        SInt16 left = other ? layout.textLeft : static_cast<SInt16>(right - widths[i]);
        layout.buttons[i] = Rect{top, left, static_cast<SInt16>(top + kButtonHeight),
                                 static_cast<SInt16>(left + widths[i])};
        if (!other) right = static_cast<SInt16>(left - kButtonGap);
    }
}

Layout layOut(const AlertContents& contents, const Buttons& buttons) {
    Layout layout;
    if (contents.type != kAlertPlainAlert) layout.textLeft = kMargin + kIconSize + kIconGap;
    layOutButtons(buttons, 0, layout);
    auto textRight = static_cast<SInt16>(layout.width - kMargin);
    auto textWidth = static_cast<SInt16>(textRight - layout.textLeft);
    auto bottom =
        static_cast<SInt16>(kMargin + textHeight(contents.message, textWidth, kMessageFont));
    layout.message = Rect{kMargin, layout.textLeft, bottom, textRight};
    if (contents.explanation) {
        auto top = static_cast<SInt16>(bottom + kTextGap);
        bottom = static_cast<SInt16>(top +
                                     textHeight(contents.explanation, textWidth, kExplanationFont));
        layout.explanation = Rect{top, layout.textLeft, bottom, textRight};
    }
    if (contents.type != kAlertPlainAlert) bottom = std::max<SInt16>(bottom, kMargin + kIconSize);
    auto buttonsTop = static_cast<SInt16>(bottom + kButtonsAbove);
    layOutButtons(buttons, buttonsTop, layout);
    layout.height = static_cast<SInt16>(buttonsTop + kButtonHeight + kMargin);
    return layout;
}

OSStatus addTexts(WindowRef window, const AlertContents& contents, const Layout& layout) {
    ControlRef text = nullptr;
    ControlFontStyleRec emphasized{};
    emphasized.flags = kControlUseFaceMask;
    emphasized.style = 1;  // bold
    OSStatus status =
        CreateStaticTextControl(window, &layout.message, contents.message, &emphasized, &text);
    if (status != noErr || !contents.explanation) return status;
    ControlFontStyleRec small{};
    small.flags = kControlUseSizeMask;
    small.size = kExplanationFontSize;
    return CreateStaticTextControl(window, &layout.explanation, contents.explanation, &small,
                                   &text);
}

OSStatus addButton(WindowRef window, const ButtonPlace& place, CFStringRef title,
                   const Rect& bounds, ControlRef* outButton) {
    OSStatus status = CreatePushButtonControl(window, &bounds, title, outButton);
    if (status == noErr) status = SetControlCommandID(*outButton, place.command);
    return status;
}

OSStatus addButtons(WindowRef window, const Buttons& buttons, const Layout& layout,
                    ControlRef (&made)[3]) {
    for (const ButtonPlace& place : kPlaces) {
        int i = place.item - 1;
        if (!buttons.titles[i]) continue;
        OSStatus status = addButton(window, place, buttons.titles[i], layout.buttons[i], &made[i]);
        if (status != noErr) return status;
    }
    return noErr;
}

ControlRef buttonFor(DialogItemIndex item, ControlRef (&made)[3]) {
    if (item < kAlertStdAlertOKButton || item > kAlertStdAlertOtherButton) return nullptr;
    return made[item - 1];
}

}  // namespace

OSStatus makeAlertWindow(WindowClass windowClass, const AlertContents& contents,
                         void (*place)(WindowRef window), Window** outWindow) {
    Buttons buttons;
    if (OSStatus status = resolveTitles(contents.params, buttons); status != noErr) return status;
    if ((contents.message && !objectCast<String>(contents.message)) ||
        (contents.explanation && !objectCast<String>(contents.explanation))) {
        return paramErr;
    }
    Layout layout = layOut(contents, buttons);
    Rect bounds{0, 0, layout.height, layout.width};
    WindowRef window = nullptr;
    OSStatus status =
        CreateNewWindow(windowClass, kWindowStandardHandlerAttribute, &bounds, &window);
    if (status != noErr) return status;
    ControlRef made[3]{};
    if (contents.type != kAlertPlainAlert) {
        status =
            addAlertIcon(window, Rect{kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize},
                         contents.type);
    }
    if (status == noErr) status = addTexts(window, contents, layout);
    if (status == noErr) status = addButtons(window, buttons, layout, made);
    if (status != noErr) {
        DisposeWindow(window);
        return status;
    }
    SetWindowDefaultButton(window, buttonFor(contents.params.defaultButton, made));
    SetWindowCancelButton(window, buttonFor(contents.params.cancelButton, made));
    if (place) place(window);
    *outWindow = window;
    return noErr;
}

OSStatus readParams(const AlertStdCFStringAlertParamRec* params, AlertContents& contents) {
    if (!params)
        return GetStandardAlertDefaultParams(&contents.params, kStdCFStringAlertVersionOne);
    if (params->version != kStdCFStringAlertVersionOne) return paramErr;
    contents.params = *params;
    return noErr;
}

DialogItemIndex alertItemFor(UInt32 commandID) {
    for (const ButtonPlace& place : kPlaces) {
        if (place.command == commandID) return place.item;
    }
    return 0;
}

UInt32 commandOf(EventRef event) {
    HICommand command{};
    if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command,
                          nullptr, &command) != noErr) {
        return 0;
    }
    return command.commandID;
}

}  // namespace qvplat
