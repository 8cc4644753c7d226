#pragma once
// Views of the framework for the view tests: a probe that records every operation the
// dispatch runs with its arguments and answers what the test sets, and a plain view that
// overrides only its kind. Both classes are registered once per process, as a concrete
// view's class is, and made through HIObjectCreate.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/HIToolbox/HIToolbox.h"
#include "QV_Lib/Events/QV_CarbonEvent.h"
#include "QV_Lib/Events/QV_View.h"
#include "Support/Platform/Events/EventTestSupport.h"

namespace qvviewtest {

using eventtest::Sequence;

inline std::string fourChars(UInt32 code) {
    return {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
}

// Stand-ins for references the dispatch passes through without following them.
template <class Ref>
Ref fakeRef(std::uintptr_t address) {
    return reinterpret_cast<Ref>(address);
}

// The words of a call, separated by spaces.
template <class... Words>
std::string words(const Words&... parts) {
    std::ostringstream out;
    ((out << parts << ' '), ...);
    std::string text = out.str();
    text.pop_back();
    return text;
}

inline std::string pointText(CGPoint point) { return words(point.x) + "," + words(point.y); }

inline std::string rectText(const CGRect& rect) {
    return pointText(rect.origin) + "," + words(rect.size.width) + "," + words(rect.size.height);
}

class ProbeView : public QV_View {
public:
    static constexpr ControlKind kKind{'QVts', 'prob'};
    static constexpr UInt32 kBehaviors = 0x40 | 0x4;
    static CFStringRef classID() { return CFSTR("test.qvview.probe"); }

    explicit ProbeView(ControlRef control) : QV_View(control) {}
    ~ProbeView() override { deleted() += 1; }
    static int& deleted() {
        static int count = 0;
        return count;
    }

    OSStatus Initialize(QV_CarbonEvent&) override { return log("Initialize"); }
    ControlKind GetKind() override { return kKind; }
    UInt32 GetBehaviors() override {
        record("GetBehaviors");
        return kBehaviors;
    }
    void ActiveStateChanged() override { changed("ActiveStateChanged"); }
    void EnabledStateChanged() override { changed("EnabledStateChanged"); }
    void VisibilityChanged() override { changed("VisibilityChanged"); }
    void HiliteChanged(short oldPart, short newPart) override {
        changed(words("HiliteChanged", oldPart, newPart));
    }
    void BoundsChanged(UInt32 attributes, const CGRect& previous, const CGRect& current) override {
        record(words("BoundsChanged", attributes, rectText(previous), rectText(current)));
    }
    void OwningWindowChanged(WindowRef previous, WindowRef current) override {
        record(words("OwningWindowChanged", previous, current));
    }
    void TitleChanged() override { changed("TitleChanged"); }
    void ValueChanged() override { changed("ValueChanged"); }
    OSStatus ControlHit(short part, UInt32 modifiers, ControlRef control) override {
        return log(words("ControlHit", part, modifiers, who(control)));
    }
    OSStatus ControlClick(CGPoint point, UInt32 modifiers, UInt32 clickCount,
                          ControlRef control) override {
        return log(words("ControlClick", pointText(point), modifiers, clickCount, who(control)));
    }
    void Draw(RgnHandle region, CGContextRef context) override {
        record(words("Draw", region, context));
    }
    OSStatus GetRegion(short part, RgnHandle region) override {
        return log(words("GetRegion", part, region));
    }
    short HitTest(const CGPoint& point) override {
        record(words("HitTest", pointText(point)));
        return 7;
    }
    OSStatus Track(QV_CarbonEvent&, short* part) override {
        *part = 5;
        return log("Track");
    }
    OSStatus GetData(UInt32 tag, short part, long size, long* outSize, void* data) override {
        record(words("GetData", fourChars(tag), part, size));
        return QV_View::GetData(tag, part, size, outSize, data);
    }
    OSStatus SetData(UInt32 tag, short part, long size, const void* data) override {
        SInt32 first = 0;
        if (size >= 4) std::memcpy(&first, data, sizeof first);
        return log(words("SetData", fourChars(tag), part, size, first));
    }
    OSStatus SetFocusPart(short part, Boolean everywhere, short* outPart) override {
        *outPart = 4;
        return log(words("SetFocusPart", part, int{everywhere}));
    }
    OSStatus TextInput(QV_CarbonEvent& event) override {
        return log(words("TextInput", GetEventKind(event.mEvent)));
    }
    OSStatus MouseEntered(MouseTrackingRef tracking, CGPoint point, WindowRef window,
                          CGPoint windowPoint, UInt32 modifiers) override {
        return log(words("MouseEntered", tracking, pointText(point), window, pointText(windowPoint),
                         modifiers));
    }
    OSStatus MouseExited(MouseTrackingRef tracking, CGPoint point, WindowRef window,
                         CGPoint windowPoint, UInt32 modifiers) override {
        return log(words("MouseExited", tracking, pointText(point), window, pointText(windowPoint),
                         modifiers));
    }
    OSStatus GetSizeConstraints(CGSize* min, CGSize* max) override {
        *min = CGSizeMake(10, 20);
        *max = CGSizeMake(300, 400);
        return log("GetSizeConstraints");
    }
    OSStatus GetOptimalSizeSelf(CGSize* size, float* baseline) override {
        *size = CGSizeMake(50.7f, 20.2f);
        *baseline = 12.9f;
        return log("GetOptimalSizeSelf");
    }
    Boolean DragEnter(DragRef drag) override {
        record(words("DragEnter", drag));
        return likesDrag;
    }
    Boolean DragWithin(DragRef drag) override {
        record(words("DragWithin", drag));
        return likesDrag;
    }
    Boolean DragLeave(DragRef drag) override {
        record(words("DragLeave", drag));
        return likesDrag;
    }
    OSStatus DragReceive(DragRef drag) override { return log(words("DragReceive", drag)); }
    OSStatus ProcessCommand(const HICommand& command) override {
        return log(words("ProcessCommand", fourChars(command.commandID)));
    }
    OSStatus UpdateCommandStatus(const HICommand& command) override {
        return log(words("UpdateCommandStatus", fourChars(command.commandID)));
    }

    Sequence calls;
    // What every operation that answers a status answers.
    OSStatus answer = noErr;
    Boolean likesDrag = false;
    // Clears what needs drawing in each change operation, so what is marked afterwards was
    // marked after the operation ran.
    bool clearRedrawInChanges = false;

private:
    void record(std::string call) { calls.push_back(std::move(call)); }
    OSStatus log(std::string call) {
        record(std::move(call));
        return answer;
    }
    void changed(std::string call) {
        record(std::move(call));
        if (clearRedrawInChanges) HIViewSetNeedsDisplay(GetControl(), false);
    }
    std::string who(ControlRef control) const { return control == GetControl() ? "self" : "?"; }
};

// Overrides nothing but what a concrete view must supply.
class PlainView : public QV_View {
public:
    static constexpr ControlKind kKind{'QVts', 'plan'};
    static CFStringRef classID() { return CFSTR("test.qvview.plain"); }

    explicit PlainView(ControlRef control) : QV_View(control) {}
    ControlKind GetKind() override { return kKind; }
};

template <class View>
OSStatus construct(HIObjectRef object, QV_Object** outObject) {
    *outObject = new View(reinterpret_cast<ControlRef>(object));
    return noErr;
}

// A new view of a registered class, owned by the caller.
inline HIViewRef createView(CFStringRef classID) {
    EventRef initialization = QV_Object::CreateInitializationEvent();
    HIObjectRef object = nullptr;
    EXPECT_EQ(HIObjectCreate(classID, initialization, &object), noErr);
    ReleaseEvent(initialization);
    return reinterpret_cast<HIViewRef>(object);
}

// Each test must leave no view, event or timer behind.
class QV_ViewTest : public eventtest::EventsTest {
protected:
    // Once per process: several suites share the classes.
    static void SetUpTestSuite() {
        static const bool registered =
            QV_Object::RegisterSubclass(ProbeView::classID(), kHIViewClassID,
                                        construct<ProbeView>) == noErr &&
            QV_Object::RegisterSubclass(PlainView::classID(), kHIViewClassID,
                                        construct<PlainView>) == noErr;
        ASSERT_TRUE(registered);
    }

    void TearDown() override {
        for (HIViewRef view : views_) DisposeControl(view);
        EventsTest::TearDown();
    }

    // A shown view of the class with the frame, disposed of at the end of the test, with
    // nothing to redraw and nothing recorded.
    template <class View>
    HIViewRef make(HIRect frame = CGRectMake(5, 6, 100, 50)) {
        HIViewRef view = createView(View::classID());
        HIViewSetFrame(view, &frame);
        HIViewSetVisible(view, true);
        HIViewSetNeedsDisplay(view, false);
        views_.push_back(view);
        if constexpr (std::is_same_v<View, ProbeView>) probe(view).calls.clear();
        return view;
    }

    template <class View = ProbeView>
    static View& object(HIViewRef view) {
        auto* made = static_cast<QV_Object*>(
            HIObjectDynamicCast(reinterpret_cast<HIObjectRef>(view), View::classID()));
        return *dynamic_cast<View*>(made);
    }
    static ProbeView& probe(HIViewRef view) { return object<ProbeView>(view); }

    std::vector<HIViewRef> views_;
};

// Sends an event to the view alone, as the platform sends view events.
inline OSStatus sendTo(HIViewRef view, QV_CarbonEvent& event) {
    return event.SendToControl(view, kEventTargetDontPropagate);
}

}  // namespace qvviewtest
