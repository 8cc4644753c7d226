#pragma once
// The drawn views' tests: views made through their classes' Create, drawn by the draw event
// the window's drawing pass sends (a bitmap context flipped like a view's, with an offscreen
// port current for the theme text), at a local time the test sets on the virtual clock in a
// time zone it sets, and compared with reference images in expected/.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Support/Platform/CoreFoundation/ScopedTimeZone.h"
#include "Support/Platform/Events/EventTestSupport.h"
#include "Support/Platform/Graphics/CGExpectedImage.h"
#include "Support/Platform/Graphics/QuickDrawTestWorld.h"
#include "QV_Lib/Events/QV_CarbonEvent.h"

namespace drawnviewtest {

// Antialiased text makes up much of the drawings; font versions move its edges by a shade.
inline constexpr qvtest::ImageTolerance kDrawingTolerance{0.005, 64};

// The background of a window's content, under the views.
inline constexpr CGFloat kWindowGrey = 0.93f;

// 2027-01-15 00:00:00 GMT.
inline constexpr CFAbsoluteTime kJanuary15 = 821664000;

// Owns the views a test makes and checks, as every event test does, that nothing is left.
class DrawnViewTest : public eventtest::EventsTest {
protected:
    void TearDown() override {
        for (HIViewRef view : views_) DisposeControl(view);
        views_.clear();
        zone_.reset();
        EventsTest::TearDown();
    }

    // A view of the class with the frame, shown, disposed of at the end of the test.
    template <class View>
    HIViewRef make(CGRect frame) {
        HIViewRef view = nullptr;
        EXPECT_EQ(View::Create(&view, &frame, nullptr), noErr);
        HIViewSetVisible(view, true);
        views_.push_back(view);
        return view;
    }

    // The system zone; the clock reads its time of day in it.
    void setZone(const char* zone) {
        zone_.reset();
        zone_ = std::make_unique<ScopedTimeZone>(zone);
    }

    // Makes the local time on 15 January 2027 `hour`:`minute`:`second` in a zone `east`
    // hours ahead of GMT.
    void setLocalTime(const char* zone, int east, int hour, int minute, double second) {
        setZone(zone);
        clock().setAbsoluteTime(kJanuary15 + (hour - east) * 3600 + minute * 60 + second);
    }

    // Runs the event loop, and so its timers, for that long on the virtual clock.
    static void runLoop(EventTime seconds) {
        EventRef event = nullptr;
        EXPECT_EQ(ReceiveNextEvent(0, nullptr, seconds, kEventRemoveFromQueue, &event),
                  eventLoopTimedOutErr);
    }

    std::vector<HIViewRef> views_;

private:
    std::unique_ptr<ScopedTimeZone> zone_;
};

// Sends the view the draw event with a bitmap context, flipped as a view's context is, in the
// current port.
inline void sendDraw(HIViewRef view, const cgtest::Bitmap& bitmap) {
    CGContextRef context = bitmap.context();
    CGContextSaveGState(context);
    CGContextTranslateCTM(context, 0, static_cast<CGFloat>(bitmap.height()));
    CGContextScaleCTM(context, 1, -1);
    QV_CarbonEvent draw(kEventClassControl, kEventControlDraw, 0);
    draw.SetParameter(kEventParamCGContextRef, typeCGContextRef, sizeof context, &context);
    EXPECT_EQ(draw.SendToControl(view, kEventTargetDontPropagate), noErr);
    CGContextRestoreGState(context);
}

// The view drawn over a window's grey into a bitmap the size of its bounds, with a port of
// its own current, as the window's is while its views draw.
inline std::unique_ptr<cgtest::Bitmap> drawView(HIViewRef view) {
    HIRect bounds{};
    HIViewGetBounds(view, &bounds);
    auto bitmap = std::make_unique<cgtest::Bitmap>(static_cast<size_t>(bounds.size.width),
                                                   static_cast<size_t>(bounds.size.height));
    bitmap->paint(kWindowGrey, kWindowGrey, kWindowGrey);
    qdtest::TestWorld port(qdtest::rect(0, 0, 8, 8));
    sendDraw(view, *bitmap);
    return bitmap;
}

inline std::filesystem::path expectedImage(const std::string& name) {
    return qvtest::expectedImagePath("QV_Lib/Views", name);
}

inline testing::AssertionResult matchesReference(const cgtest::Bitmap& drawn,
                                                 const std::string& name) {
    return qvtest::matchesExpectedImage(
        cgtest::bitmapPixels(drawn), expectedImage(name), kDrawingTolerance,
        [&drawn](const std::string& to) { return qvplat::writeContextPNG(drawn.context(), to); });
}

// Success when more pixels differ from the reference than the tolerance allows: the tolerance
// lets antialiasing vary, not the drawing. A missing reference is a failure.
inline testing::AssertionResult differsFromReference(const cgtest::Bitmap& drawn,
                                                     const std::string& name) {
    cairo_surface_t* reference = qvtest::readReference(expectedImage(name));
    if (!reference) return testing::AssertionFailure() << "no reference " << name;
    const long differing =
        qvtest::differingPixels(cgtest::bitmapPixels(drawn), reference, kDrawingTolerance.shade);
    cairo_surface_destroy(reference);
    const double allowed =
        kDrawingTolerance.share * static_cast<double>(drawn.width() * drawn.height());
    if (differing > allowed) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "only " << differing << " pixels differ from " << name << " (" << allowed << " may)";
}

}  // namespace drawnviewtest
