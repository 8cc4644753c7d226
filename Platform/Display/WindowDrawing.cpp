#include "Platform/Display/WindowDrawing.h"

#include <cairo.h>

#include <algorithm>

#include "Platform/Display/AreaGeometry.h"
#include "Platform/Display/ViewDrawing.h"
#include "Platform/Graphics/CGContext.h"
#include "Platform/Graphics/GrafPort.h"
#include "Platform/HIToolbox/ThemeDrawing.h"
#include "Platform/HIToolbox/TitleBarLayout.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"
#include "Platform/HIToolbox/WindowTheme.h"

namespace qvplat {
namespace {

// Beyond this many separate parts, drawing what holds them all costs less than each alone.
constexpr std::size_t kMostParts = 16;

void takeDirty(View& view, std::vector<HIRect>& parts) {
    const HIPoint origin = view.toRoot(HIPoint{0, 0});
    for (const HIRect& rect : view.dirtyRects())
        parts.push_back(offsetBy(rect, origin.x, origin.y));
    view.clearNeedsDisplay();
    for (View* child : view.subviews()) takeDirty(*child, parts);
}

bool holds(const HIRect& outer, const HIRect& inner) {
    return inner.origin.x >= outer.origin.x && inner.origin.y >= outer.origin.y &&
           maxX(inner) <= maxX(outer) && maxY(inner) <= maxY(outer);
}

HIRect bounding(const std::vector<HIRect>& parts) {
    HIRect all = parts.front();
    for (const HIRect& part : parts) {
        const CGFloat left = std::min(all.origin.x, part.origin.x);
        const CGFloat top = std::min(all.origin.y, part.origin.y);
        const CGFloat right = std::max(maxX(all), maxX(part));
        const CGFloat bottom = std::max(maxY(all), maxY(part));
        all = CGRectMake(left, top, right - left, bottom - top);
    }
    return all;
}

// What needs drawing, in root coordinates, within the structure; the window and its views no
// longer hold it.
std::vector<HIRect> takeDirtyParts(Window& window) {
    std::vector<HIRect> parts;
    takeDirty(window.root(), parts);
    const std::vector<Rect> marked = window.invalidRects();
    for (const Rect& rect : marked) {
        parts.push_back(offsetBy(toHIRect(rect), 0, window.frameTopHeight()));
        window.validate(rect);
    }
    const HIRect structure = window.root().bounds();
    for (HIRect& part : parts) part = intersection(part, structure);
    std::vector<HIRect> kept;
    for (const HIRect& part : parts) {
        if (isEmpty(part) || std::any_of(kept.begin(), kept.end(),
                                         [&](const HIRect& held) { return holds(held, part); })) {
            continue;
        }
        std::erase_if(kept, [&](const HIRect& held) { return holds(part, held); });
        kept.push_back(part);
    }
    if (kept.size() > kMostParts) kept = {bounding(kept)};
    return kept;
}

// A view's context over cr, clipped to `clip`, in the coordinates cr has.
CGContextRef contextClippedTo(cairo_t* cr, const HIRect& clip, CGFloat height) {
    cairo_rectangle(cr, clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
    cairo_clip(cr);
    return createViewContext(cr, height);
}

}  // namespace

WindowDrawing& WindowDrawing::the() {
    static auto* drawing = new WindowDrawing;
    return *drawing;
}

// The frame's image holds everything above the content: the title bar and the toolbar.
cairo_surface_t* WindowDrawing::frameImage(const Window& window) {
    const Rect structure = window.structureBounds();
    const int width = structure.right - structure.left;
    const int height = window.frameTopHeight();
    cairo_surface_t*& image = frames_[&window];
    if (image && (cairo_image_surface_get_width(image) != width ||
                  cairo_image_surface_get_height(image) != height)) {
        cairo_surface_destroy(image);
        image = nullptr;
    }
    if (!image) image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    return image;
}

std::vector<Rect> WindowDrawing::draw(Window& window) {
    Owned<WindowRef> keep = Owned<WindowRef>::retained(&window);
    std::vector<Rect> drawn;
    if (window.isDisposed()) return drawn;
    const CGFloat frameHeight = window.frameTopHeight();
    const HIRect frame = CGRectMake(0, 0, window.root().bounds().size.width, frameHeight);
    const bool newFrame = frameHeight > 0 && !frames_.contains(&window);
    std::vector<HIRect> parts = takeDirtyParts(window);
    if (newFrame) parts.push_back(frame);
    const Rect structure = window.structureBounds();
    for (const HIRect& part : parts) {
        const HIRect inFrame = intersection(part, frame);
        if (!isEmpty(inFrame)) drawFrame(window, inFrame);
        const HIRect inContent = intersection(part, contentBelowFrame(window));
        if (!isEmpty(inContent) && !window.isDisposed()) drawContent(window, inContent);
        if (window.isDisposed()) break;
        drawn.push_back(offsetBy(enclosingRect(part), structure.left, structure.top));
    }
    return drawn;
}

void WindowDrawing::drawFrame(Window& window, const HIRect& part) {
    cairo_surface_t* image = frameImage(window);
    cairo_t* cr = cairo_create(image);
    CGContextRef context = contextClippedTo(cr, part, window.frameTopHeight());
    cairo_destroy(cr);
    const HIRect content = contentInRoot(window);
    const HIThemeWindowDrawInfo info = windowDrawInfo(window);
    HIRect titleRect{};
    HIThemeDrawWindowFrame(&content, &info, context, kHIThemeOrientationNormal, &titleRect);
    const ThemeFontID font =
        window.titleBarHeight() < 20 ? kThemeSmallSystemFont : kThemeSystemFont;
    // A title too long to stay centred starts where the centred room does and runs on to the
    // end of the bar.
    SInt16 just = teCenter;
    Point size{};
    if (window.title() &&
        GetThemeTextDimensions(window.title(), font, kThemeStateActive, false, &size, nullptr) ==
            noErr &&
        size.h > titleRect.size.width) {
        just = teFlushLeft;
        titleRect.size.width = content.size.width - titleRect.origin.x - kFirstTitleBarWidgetLeft;
    }
    drawThemeLabel(context, window.title(), font, titleRect, just,
                   info.state == kThemeStateActive ? themeGrey(38) : themeGrey(160));
    CGContextRelease(context);
    drawViews(window.root(), DrawingPlane{.surface = image, .origin = {0, 0}, .port = nullptr},
              part);
}

void WindowDrawing::drawContent(Window& window, const HIRect& part) {
    CGrafPtr port = GetWindowPort(&window);
    if (!port) return;
    const CGFloat frameHeight = window.frameTopHeight();
    const Rect inPort = enclosingRect(offsetBy(part, 0, -frameHeight));
    GrafPtr savedPort = nullptr;
    GetPort(&savedPort);
    SetPort(port);
    RgnHandle savedClip = NewRgn();
    GetClip(savedClip);
    ClipRect(&inPort);
    EraseRect(&inPort);
    window.sendWindowEvent(kEventWindowDrawContent);
    // A handler may have closed the window, and its port with it.
    if (CGrafPort::isLive(port)) SetClip(savedClip);
    SetPort(savedPort);
    DisposeRgn(savedClip);
    if (window.isDisposed() || !CGrafPort::isLive(port)) return;
    drawViews(window.root(),
              DrawingPlane{.surface = port->surface, .origin = {0, frameHeight}, .port = port},
              part);
}

void WindowDrawing::paint(cairo_t* cr, Window& window) {
    const Rect content = window.contentBounds();
    const int width = content.right - content.left;
    const int height = content.bottom - content.top;
    const int frameHeight = window.frameTopHeight();
    if (frameHeight > 0) {
        cairo_set_source_surface(cr, frameImage(window), 0, 0);
        cairo_rectangle(cr, 0, 0, width, frameHeight);
        cairo_fill(cr);
    }
    if (CGrafPtr port = GetWindowPort(&window)) {
        cairo_set_source_surface(cr, port->surface, 0, frameHeight);
        cairo_rectangle(cr, 0, frameHeight, width, height);
        cairo_fill(cr);
    }
    if (!(window.attributes() & kWindowResizableAttribute)) return;
    CGContextRef context = createViewContext(cr, static_cast<CGFloat>(frameHeight + height));
    const HIPoint corner{static_cast<CGFloat>(width), static_cast<CGFloat>(frameHeight + height)};
    const HIThemeGrowBoxDrawInfo grow{.version = 0,
                                      .state = windowDrawInfo(window).state,
                                      .kind = kHIThemeGrowBoxKindNormal,
                                      .direction = kThemeGrowRight | kThemeGrowDown,
                                      .size = kHIThemeGrowBoxSizeNormal};
    HIThemeDrawGrowBox(&corner, &grow, context, kHIThemeOrientationNormal);
    CGContextRelease(context);
}

void WindowDrawing::keepOnly(const std::vector<Window*>& windows) {
    std::erase_if(frames_, [&](const auto& entry) {
        if (std::find(windows.begin(), windows.end(), entry.first) != windows.end()) return false;
        cairo_surface_destroy(entry.second);
        return true;
    });
}

}  // namespace qvplat
