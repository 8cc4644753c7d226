#include "Platform/Graphics/IconDrawer.h"

namespace qvplat {
namespace {

IconDrawer::Drawer sDrawer = nullptr;

}  // namespace

void IconDrawer::set(Drawer drawer) { sDrawer = drawer; }

OSStatus IconDrawer::draw(CGContextRef context, const CGRect& rect, Icon* icon) {
    return sDrawer ? sDrawer(context, rect, icon) : paramErr;
}

}  // namespace qvplat
