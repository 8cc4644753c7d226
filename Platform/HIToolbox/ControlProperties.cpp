// Properties by creator and tag: bytes the view keeps for whoever set them.

#include <cstring>

#include "Platform/HIToolbox/View.h"

using qvplat::View;

OSStatus SetControlProperty(ControlRef control, OSType creator, OSType tag, ByteCount size,
                            const void* data) {
    View* view = View::cast(control);
    if (!view || (size > 0 && !data)) return paramErr;
    // Creator 0 is reserved to the platform.
    if (creator == 0) return controlPropertyInvalid;
    const auto* bytes = static_cast<const unsigned char*>(data);
    view->properties[{creator, tag}] = View::Bytes(bytes, bytes + size);
    return noErr;
}

OSStatus GetControlProperty(ControlRef control, OSType creator, OSType tag, ByteCount bufferSize,
                            ByteCount* outActualSize, void* buffer) {
    View* view = View::cast(control);
    if (!view || !buffer) return paramErr;
    auto found = view->properties.find({creator, tag});
    if (found == view->properties.end()) return controlPropertyNotFoundErr;
    const View::Bytes& bytes = found->second;
    if (bufferSize < bytes.size()) return errDataSizeMismatch;
    if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
    if (outActualSize) *outActualSize = bytes.size();
    return noErr;
}

OSStatus GetControlPropertySize(ControlRef control, OSType creator, OSType tag,
                                ByteCount* outSize) {
    View* view = View::cast(control);
    if (!view || !outSize) return paramErr;
    auto found = view->properties.find({creator, tag});
    if (found == view->properties.end()) return controlPropertyNotFoundErr;
    *outSize = found->second.size();
    return noErr;
}

OSStatus RemoveControlProperty(ControlRef control, OSType creator, OSType tag) {
    View* view = View::cast(control);
    if (!view) return paramErr;
    if (view->properties.erase({creator, tag}) == 0) return controlPropertyNotFoundErr;
    return noErr;
}
