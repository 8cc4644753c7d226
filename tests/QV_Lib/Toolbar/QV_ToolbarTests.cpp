// QV_Toolbar: the toolbar's questions answered by the delegate through the real toolbar events,
// putting the toolbar on a window as the window showed its toolbar, enabling items by
// identifier, and the configuration written out when it is finalized.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <fstream>
#include <iterator>

#include "Platform/HIToolbox/Drag.h"
#include "QV_Lib/Toolbar/QV_IconToolbarItem.h"
#include "Support/Platform/HIToolbox/EditTextTestSupport.h"
#include "Support/QV_Lib/Toolbar/ToolbarTestSupport.h"

namespace {

using eventtest::Sequence;
using qvtoolbartest::identifiersOf;
using qvtoolbartest::itemAt;
using qvtoolbartest::itemViewsOf;
using qvtoolbartest::ListDelegate;
using qvtoolbartest::ToolbarWindow;

// Icon items labelled and commanded after their identifier; the standard ones are left to the
// toolbar.
HIToolbarItemRef makeItem(const std::string& identifier) {
    struct Known {
        const char* identifier;
        CFStringRef label;
        MenuCommand command;
    };
    const Known known[] = {
        {"test.open", CFSTR("Open"), 'open'},
        {"test.save", CFSTR("Save"), 'save'},
        {"test.print", CFSTR("Print"), 'prnt'},
    };
    for (const Known& each : known) {
        if (identifier != each.identifier) continue;
        CFStringRef name = qvplat::String::fromUTF8(identifier);
        HIToolbarItemRef item =
            CreateIconToolbarItem(name, 0, nullptr, each.label, nullptr, each.command);
        CFRelease(name);
        return item;
    }
    return nullptr;
}

std::unique_ptr<ListDelegate> delegateFor(std::vector<std::string> defaults,
                                          std::vector<std::string> allowed = {}) {
    return std::make_unique<ListDelegate>(std::move(defaults), std::move(allowed), makeItem);
}

MenuCommand commandOf(HIToolbarItemRef item) {
    MenuCommand command = 0xFFFFFFFF;
    HIToolbarItemGetCommandID(item, &command);
    return command;
}

class QVToolbar : public qvtoolbartest::PreferencesOpened, public inputtest::InputTest {};

TEST_F(QVToolbar, AToolbarNotMadeIsRefusedOrLeavesThingsAlone) {
    QV_Toolbar toolbar;
    EXPECT_EQ(toolbar.Initialize(nullptr, 3), paramErr);
    EXPECT_EQ(toolbar.mToolbar, nullptr);
    inputtest::ShownWindow window;
    EXPECT_EQ(toolbar.SetToWindow(window), -900);
    EXPECT_EQ(toolbar.ChangeAttributes(1, 0), -900);
    toolbar.EnableToolbarItem(CFSTR("test.open"), false);
    toolbar.Finalize();
    ASSERT_EQ(toolbar.Initialize(CFSTR("test.qvtoolbar"), 0), noErr);
    EXPECT_EQ(toolbar.SetToWindow(nullptr), paramErr);
}

TEST_F(QVToolbar, TheDelegatesDefaultItemsShowAndEachAddedItemIsToldToIt) {
    ToolbarWindow shown(delegateFor({"test.open", "test.save"}), 0);
    EXPECT_EQ(identifiersOf(shown.toolbar.mToolbar),
              (std::vector<std::string>{"test.open", "test.save"}));
    EXPECT_EQ(shown.delegate().added, (Sequence{"test.open 0", "test.save 1"}));
    ASSERT_EQ(itemViewsOf(shown.window()).size(), 2u);
    clickView(itemViewsOf(shown.window())[1]);
    EXPECT_EQ(shown.commands, std::vector<UInt32>{'save'});
}

TEST_F(QVToolbar, ADelegateAnsweringOtherThanNoErrLeavesTheToolbarWithoutItems) {
    struct Case {
        OSStatus answer;
        std::size_t items;
    };
    for (const Case c : {Case{noErr, 2}, Case{5, 0}}) {
        auto delegate = delegateFor({"test.open", "test.save"});
        delegate->answer = c.answer;
        ToolbarWindow shown(std::move(delegate), 0);
        EXPECT_EQ(identifiersOf(shown.toolbar.mToolbar).size(), c.items) << "answer " << c.answer;
    }
    QV_Toolbar alone;
    ASSERT_EQ(alone.Initialize(CFSTR("test.alone"), 0), noErr);
    EXPECT_TRUE(identifiersOf(alone.mToolbar).empty()) << "without a delegate";
}

// The window's reference keeps the toolbar after the tool lets it go.
TEST_F(QVToolbar, AFinalizedToolbarThatAWindowStillShowsAsksNothingMoreOfItsOwner) {
    ToolbarWindow shown(delegateFor({"test.open"}, {"test.open", "test.save"}), 0);
    HIToolbarRef kept = shown.toolbar.mToolbar;
    shown.toolbar.Finalize();
    HIToolbarItemRef item = makeItem("test.save");
    EXPECT_EQ(HIToolbarAppendItem(kept, item), noErr);
    CFRelease(item);
    EXPECT_EQ(identifiersOf(kept), (std::vector<std::string>{"test.open", "test.save"}));
    EXPECT_EQ(shown.delegate().added, (Sequence{"test.open 0"}));
}

TEST_F(QVToolbar, PuttingTheToolbarOnAWindowKeepsWhetherTheWindowShowedOne) {
    for (bool shownBefore : {false, true}) {
        ToolbarWindow shown(delegateFor({"test.open"}), 0);
        ShowHideWindowToolbar(shown.window(), shownBefore, false);
        QV_Toolbar other;
        ASSERT_EQ(other.Initialize(CFSTR("test.other"), 0), noErr);
        EXPECT_EQ(other.SetToWindow(shown.window()), noErr);
        HIToolbarRef attached = nullptr;
        GetWindowToolbar(shown.window(), &attached);
        EXPECT_EQ(attached, other.mToolbar);
        EXPECT_EQ(bool(IsWindowToolbarVisible(shown.window())), shownBefore);
    }
}

TEST_F(QVToolbar, EnablingByIdentifierChangesTheFirstItemWithItOnly) {
    ToolbarWindow shown(delegateFor({"test.open", "test.open", "test.save"}), 0);
    HIToolbarRef toolbar = shown.toolbar.mToolbar;
    shown.toolbar.EnableToolbarItem(CFSTR("test.open"), false);
    shown.toolbar.EnableToolbarItem(CFSTR("test.nothing"), false);
    EXPECT_FALSE(HIToolbarItemIsEnabled(itemAt(toolbar, 0)));
    EXPECT_TRUE(HIToolbarItemIsEnabled(itemAt(toolbar, 1)));
    EXPECT_TRUE(HIToolbarItemIsEnabled(itemAt(toolbar, 2)));
    clickView(itemViewsOf(shown.window())[0]);
    EXPECT_TRUE(shown.commands.empty()) << "a disabled item takes no click";
}

TEST_F(QVToolbar, AUnitItemGetsTheStateCodeOfItsTwoFlagsAsItsCommand) {
    ToolbarWindow shown(delegateFor({"test.open", "test.open"}), 0);
    HIToolbarRef toolbar = shown.toolbar.mToolbar;
    struct Case {
        bool first;
        bool second;
        MenuCommand code;
        bool enabled;
    };
    const Case cases[] = {
        {true, true, 1, true},
        {true, false, 3, true},
        {false, true, 4, true},
        {false, false, 2, false},
    };
    for (const Case& c : cases) {
        shown.toolbar.EnableToolbarUnitItem(CFSTR("test.open"), c.first, c.second);
        EXPECT_EQ(commandOf(itemAt(toolbar, 0)), c.code) << c.first << c.second;
        EXPECT_EQ(bool(HIToolbarItemIsEnabled(itemAt(toolbar, 0))), c.enabled)
            << c.first << c.second;
        EXPECT_EQ(commandOf(itemAt(toolbar, 1)), MenuCommand{'open'}) << "the second is left alone";
    }
}

TEST_F(QVToolbar, AnItemMadeFromADragIsAnsweredInTheEvent) {
    class DragToolbar : public QV_Toolbar {
    public:
        HIToolbarItemRef CreateItemFromDrag(DragRef drag) override {
            dragSeen = drag;
            return makeItem("test.print");
        }
        DragRef dragSeen = nullptr;
    };
    DragToolbar toolbar;
    ASSERT_EQ(toolbar.Initialize(CFSTR("test.drag"), 0), noErr);
    const DragRef drag = reinterpret_cast<DragRef>(0x5000);
    auto send = [&toolbar](const DragRef* withDrag, HIToolbarItemRef* outItem) {
        EventRef event = nullptr;
        CreateEvent(nullptr, kEventClassToolbar, kEventToolbarCreateItemFromDrag, 0, 0, &event);
        if (withDrag)
            SetEventParameter(event, kEventParamDragRef, typeDragRef, sizeof *withDrag, withDrag);
        OSStatus status = SendEventToEventTarget(event, HIObjectGetEventTarget(toolbar.mToolbar));
        GetEventParameter(event, kEventParamToolbarItem, typeHIToolbarItemRef, nullptr,
                          sizeof *outItem, nullptr, outItem);
        ReleaseEvent(event);
        return status;
    };
    HIToolbarItemRef item = nullptr;
    EXPECT_EQ(send(nullptr, &item), eventNotHandledErr) << "no drag";
    EXPECT_EQ(send(&drag, &item), noErr);
    EXPECT_EQ(toolbar.dragSeen, drag);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(commandOf(item), MenuCommand{'prnt'});
    CFRelease(item);
}

// Makes the item a dragged text names, if it names one; other drags it does not take.
class DropDelegate : public ListDelegate {
public:
    DropDelegate() : ListDelegate({"test.open", "test.save"}, {}, makeItem) {}
    HIToolbarItemRef ToolbarCreateItemFromDrag(DragRef drag) override {
        asked.push_back(textOf(drag));
        return makeItem(asked.back());
    }
    Sequence asked;

private:
    static std::string textOf(DragRef drag) {
        Size size = 0;
        if (GetFlavorDataSize(drag, 1, 'utxt', &size) != noErr) return "(no text)";
        std::u16string units(static_cast<std::size_t>(size) / sizeof(char16_t), u'\0');
        GetFlavorData(drag, 1, 'utxt', units.data(), &size, 0);
        return std::string(units.begin(), units.end());
    }
};

TEST_F(QVToolbar, ATextDraggedOntoTheToolbarGoesInAsTheItemTheDelegateMakesOfIt) {
    auto delegate = std::make_unique<DropDelegate>();
    DropDelegate& asked = *delegate;
    ToolbarWindow shown(std::move(delegate), 0);
    HIToolbarRef toolbar = shown.toolbar.mToolbar;
    ControlRef field = edittexttest::makeField(shown.window(), windowtest::rect(120, 10, 142, 300));
    const std::vector<HIViewRef> views = itemViewsOf(shown.window());
    ASSERT_EQ(views.size(), 2u);
    // Just left of the second item's middle: dropped there, an item goes before it.
    Point beforeSave = screenCenterOf(views[1]);
    beforeSave.h = static_cast<short>(beforeSave.h - 2);
    auto dragFromField = [&](const std::string& text) {
        edittexttest::setText(field, text);
        clickView(field);
        edittexttest::select(field, 0, static_cast<SInt16>(text.size()));
        Point onText = screenCenterOf(field);
        onText.h = static_cast<short>(onText.h - 130);
        dragMouse(onText, beforeSave);
    };
    dragFromField("test.print");
    EXPECT_EQ(identifiersOf(toolbar),
              (std::vector<std::string>{"test.open", "test.print", "test.save"}));
    EXPECT_EQ(commandOf(itemAt(toolbar, 1)), MenuCommand{'prnt'});
    EXPECT_EQ(shown.delegate().added.back(), "test.print 1") << "told as any added item";
    EXPECT_EQ(edittexttest::textOf(field), "test.print") << "copied, not moved";
    dragFromField("a memo");
    EXPECT_EQ(identifiersOf(toolbar).size(), 3u) << "a drag the delegate makes nothing of";
    EXPECT_EQ(asked.asked, (Sequence{"test.print", "a memo"}));
}

// The preferences keep what they read for the life of the process, so this runs without the
// leak check.
TEST(QVToolbarPreferences, FinalizingWritesTheToolbarsConfigurationToThePreferencesFile) {
    namespace fs = std::filesystem;
    auto delegate = delegateFor({"test.open", "test.save"});
    QV_Toolbar toolbar;
    toolbar.SetDelegate(delegate.get());
    ASSERT_EQ(toolbar.Initialize(CFSTR("test.finalized"), 1), noErr);
    EXPECT_EQ(HIToolbarRemoveItemAtIndex(toolbar.mToolbar, 0), noErr);
    const fs::path folder = fs::path(std::getenv("HOME")) / "Library" / "Preferences";
    EXPECT_FALSE(fs::exists(folder)) << "nothing written before";
    toolbar.Finalize();
    EXPECT_EQ(toolbar.mToolbar, nullptr);
    std::string written;
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
        std::ifstream in(file.path());
        written.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_NE(written.find("HIToolbar test.finalized"), std::string::npos) << written;
    EXPECT_NE(written.find("test.save"), std::string::npos) << written;
}

}  // namespace
