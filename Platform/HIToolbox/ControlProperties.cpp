// Properties by creator and tag: bytes the view keeps for whoever set them.

#include "Platform/HIToolbox/View.h"

using qvplat::View;

OSStatus SetControlProperty(ControlRef control, OSType creator, OSType tag, ByteCount size,
                            const void* data) {
    View* view = View::cast(control);
    return view ? view->properties.set(creator, tag, size, data) : paramErr;
}

OSStatus GetControlProperty(ControlRef control, OSType creator, OSType tag, ByteCount bufferSize,
                            ByteCount* outActualSize, void* buffer) {
    View* view = View::cast(control);
    return view ? view->properties.get(creator, tag, bufferSize, outActualSize, buffer) : paramErr;
}

OSStatus GetControlPropertySize(ControlRef control, OSType creator, OSType tag,
                                ByteCount* outSize) {
    View* view = View::cast(control);
    return view ? view->properties.size(creator, tag, outSize) : paramErr;
}

OSStatus RemoveControlProperty(ControlRef control, OSType creator, OSType tag) {
    View* view = View::cast(control);
    return view ? view->properties.remove(creator, tag) : paramErr;
}
