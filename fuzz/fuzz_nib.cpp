// The nib reader on arbitrary bytes. A refused file says why; from a read one, every object is
// made with the public calls, holds as many views or menus as the nib describes, and leaves no
// object behind once disposed of.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/CoreFoundation/String.h"
#include "Platform/HIToolbox/HIToolbox.h"
#include "Platform/HIToolbox/MenuBar.h"
#include "Platform/HIToolbox/Nib.h"

namespace {

using qvplat::NibMenu;
using qvplat::NibMenuBar;
using qvplat::NibView;
using qvplat::NibWindow;
using qvplat::Owned;

void check(bool holds) {
    if (!holds) std::abort();
}

std::size_t described(const std::vector<NibView>& views) {
    std::size_t count = views.size();
    for (const NibView& view : views) count += described(view.subviews);
    return count;
}

std::size_t madeUnder(HIViewRef view) {
    std::size_t count = 0;
    for (HIViewRef sub = HIViewGetFirstSubview(view); sub; sub = HIViewGetNextView(sub)) {
        count += 1 + madeUnder(sub);
    }
    return count;
}

void make(IBNibRef nib, CFStringRef name, const NibWindow& description) {
    WindowRef window = nullptr;
    if (CreateWindowFromNib(nib, name, &window) != noErr) return;
    HIViewRef content = nullptr;
    check(HIViewFindByID(HIViewGetRoot(window), kHIViewWindowContentID, &content) == noErr);
    check(madeUnder(content) == described(description.views));
    check(!IsWindowVisible(window));
    DisposeWindow(window);
}

void make(IBNibRef nib, CFStringRef name, const NibMenu& description) {
    MenuRef menu = nullptr;
    if (CreateMenuFromNib(nib, name, &menu) != noErr) return;
    check(CountMenuItems(menu) == description.items.size());
    ReleaseMenu(menu);
}

void make(IBNibRef nib, CFStringRef name, const NibMenuBar& description) {
    Handle bar = nullptr;
    if (CreateMenuBarFromNib(nib, name, &bar) == noErr) {
        check(qvplat::MenuBar::readHandle(bar).size() == description.menus.size());
        DisposeMenuBar(bar);
    }
    if (SetMenuBarFromNib(nib, name) == noErr) ClearMenuBar();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t before = qvplat::Object::liveCount();
    std::string error;
    qvplat::Nib* nib = nullptr;
    if (qvplat::Nib::read({data, size}, &nib, &error) != noErr) {
        check(!error.empty());
        check(qvplat::Object::liveCount() == before);
        return 0;
    }
    for (const auto& [name, object] : nib->document().objects) {
        Owned<CFStringRef> text(qvplat::String::fromUTF8(name));
        std::visit([&](const auto& description) { make(nib, text.get(), description); }, object);
    }
    DisposeNibReference(nib);
    check(qvplat::Object::liveCount() == before);
    return 0;
}
