// Arbitrary bytes as a picture handle, drawn into a small world and asked for their frame: a
// malformed picture draws nothing and never crashes, and a picture that draws has a frame.
#include <cstdint>
#include <cstdlib>

#include "Platform/Graphics/QuickDraw.h"
#include "Platform/Memory/MacMemory.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Handle h = nullptr;
    if (PtrToHand(data, &h, static_cast<long>(size)) != noErr) return 0;
    auto picture = reinterpret_cast<PicHandle>(h);

    GWorldPtr world = nullptr;
    const Rect bounds{.top = 0, .left = 0, .bottom = 24, .right = 24};
    check(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) == noErr);
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(world, nullptr);

    const Rect target{.top = 2, .left = 3, .bottom = 20, .right = 17};
    DrawPicture(picture, &target);
    const bool drawn = QDError() == noErr;
    Rect frame{};
    QDGetPictureBounds(picture, &frame);
    check(!drawn || !EmptyRect(&frame));

    SetGWorld(savedPort, savedDevice);
    DisposeGWorld(world);
    KillPicture(picture);
    return 0;
}
