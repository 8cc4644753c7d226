// Properties by creator and tag: bytes the window keeps for whoever set them.

#include "Platform/HIToolbox/Window.h"

using qvplat::Window;

OSStatus SetWindowProperty(WindowRef window, PropertyCreator creator, PropertyTag tag,
                           ByteCount size, const void* data) {
    Window* self = Window::live(window);
    return self ? self->properties.set(creator, tag, size, data) : errInvalidWindowRef;
}

OSStatus GetWindowProperty(WindowRef window, PropertyCreator creator, PropertyTag tag,
                           ByteCount bufferSize, ByteCount* outActualSize, void* buffer) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    return self->properties.get(creator, tag, bufferSize, outActualSize, buffer);
}

OSStatus GetWindowPropertySize(WindowRef window, PropertyCreator creator, PropertyTag tag,
                               ByteCount* outSize) {
    Window* self = Window::live(window);
    return self ? self->properties.size(creator, tag, outSize) : errInvalidWindowRef;
}

OSStatus RemoveWindowProperty(WindowRef window, PropertyCreator creator, PropertyTag tag) {
    Window* self = Window::live(window);
    return self ? self->properties.remove(creator, tag) : errInvalidWindowRef;
}
