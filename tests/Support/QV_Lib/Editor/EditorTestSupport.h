#pragma once
// The editor's tests: editors in a shown window, each over a view that hands it what an
// application's editing view would (drawing, presses, keys, focus, commands, bounds), an Edit
// menu in the menu bar with the usual keys, the pictogram sheets on the resource chain, and a
// person's clicks, keys and inline input played through the event loop on the virtual clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Display/ScriptedInput.h"
#include "Platform/HIToolbox/Menus.h"
#include "Platform/HIToolbox/Scrap.h"
#include "QV_Lib/Editor/QV_WASTE.h"
#include "QV_Lib/Events/QV_CarbonEvent.h"
#include "QV_Lib/Events/QV_View.h"
#include "QV_Lib/SpecialChars/QV_SpecialChars.h"
#include "QV_Lib/Windows/QV_DrawingScopes.h"
#include "Support/Platform/Display/DrawingTestSupport.h"
#include "Support/Platform/Display/InputTestSupport.h"
#include "Support/Platform/WASTE/EngineTestSupport.h"
#include "Support/QV_Lib/Events/QV_ViewTestSupport.h"
#include "Support/QV_Lib/SpecialChars/SpecialCharsResources.h"

namespace editortest {

using enginetest::Selection;

// Pictograms of the first carrier, cells 0 and 1 of its sheet.
inline const std::string kSun = "\xF8\x9F";
inline const std::string kCloud = "\xF8\xA0";
// In a window's image the content starts under the title bar.
inline constexpr int kTitleBar = 22;

// The keys an editor is given, by the character each types.
inline constexpr qvplat::Key kLeftArrowKey{0x1C, 123};
inline constexpr qvplat::Key kRightArrowKey{0x1D, 124};
inline constexpr qvplat::Key kUpArrowKey{0x1E, 126};
inline constexpr qvplat::Key kDownArrowKey{0x1F, 125};
inline constexpr qvplat::Key kBackspaceKey{0x08, 51};
inline constexpr qvplat::Key kForwardDeleteKey{0x7F, 117};

// An editor that keeps what its scroll hook told it, counts how often the engine asked it
// where a line breaks, and tells where its lines start and where its view lies.
class TestEditor : public QV_WASTE {
public:
    void WxMaintainScroll(int h, int v) override { scrolledTo.emplace_back(h, v); }
    StyledLineBreakCode WxStyledLineBreak(const char* text, long length, long start, long end,
                                          Fixed* ioWidth, long* ioOffset) override {
        ++lineBreaksAsked;
        return QV_WASTE::WxStyledLineBreak(text, length, start, end, ioWidth, ioOffset);
    }

    std::vector<long> lineStarts() const { return enginetest::lineStartsOf(mWE); }
    LongRect viewRect() const {
        LongRect view{};
        WEGetViewRect(&view, mWE);
        return view;
    }

    std::vector<std::pair<int, int>> scrolledTo;
    int lineBreaksAsked = 0;
};

// The view an editor lives over: it draws the editor, hands it presses, the keys that reach it
// with a character code, its focus (the editor is active while the view has the focus) and the
// commands, and tells it its new bounds. Text typed without a character code goes on to the
// engine's inline-input handler; text of a key held with control is no text and is dropped.
class EditorView : public QV_View {
public:
    static constexpr ControlKind kKind{'QVts', 'edit'};
    static CFStringRef classID() { return CFSTR("test.qveditor.view"); }

    explicit EditorView(ControlRef control) : QV_View(control) {
        ActivateInterface(kKeyboardFocus);
        static constexpr EventTypeSpec kKeys[] = {{kEventClassKeyboard, kEventRawKeyDown},
                                                  {kEventClassKeyboard, kEventRawKeyRepeat}};
        InstallEventHandler(GetControlEventTarget(control), &rawKey, std::size(kKeys), kKeys, this,
                            &keyHandler_);
    }
    ~EditorView() override { RemoveEventHandler(keyHandler_); }

    TestEditor& editor() { return editor_; }
    bool focused() const { return focused_; }

    ControlKind GetKind() override { return kKind; }

    void Draw(RgnHandle region, CGContextRef) override {
        const Rect inPort = portRect();
        editor_.WxClearMergin(&inPort);
        editor_.WxDraw(region);
    }

    OSStatus ControlClick(CGPoint, UInt32, UInt32, ControlRef) override {
        if (!focused_) SetKeyboardFocus(GetWindowRef(), GetControl(), kControlEditTextPart);
        editor_.WxTracking();
        return noErr;
    }

    // One part: stepping on from it leaves the view.
    OSStatus SetFocusPart(short part, Boolean, short* outPart) override {
        const bool stepping = part == kControlFocusNextPart || part == kControlFocusPrevPart;
        focused_ = part != kControlFocusNoPart && !(stepping && focused_);
        *outPart = focused_ ? kControlEditTextPart : kControlFocusNoPart;
        editor_.WxActivate(focused_);
        return noErr;
    }

    OSStatus TextInput(QV_CarbonEvent& event) override {
        EventRef key = nullptr;
        event.GetParameter(kEventParamTextInputSendKeyboardEvent, typeEventRef, sizeof key, &key);
        UInt32 modifiers = 0;
        if (key) {
            GetEventParameter(key, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers,
                              nullptr, &modifiers);
        }
        return (modifiers & controlKey) ? noErr : eventNotHandledErr;
    }

    OSStatus ProcessCommand(const HICommand& command) override {
        return editor_.WxProcessCommand(command);
    }
    OSStatus UpdateCommandStatus(const HICommand& command) override {
        return editor_.WxUpdateCommandStatus(command);
    }

    void BoundsChanged(UInt32, const CGRect&, const CGRect&) override {
        const Rect inPort = portRect();
        editor_.WxBoundsChanged(&inPort);
    }

    // The view's rectangle in the window's port (the content's coordinates).
    Rect portRect() {
        HIRect bounds{};
        HIViewGetBounds(GetControl(), &bounds);
        HIViewRef content = nullptr;
        HIViewFindByID(HIViewGetRoot(GetWindowRef()), kHIViewWindowContentID, &content);
        HIViewConvertRect(&bounds, GetControl(), content);
        LongRect r{};
        QV_WASTE::HIRectToLongRect(&bounds, &r);
        return Rect{.top = static_cast<short>(r.top),
                    .left = static_cast<short>(r.left),
                    .bottom = static_cast<short>(r.bottom),
                    .right = static_cast<short>(r.right)};
    }

private:
    static OSStatus rawKey(EventHandlerCallRef, EventRef event, void* userData) {
        auto* self = static_cast<EditorView*>(userData);
        char code = 0;
        UInt32 modifiers = 0;
        GetEventParameter(event, kEventParamKeyMacCharCodes, typeChar, nullptr, sizeof code,
                          nullptr, &code);
        GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers,
                          nullptr, &modifiers);
        if (code == 0) return eventNotHandledErr;
        return self->editor_.WxKeyDown(static_cast<UInt8>(code), static_cast<short>(modifiers))
                   ? noErr
                   : eventNotHandledErr;
    }

    TestEditor editor_;
    EventHandlerRef keyHandler_ = nullptr;
    bool focused_ = false;
};

inline OSStatus constructEditorView(HIObjectRef object, QV_Object** outObject) {
    *outObject = new EditorView(reinterpret_cast<ControlRef>(object));
    return noErr;
}

// The window's port current with the font and size an editor starts with.
class StyleInPort {
public:
    explicit StyleInPort(WindowRef window) : focus_(window) {
        TextStyle style{};
        QV_WASTE().WxGetTextStyle(style);
        TextFont(style.tsFont);
        TextSize(style.tsSize);
    }

private:
    QV_FocusWindow focus_;
};

// The editor's margins and wrapping.
struct Geometry {
    int marginH = 4;
    int marginV = 4;
    bool noWrap = false;
};

// Edit menu items and their command keys.
struct EditItem {
    const char* title;
    MenuCommand command;
    char key;
};

inline constexpr UInt32 kCommandUnselectAll = 'USlA';
inline constexpr UInt32 kCommandCheckCharacters = 'CkCH';

inline constexpr EditItem kEditItems[] = {
    {"Undo", kHICommandUndo, 'Z'},
    {"Redo", kHICommandRedo, 'Y'},
    {"Cut", kHICommandCut, 'X'},
    {"Copy", kHICommandCopy, 'C'},
    {"Paste", kHICommandPaste, 'V'},
    {"Clear", kHICommandClear, 0},
    {"Select All", kHICommandSelectAll, 'A'},
    {"Unselect All", kCommandUnselectAll, 0},
    {"Check Characters", kCommandCheckCharacters, 0},
};

// The references are in tests/QV_Lib/Editor/expected.
inline testing::AssertionResult matchesReference(cairo_surface_t* image, const std::string& name) {
    if (!image) return testing::AssertionFailure() << "no image of " << name;
    return qvtest::matchesExpectedImage(
        drawingtest::pixelsOf(image), qvtest::expectedImagePath("QV_Lib/Editor", name),
        drawingtest::kImageTolerance,
        [image](const std::string& to) { return qvplat::writePNG(image, to); });
}

// A shown window whose content is at (100, 100) on the screen, 400 wide and 300 high, the
// application's handlers installed, the engine's inline input on and the pictogram sheets
// open; editors are made in it and disposed of, with the menu bar and the current pictogram
// set, when the test ends.
// The pictogram sheets are opened before the leak count starts and closed after it.
struct PictogramSheets {
    sctest::OpenResourceFile sheets{sctest::kSpecialCharsFile};
};

class EditorTest : public PictogramSheets, public inputtest::InputTest {
protected:
    static void SetUpTestSuite() {
        static const bool registered =
            QV_Object::RegisterSubclass(EditorView::classID(), kHIViewClassID,
                                        constructEditorView) == noErr;
        ASSERT_TRUE(registered);
    }

    void SetUp() override {
        ClearCurrentScrap();
        QV_WASTE::InitWASTE();
        window_ = std::make_unique<inputtest::ShownWindow>(windowtest::rect(100, 100, 400, 500));
    }

    void TearDown() override {
        for (HIViewRef view : views_) DisposeControl(view);
        views_.clear();
        window_.reset();
        ClearMenuBar();
        if (editMenu_) ReleaseMenu(editMenu_);
        QV_WASTE::FreeWASTE();
        QV_SpecialChars::FreeSpecialChars();
        inputtest::InputTest::TearDown();
    }

    // A view for an editor at `frame` of the content (of the test's window unless another is
    // given); the editor is not set up yet.
    EditorView& addEditorView(CGRect frame, HIViewRef content = nullptr) {
        HIViewRef view = qvviewtest::createView(EditorView::classID());
        HIViewSetFrame(view, &frame);
        HIViewSetVisible(view, true);
        HIViewAddSubview(content ? content : window_->content(), view);
        views_.push_back(view);
        return viewOf(view);
    }

    // An editor set up over a new view.
    TestEditor& makeEditor(CGRect frame = CGRectMake(10, 10, 240, 120), Geometry geometry = {},
                           HIViewRef content = nullptr) {
        EditorView& view = addEditorView(frame, content);
        setUp(view, geometry);
        return view.editor();
    }

    // The editor is active only while its view has the focus.
    void setUp(EditorView& view, Geometry geometry = {}) {
        view.editor().WxSetup(HIViewGetWindow(view.GetControl()), view.GetControl(),
                              geometry.marginH, geometry.marginV, geometry.noWrap);
        view.editor().WxActivate(view.focused());
    }

    static EditorView& viewOf(HIViewRef view) {
        auto* made = static_cast<QV_Object*>(
            HIObjectDynamicCast(reinterpret_cast<HIObjectRef>(view), EditorView::classID()));
        return *dynamic_cast<EditorView*>(made);
    }
    EditorView& view(std::size_t index = 0) { return viewOf(views_.at(index)); }
    TestEditor& editor(std::size_t index = 0) { return view(index).editor(); }

    // An Edit menu in the menu bar: its command keys reach the focused editor.
    void installEditMenu() {
        ASSERT_EQ(CreateNewMenu(128, 0, &editMenu_), noErr);
        for (const EditItem& item : kEditItems) {
            CFStringRef title =
                CFStringCreateWithCString(nullptr, item.title, kCFStringEncodingUTF8);
            MenuItemIndex index = 0;
            AppendMenuItemTextWithCFString(editMenu_, title, 0, item.command, &index);
            CFRelease(title);
            if (item.key) SetItemCmd(editMenu_, index, item.key);
        }
        CFStringRef title = CFStringCreateWithCString(nullptr, "Edit", kCFStringEncodingUTF8);
        SetMenuTitleWithCFString(editMenu_, title);
        CFRelease(title);
        InsertMenu(editMenu_, 0);
    }
    // A person opens the Edit menu, the first in the bar, and closes it again: its items are
    // enabled as the focused editor says.
    static void lookAtEditMenu() {
        qvplat::ScriptedInput::the().click(inputtest::point(20, 10));
        qvplat::ScriptedInput::the().click(inputtest::point(700, 700));
        playScript();
    }
    MenuItemIndex itemOf(MenuCommand command) const {
        MenuRef menu = nullptr;
        MenuItemIndex index = 0;
        GetIndMenuItemWithCommandID(editMenu_, command, 1, &menu, &index);
        return index;
    }
    bool itemEnabled(MenuCommand command) const {
        return IsMenuItemEnabled(editMenu_, itemOf(command));
    }
    // A command key, as a person presses it.
    static void commandKey(char key) {
        pressKey(qvplat::Key{static_cast<UniChar>(key), 0}, cmdKey);
    }

    // The screen point of a point of the window's port.
    static Point onScreen(int h, int v) { return inputtest::point(100 + h, 100 + v); }

    // The input method's text standing in the focused editor: the whole area, how many of its
    // UTF-16 bytes are confirmed (-1 all), and how its stretches show.
    static void inputMethod(const std::u16string& text, SInt32 fixedBytes,
                            const std::vector<TextRange>& ranges = {}) {
        EventRef event = enginetest::inputAreaEvent(text, fixedBytes, ranges);
        PostEventToQueue(GetMainEventQueue(), event, kEventPriorityStandard);
        ReleaseEvent(event);
        playScript();
    }

    static std::string textOf(QV_WASTE& editor) {
        std::string text;
        editor.WxGetText(text);
        return text;
    }
    static Selection selectionOf(QV_WASTE& editor) {
        Selection s{-1, -1};
        editor.WxGetSelection(&s.start, &s.end);
        return s;
    }

    // Widths in an editor's own style, in the window's port.
    int widthOf(const std::string& bytes) {
        const StyleInPort style(window());
        return TextWidth(bytes.data(), 0, static_cast<short>(bytes.size()));
    }
    int pictogramWidth() {
        const StyleInPort style(window());
        return QV_SpecialChars::GetSpecCharWidth();
    }
    int lineHeight() {
        int top = 0;
        int bottom = 0;
        editor().WxGetSelectionRangeY(0, 0, &top, &bottom);
        return bottom - top;
    }

    // Runs the event loop, and so its timers, for that long on the virtual clock.
    static void runLoop(EventTime seconds) {
        EventRef event = nullptr;
        EXPECT_EQ(ReceiveNextEvent(0, nullptr, seconds, kEventRemoveFromQueue, &event),
                  eventLoopTimedOutErr);
    }

    WindowRef window() const { return window_->get(); }

    std::unique_ptr<inputtest::ShownWindow> window_;
    std::vector<HIViewRef> views_;
    MenuRef editMenu_ = nullptr;
};

}  // namespace editortest
