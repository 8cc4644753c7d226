// The theme's drawing calls, drawn into a view's context: sheets of every kind in its states,
// compared with reference images (at most 0.5% of the pixels off by more than 24 in a channel:
// text and curves are antialiased), an inverted context drawing what a normal one does, the
// brush fill, and the calls' refusals.

#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>
#include <string>

#include "Platform/CoreFoundation/String.h"
#include "Platform/Graphics/CGContext.h"
#include "Platform/HIToolbox/ThemeDrawing.h"
#include "Support/ExpectedImage.h"

namespace {

using qvplat::String;

constexpr qvtest::ImageTolerance kTolerance{0.005, 24};

// A surface on the dialog background and a view's context over it, origin at the top left.
class Canvas {
public:
    Canvas(int width, int height)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
        cairo_t* cr = cairo_create(surface_);
        cairo_set_source_rgb(cr, 0xEC / 255.0, 0xEC / 255.0, 0xEC / 255.0);
        cairo_paint(cr);
        context_ = qvplat::createViewContext(cr, static_cast<CGFloat>(height));
        cairo_destroy(cr);
    }
    ~Canvas() {
        CGContextRelease(context_);
        cairo_surface_destroy(surface_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    CGContextRef context() const { return context_; }
    cairo_surface_t* surface() const { return surface_; }

    testing::AssertionResult matches(const std::string& name) const {
        cairo_surface_flush(surface_);
        const qvtest::DrawnPixels pixels{
            cairo_image_surface_get_data(surface_), cairo_image_surface_get_width(surface_),
            cairo_image_surface_get_height(surface_), cairo_image_surface_get_stride(surface_)};
        return qvtest::matchesExpectedImage(
            pixels, qvtest::expectedImagePath("Platform/HIToolbox", name), kTolerance,
            [this](const std::string& to) { return qvplat::writePNG(surface_, to); });
    }

    void label(const HIRect& rect, const char16_t* text, SInt16 just = teFlushLeft,
               qvplat::ThemeColor color = qvplat::themeGrey(30)) const {
        qvplat::drawThemeLabel(context_, String::constant(text), kThemeSystemFont, rect, just,
                               color);
    }

private:
    cairo_surface_t* surface_;
    CGContextRef context_ = nullptr;
};

// The columns of the sheets: the states a control is drawn in.
struct Column {
    ThemeDrawState state;
    ThemeButtonAdornment adornment;
};

constexpr Column kColumns[] = {
    {kThemeStateActive, kThemeAdornmentNone},   {kThemeStatePressed, kThemeAdornmentNone},
    {kThemeStateInactive, kThemeAdornmentNone}, {kThemeStateUnavailable, kThemeAdornmentNone},
    {kThemeStateActive, kThemeAdornmentFocus},
};

CGFloat columnLeft(int column) { return 12 + 130.0f * column; }

HIThemeButtonDrawInfo buttonInfo(ThemeButtonKind kind, ThemeButtonValue value,
                                 const Column& column) {
    return HIThemeButtonDrawInfo{.version = 0,
                                 .state = column.state,
                                 .kind = kind,
                                 .value = value,
                                 .adornment = column.adornment,
                                 .animation = {}};
}

// Rows: radio buttons off, on and mixed; popup buttons; combo boxes; little arrows. Columns:
// active, pressed, inactive, disabled, focused; the little arrows are pressed in their upper
// half in the second column and their lower half in the last.
TEST(ThemeDrawing, ButtonsOfEveryKindInEveryState) {
    Canvas canvas(660, 196);
    struct Row {
        ThemeButtonKind kind;
        ThemeButtonValue value;
        const char16_t* label;
        CGFloat width;
        CGFloat height;
    };
    const Row rows[] = {
        {kThemeRadioButton, kThemeButtonOff, u"Radio ラジオ", 110, 18},
        {kThemeRadioButton, kThemeButtonOn, u"On", 110, 18},
        {kThemeRadioButton, kThemeButtonMixed, u"Mixed", 110, 18},
        {kThemePopupButton, kThemeButtonOff, u"選択 Pick", 110, 20},
        {kThemeComboBox, kThemeButtonOff, u"090-1234", 110, 22},
        {kThemeIncDecButton, kThemeButtonOff, nullptr, 14, 22},
    };
    CGFloat top = 12;
    for (const Row& row : rows) {
        for (int c = 0; c < 5; ++c) {
            Column column = kColumns[c];
            if (row.kind == kThemeIncDecButton && c == 1) column.state = kThemeStatePressedUp;
            if (row.kind == kThemeIncDecButton && c == 4) {
                column = {kThemeStatePressedDown, kThemeAdornmentNone};
            }
            const HIThemeButtonDrawInfo info = buttonInfo(row.kind, row.value, column);
            const HIRect bounds = CGRectMake(columnLeft(c), top, row.width, row.height);
            HIRect label{};
            ASSERT_EQ(HIThemeDrawButton(&bounds, &info, canvas.context(), kHIThemeOrientationNormal,
                                        &label),
                      noErr);
            if (row.label)
                canvas.label(label, row.label, teFlushLeft, qvplat::labelColor(column.state));
        }
        top += row.height + 10;
    }
    EXPECT_TRUE(canvas.matches("theme-buttons"));
}

HIThemeTrackDrawInfo scrollBar(HIRect bounds, SInt32 value, SInt32 viewSize,
                               ThemeTrackPressState pressed = 0,
                               ThemeTrackEnableState enable = kThemeTrackActive) {
    const bool horizontal = bounds.size.width > bounds.size.height;
    return HIThemeTrackDrawInfo{
        .version = 0,
        .kind = kThemeScrollBarMedium,
        .bounds = bounds,
        .min = 0,
        .max = 100,
        .value = value,
        .reserved = 0,
        .attributes = static_cast<ThemeTrackAttributes>(kThemeTrackShowThumb |
                                                        (horizontal ? kThemeTrackHorizontal : 0)),
        .enableState = enable,
        .filler1 = 0,
        .trackInfo = {.scrollbar = {.viewsize = viewSize, .pressState = pressed}}};
}

// Vertical bars: at the top showing a tenth, in the middle showing half, at the end showing
// twice the rest, the thumb pressed, the upper arrow pressed, the track below the thumb pressed,
// inactive, with nothing to scroll. Horizontal bars below: active, the right arrow pressed,
// inactive, without arrows.
TEST(ThemeDrawing, ScrollBarsWithTheirThumbsArrowsAndPressedParts) {
    Canvas canvas(330, 250);
    const HIThemeTrackDrawInfo vertical[] = {
        scrollBar(CGRectMake(12, 12, 15, 150), 0, 10),
        scrollBar(CGRectMake(42, 12, 15, 150), 50, 100),
        scrollBar(CGRectMake(72, 12, 15, 150), 100, 200),
        scrollBar(CGRectMake(102, 12, 15, 150), 30, 30, kThemeThumbPressed),
        scrollBar(CGRectMake(132, 12, 15, 150), 30, 30, kThemeTopOutsideArrowPressed),
        scrollBar(CGRectMake(162, 12, 15, 150), 30, 30, kThemeBottomTrackPressed),
        scrollBar(CGRectMake(192, 12, 15, 150), 30, 30, 0, kThemeTrackInactive),
        scrollBar(CGRectMake(222, 12, 15, 150), 0, 30, 0, kThemeTrackNothingToScroll),
    };
    for (const HIThemeTrackDrawInfo& bar : vertical) {
        ASSERT_EQ(HIThemeDrawTrack(&bar, nullptr, canvas.context(), kHIThemeOrientationNormal),
                  noErr);
    }
    HIThemeTrackDrawInfo horizontal[] = {
        scrollBar(CGRectMake(12, 176, 300, 15), 25, 50),
        scrollBar(CGRectMake(12, 196, 300, 15), 75, 50, kThemeRightOutsideArrowPressed),
        scrollBar(CGRectMake(12, 216, 145, 15), 50, 50, 0, kThemeTrackInactive),
        scrollBar(CGRectMake(167, 216, 145, 15), 50, 50),
    };
    horizontal[3].attributes |= kThemeTrackNoScrollBarArrows;
    for (const HIThemeTrackDrawInfo& bar : horizontal) {
        ASSERT_EQ(HIThemeDrawTrack(&bar, nullptr, canvas.context(), kHIThemeOrientationNormal),
                  noErr);
    }
    EXPECT_TRUE(canvas.matches("theme-scroll-bars"));
}

// Group boxes primary and secondary, active and inactive; edit text frames, active, focused,
// inactive and disabled, with text; image wells active, pressed, focused and disabled.
TEST(ThemeDrawing, GroupBoxesTextFramesAndWells) {
    Canvas canvas(560, 214);
    const struct {
        HIThemeGroupBoxKind kind;
        ThemeDrawState state;
    } boxes[] = {{kHIThemeGroupBoxKindPrimary, kThemeStateActive},
                 {kHIThemeGroupBoxKindPrimary, kThemeStateInactive},
                 {kHIThemeGroupBoxKindSecondary, kThemeStateActive},
                 {kHIThemeGroupBoxKindSecondary, kThemeStateInactive}};
    CGFloat left = 12;
    for (const auto& box : boxes) {
        canvas.label(CGRectMake(left, 8, 120, 16), u"Group グループ", teFlushLeft,
                     qvplat::labelColor(box.state));
        const HIRect bounds = CGRectMake(left, 26, 124, 60);
        const HIThemeGroupBoxDrawInfo info{.version = 0, .state = box.state, .kind = box.kind};
        ASSERT_EQ(HIThemeDrawGroupBox(&bounds, &info, canvas.context(), kHIThemeOrientationNormal),
                  noErr);
        left += 136;
    }
    const struct {
        ThemeDrawState state;
        bool focused;
    } fields[] = {{kThemeStateActive, false},
                  {kThemeStateActive, true},
                  {kThemeStateInactive, false},
                  {kThemeStateUnavailable, false}};
    left = 12;
    for (const auto& field : fields) {
        const HIRect bounds = CGRectMake(left, 102, 120, 22);
        const HIThemeFrameDrawInfo info{.version = 0,
                                        .kind = kHIThemeFrameTextFieldSquare,
                                        .state = field.state,
                                        .isFocused = field.focused};
        ASSERT_EQ(HIThemeDrawFrame(&bounds, &info, canvas.context(), kHIThemeOrientationNormal),
                  noErr);
        canvas.label(CGRectInset(bounds, 4, 0), u"メモ memo", teFlushLeft,
                     qvplat::labelColor(field.state));
        left += 136;
    }
    const Column wells[] = {{kThemeStateActive, kThemeAdornmentNone},
                            {kThemeStatePressed, kThemeAdornmentNone},
                            {kThemeStateActive, kThemeAdornmentFocus},
                            {kThemeStateUnavailable, kThemeAdornmentNone}};
    left = 12;
    for (const Column& well : wells) {
        const HIRect bounds = CGRectMake(left, 140, 64, 64);
        const HIThemeButtonDrawInfo info = buttonInfo(kThemePushButton, kThemeButtonOff, well);
        ASSERT_EQ(
            HIThemeDrawGenericWell(&bounds, &info, canvas.context(), kHIThemeOrientationNormal),
            noErr);
        left += 136;
    }
    EXPECT_TRUE(canvas.matches("theme-frames"));
}

// A menu bar with a title normal, selected and disabled; a menu below with items plain,
// selected, disabled and with a submenu, and a separator.
TEST(ThemeDrawing, MenuBarTitlesAndAMenusItems) {
    Canvas canvas(300, 160);
    const HIRect bar = CGRectMake(0, 0, 300, 22);
    const HIThemeMenuBarDrawInfo barInfo{
        .version = 0, .state = kThemeMenuBarNormal, .attributes = 0};
    ASSERT_EQ(
        HIThemeDrawMenuBarBackground(&bar, &barInfo, canvas.context(), kHIThemeOrientationNormal),
        noErr);
    const struct {
        ThemeMenuState state;
        const char16_t* title;
        CGFloat left;
        CGFloat width;
    } titles[] = {{kThemeMenuActive, u"File", 10, 46},
                  {kThemeMenuSelected, u"編集", 56, 44},
                  {kThemeMenuDisabled, u"View", 100, 50}};
    for (const auto& title : titles) {
        const HIRect place = CGRectMake(title.left, 0, title.width, 22);
        const HIThemeMenuTitleDrawInfo info{
            .version = 0, .state = title.state, .attributes = 0, .condensedTitleExtra = 0};
        HIRect label{};
        ASSERT_EQ(HIThemeDrawMenuTitle(&bar, &place, &info, canvas.context(),
                                       kHIThemeOrientationNormal, &label),
                  noErr);
        canvas.label(label, title.title, teFlushLeft,
                     title.state == kThemeMenuSelected   ? qvplat::themeGrey(255)
                     : title.state == kThemeMenuDisabled ? qvplat::themeGrey(170)
                                                         : qvplat::themeGrey(30));
    }
    const HIRect menu = CGRectMake(56, 22, 150, 19 * 4 + 12 + 2);
    const HIThemeMenuDrawInfo menuInfo{.version = 0, .menuType = kThemeMenuTypePullDown};
    ASSERT_EQ(
        HIThemeDrawMenuBackground(&menu, &menuInfo, canvas.context(), kHIThemeOrientationNormal),
        noErr);
    const struct {
        ThemeMenuItemType type;
        ThemeMenuState state;
        const char16_t* text;
    } items[] = {{kThemeMenuItemPlain, kThemeMenuActive, u"Copy コピー"},
                 {kThemeMenuItemPlain, kThemeMenuSelected, u"Paste"},
                 {kThemeMenuItemPlain, kThemeMenuDisabled, u"Clear"},
                 {kThemeMenuItemHierarchical, kThemeMenuActive, u"Width 幅"}};
    CGFloat top = menu.origin.y + 1;
    for (const auto& item : items) {
        const HIRect place = CGRectMake(menu.origin.x, top, menu.size.width, 19);
        const HIThemeMenuItemDrawInfo info{
            .version = 0, .itemType = item.type, .state = item.state};
        HIRect content{};
        ASSERT_EQ(HIThemeDrawMenuItem(&menu, &place, &info, canvas.context(),
                                      kHIThemeOrientationNormal, &content),
                  noErr);
        canvas.label(CGRectInset(content, 14, 0), item.text, teFlushLeft,
                     item.state == kThemeMenuSelected   ? qvplat::themeGrey(255)
                     : item.state == kThemeMenuDisabled ? qvplat::themeGrey(170)
                                                        : qvplat::themeGrey(30));
        top += 19;
        if (item.state == kThemeMenuDisabled) {
            const HIRect separator = CGRectMake(menu.origin.x, top, menu.size.width, 12);
            ASSERT_EQ(HIThemeDrawMenuSeparator(&menu, &separator, &info, canvas.context(),
                                               kHIThemeOrientationNormal),
                      noErr);
            top += 12;
        }
    }
    EXPECT_TRUE(canvas.matches("theme-menus"));
}

// Title bars of a document window active with each widget pressed in turn, inactive, without
// widgets, and of a utility window; grow boxes active, inactive and small.
TEST(ThemeDrawing, WindowFramesWidgetsAndGrowBoxes) {
    Canvas canvas(250, 232);
    const ThemeWindowAttributes all =
        kThemeWindowHasCloseBox | kThemeWindowHasCollapseBox | kThemeWindowHasFullZoom;
    const struct {
        ThemeDrawState state;
        ThemeWindowAttributes attributes;
        float height;
        ThemeTitleBarWidget pressed;
    } bars[] = {{kThemeStateActive, all, 22, kThemeWidgetCloseBox},
                {kThemeStateActive, all, 22, kThemeWidgetCollapseBox},
                {kThemeStateActive, all, 22, kThemeWidgetZoomBox},
                {kThemeStateInactive, all, 22, 99},
                {kThemeStateActive, 0, 22, 99},
                {kThemeStateActive, kThemeWindowHasCloseBox | kThemeWindowHasCollapseBox, 16, 99}};
    CGFloat top = 8;
    for (const auto& bar : bars) {
        const HIRect content = CGRectMake(8, top + bar.height, 234, 4);
        const HIThemeWindowDrawInfo info{
            .version = 0,
            .state = bar.state,
            .windowType = bar.height < 20 ? kThemeUtilityWindow : kThemeDocumentWindow,
            .attributes = bar.attributes,
            .titleHeight = bar.height,
            .titleWidth = 0};
        HIRect title{};
        ASSERT_EQ(HIThemeDrawWindowFrame(&content, &info, canvas.context(),
                                         kHIThemeOrientationNormal, &title),
                  noErr);
        canvas.label(
            title, u"タイトル Title", teCenter,
            bar.state == kThemeStateActive ? qvplat::themeGrey(38) : qvplat::themeGrey(160));
        for (ThemeTitleBarWidget widget :
             {kThemeWidgetCloseBox, kThemeWidgetCollapseBox, kThemeWidgetZoomBox}) {
            const bool has =
                widget == kThemeWidgetCloseBox      ? bar.attributes & kThemeWindowHasCloseBox
                : widget == kThemeWidgetCollapseBox ? bar.attributes & kThemeWindowHasCollapseBox
                                                    : bar.attributes & kThemeWindowHasFullZoom;
            if (!has) continue;
            const HIThemeWindowWidgetDrawInfo widgetInfo{
                .version = 0,
                .widgetState = widget == bar.pressed ? kThemeStatePressed : kThemeStateActive,
                .widgetType = widget,
                .windowState = bar.state,
                .windowType = info.windowType,
                .attributes = bar.attributes,
                .titleHeight = bar.height,
                .titleWidth = 0};
            ASSERT_EQ(HIThemeDrawTitleBarWidget(&content, &widgetInfo, canvas.context(),
                                                kHIThemeOrientationNormal),
                      noErr);
        }
        top += bar.height + 8;
    }
    const struct {
        ThemeDrawState state;
        HIThemeGrowBoxSize size;
        CGFloat x;
    } grows[] = {{kThemeStateActive, kHIThemeGrowBoxSizeNormal, 40},
                 {kThemeStateInactive, kHIThemeGrowBoxSizeNormal, 80},
                 {kThemeStateActive, kHIThemeGrowBoxSizeSmall, 120}};
    for (const auto& grow : grows) {
        setFill(canvas.context(), qvplat::themeGrey(255));
        CGContextFillRect(canvas.context(), CGRectMake(grow.x - 20, 200, 20, 24));
        const HIPoint corner{grow.x, 224};
        const HIThemeGrowBoxDrawInfo info{.version = 0,
                                          .state = grow.state,
                                          .kind = kHIThemeGrowBoxKindNormal,
                                          .direction = kThemeGrowRight | kThemeGrowDown,
                                          .size = grow.size};
        ASSERT_EQ(HIThemeDrawGrowBox(&corner, &info, canvas.context(), kHIThemeOrientationNormal),
                  noErr);
    }
    EXPECT_TRUE(canvas.matches("theme-window-frames"));
}

// A bottom-up context given kHIThemeOrientationInverted shows what a view's context shows.
TEST(ThemeDrawing, AnInvertedContextDrawsWhatANormalOneDoes) {
    const int size = 40;
    Canvas normal(size, size);
    cairo_surface_t* flippedSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    {
        cairo_t* cr = cairo_create(flippedSurface);
        cairo_set_source_rgb(cr, 0xEC / 255.0, 0xEC / 255.0, 0xEC / 255.0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    CGContextRef bottomUp =
        CGBitmapContextCreate(cairo_image_surface_get_data(flippedSurface), size, size, 8,
                              cairo_image_surface_get_stride(flippedSurface), rgb,
                              kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
    CGColorSpaceRelease(rgb);
    ASSERT_TRUE(bottomUp);
    const HIThemeButtonDrawInfo info = buttonInfo(kThemeCheckBox, kThemeButtonOn, kColumns[0]);
    const HIRect top = CGRectMake(4, 6, 30, 20);
    // The same place in bottom-up coordinates.
    const HIRect turned = CGRectMake(4, size - 6 - 20, 30, 20);
    HIRect label{};
    ASSERT_EQ(HIThemeDrawButton(&top, &info, normal.context(), kHIThemeOrientationNormal, &label),
              noErr);
    HIRect turnedLabel{};
    ASSERT_EQ(
        HIThemeDrawButton(&turned, &info, bottomUp, kHIThemeOrientationInverted, &turnedLabel),
        noErr);
    CGContextRelease(bottomUp);
    cairo_surface_mark_dirty(flippedSurface);
    cairo_surface_flush(normal.surface());
    const qvtest::DrawnPixels drawn{cairo_image_surface_get_data(normal.surface()), size, size,
                                    cairo_image_surface_get_stride(normal.surface())};
    EXPECT_EQ(qvtest::differingPixels(drawn, flippedSurface, 8), 0);
    EXPECT_FLOAT_EQ(turnedLabel.origin.y, size - label.origin.y - label.size.height)
        << "the label's place is answered in the caller's coordinates";
    cairo_surface_destroy(flippedSurface);
}

TEST(ThemeDrawing, SetFillTakesTheBrushsColour) {
    Canvas canvas(4, 4);
    ASSERT_EQ(HIThemeSetFill(kThemeBrushPrimaryHighlightColor, nullptr, canvas.context(),
                             kHIThemeOrientationNormal),
              noErr);
    CGContextFillRect(canvas.context(), CGRectMake(0, 0, 4, 4));
    cairo_surface_flush(canvas.surface());
    RGBColor brush{};
    GetThemeBrushAsColor(kThemeBrushPrimaryHighlightColor, 32, true, &brush);
    const UInt32 pixel =
        *reinterpret_cast<const UInt32*>(cairo_image_surface_get_data(canvas.surface()));
    EXPECT_EQ(pixel,
              0xFF000000u | (brush.red >> 8) << 16 | (brush.green >> 8) << 8 | brush.blue >> 8);
    int info = 0;
    EXPECT_EQ(HIThemeSetFill(kThemeBrushWhite, &info, canvas.context(), kHIThemeOrientationNormal),
              paramErr);
    EXPECT_EQ(HIThemeSetFill(999, nullptr, canvas.context(), kHIThemeOrientationNormal), paramErr);
}

TEST(ThemeDrawing, CallsRefuseMissingArgumentsUnknownKindsAndOrientations) {
    Canvas canvas(10, 10);
    CGContextRef c = canvas.context();
    const HIRect r = CGRectMake(0, 0, 10, 10);
    const HIPoint p{10, 10};
    const HIThemeButtonDrawInfo button = buttonInfo(kThemePushButton, kThemeButtonOff, kColumns[0]);
    HIThemeButtonDrawInfo unknownButton = button;
    unknownButton.kind = 99;
    const HIThemeFrameDrawInfo frame{.version = 0, .kind = 7, .state = 1, .isFocused = false};
    const HIThemeGroupBoxDrawInfo group{.version = 0, .state = 1, .kind = 9};
    HIThemeTrackDrawInfo track = scrollBar(r, 0, 0);
    track.kind = 50;
    const HIThemeWindowWidgetDrawInfo widget{.version = 0,
                                             .widgetState = 1,
                                             .widgetType = 42,
                                             .windowState = 1,
                                             .windowType = 0,
                                             .attributes = 0,
                                             .titleHeight = 22,
                                             .titleWidth = 0};
    const HIThemeGrowBoxDrawInfo grow{};
    const struct {
        const char* call;
        std::function<OSStatus()> make;
    } refusals[] = {
        {"button without context",
         [&] { return HIThemeDrawButton(&r, &button, nullptr, 0, nullptr); }},
        {"button without bounds",
         [&] { return HIThemeDrawButton(nullptr, &button, c, 0, nullptr); }},
        {"button of unknown kind",
         [&] { return HIThemeDrawButton(&r, &unknownButton, c, 0, nullptr); }},
        {"button turned sideways", [&] { return HIThemeDrawButton(&r, &button, c, 2, nullptr); }},
        {"frame of unknown kind", [&] { return HIThemeDrawFrame(&r, &frame, c, 0); }},
        {"group box of unknown kind", [&] { return HIThemeDrawGroupBox(&r, &group, c, 0); }},
        {"track of unknown kind", [&] { return HIThemeDrawTrack(&track, nullptr, c, 0); }},
        {"unknown widget", [&] { return HIThemeDrawTitleBarWidget(&r, &widget, c, 0); }},
        {"grow box without origin", [&] { return HIThemeDrawGrowBox(nullptr, &grow, c, 0); }},
        {"grow box without record", [&] { return HIThemeDrawGrowBox(&p, nullptr, c, 0); }},
        {"focus ring without context", [&] { return HIThemeDrawFocusRect(&r, true, nullptr, 0); }},
        {"menu without record", [&] { return HIThemeDrawMenuBackground(&r, nullptr, c, 0); }},
    };
    for (const auto& refusal : refusals) EXPECT_EQ(refusal.make(), paramErr) << refusal.call;
}

}  // namespace
