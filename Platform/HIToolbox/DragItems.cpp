// A drag's life and its items: flavours put once per item and read back, text flavours made
// from each other; the mouse, keys and actions that tracking and the receiver fill in.

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "Platform/HIToolbox/DragRecord.h"

namespace qvplat {
namespace {

std::unordered_set<Drag*>& liveDrags() {
    static auto* drags = new std::unordered_set<Drag*>;
    return *drags;
}

// The flavour of the drag's item, or the status that says why there is none.
OSErr findFlavor(DragRef ref, DragItemRef reference, FlavorType type, const ScrapFlavor** found) {
    Drag* drag = Drag::live(ref);
    if (!drag) return badDragRefErr;
    DragItem* item = drag->item(reference);
    if (!item) return badDragItemErr;
    *found = item->flavors.find(type);
    return *found ? OSErr{noErr} : OSErr{badDragFlavorErr};
}

}  // namespace

Drag* Drag::live(DragRef ref) { return liveDrags().contains(ref) ? ref : nullptr; }

Drag* Drag::make() {
    auto* drag = new Drag;
    liveDrags().insert(drag);
    return drag;
}

void Drag::dispose(Drag* drag) {
    liveDrags().erase(drag);
    delete drag;
}

DragItem* Drag::item(DragItemRef reference) {
    auto found = std::find_if(items.begin(), items.end(), [reference](const DragItem& item) {
        return item.reference == reference;
    });
    return found == items.end() ? nullptr : &*found;
}

}  // namespace qvplat

using qvplat::Drag;
using qvplat::DragItem;
using qvplat::ScrapFlavor;

OSErr NewDrag(DragRef* theDrag) {
    if (!theDrag) return paramErr;
    *theDrag = Drag::make();
    return noErr;
}

OSErr DisposeDrag(DragRef theDrag) {
    Drag* drag = Drag::live(theDrag);
    if (!drag) return badDragRefErr;
    Drag::dispose(drag);
    return noErr;
}

OSErr AddDragItemFlavor(DragRef theDrag, DragItemRef theItemRef, FlavorType theType,
                        const void* dataPtr, Size dataSize, FlavorFlags theFlags) {
    Drag* drag = Drag::live(theDrag);
    if (!drag) return badDragRefErr;
    if (theType == 0 || dataSize < 0 || (!dataPtr && dataSize > 0)) return paramErr;
    DragItem* item = drag->item(theItemRef);
    if (!item) item = &drag->items.emplace_back(DragItem{.reference = theItemRef, .flavors = {}});
    const char* bytes = static_cast<const char*>(dataPtr);
    const ScrapFlavorFlags flags =
        (theFlags & flavorSenderOnly) ? kScrapFlavorMaskSenderOnly : kScrapFlavorMaskNone;
    if (!item->flavors.put(theType, flags,
                           std::string(bytes, bytes ? static_cast<std::size_t>(dataSize) : 0))) {
        return duplicateFlavorErr;
    }
    return noErr;
}

OSErr CountDragItems(DragRef theDrag, UInt16* numItems) {
    Drag* drag = Drag::live(theDrag);
    if (!drag) return badDragRefErr;
    if (!numItems) return paramErr;
    *numItems = static_cast<UInt16>(drag->items.size());
    return noErr;
}

OSErr GetDragItemReferenceNumber(DragRef theDrag, UInt16 index, DragItemRef* theItemRef) {
    Drag* drag = Drag::live(theDrag);
    if (!drag) return badDragRefErr;
    if (!theItemRef) return paramErr;
    if (index < 1 || index > drag->items.size()) return badDragItemErr;
    *theItemRef = drag->items[index - 1].reference;
    return noErr;
}

OSErr CountDragItemFlavors(DragRef theDrag, DragItemRef theItemRef, UInt16* numFlavors) {
    Drag* drag = Drag::live(theDrag);
    if (!drag) return badDragRefErr;
    if (!numFlavors) return paramErr;
    DragItem* item = drag->item(theItemRef);
    if (!item) return badDragItemErr;
    *numFlavors = static_cast<UInt16>(item->flavors.held().size());
    return noErr;
}

OSErr GetFlavorType(DragRef theDrag, DragItemRef theItemRef, UInt16 index, FlavorType* theType) {
    Drag* drag = Drag::live(theDrag);
    if (!drag) return badDragRefErr;
    if (!theType) return paramErr;
    DragItem* item = drag->item(theItemRef);
    if (!item) return badDragItemErr;
    if (index < 1 || index > item->flavors.held().size()) return badDragFlavorErr;
    *theType = item->flavors.held()[index - 1].type;
    return noErr;
}

OSErr GetFlavorFlags(DragRef theDrag, DragItemRef theItemRef, FlavorType theType,
                     FlavorFlags* theFlags) {
    if (!theFlags) return paramErr;
    const ScrapFlavor* flavor = nullptr;
    if (OSErr status = qvplat::findFlavor(theDrag, theItemRef, theType, &flavor); status != noErr) {
        return status;
    }
    FlavorFlags flags = 0;
    if (flavor->flags & kScrapFlavorMaskSenderOnly) flags |= flavorSenderOnly;
    if (flavor->flags & kScrapFlavorMaskTranslated) flags |= flavorSystemTranslated;
    *theFlags = flags;
    return noErr;
}

OSErr GetFlavorDataSize(DragRef theDrag, DragItemRef theItemRef, FlavorType theType,
                        Size* dataSize) {
    if (!dataSize) return paramErr;
    const ScrapFlavor* flavor = nullptr;
    if (OSErr status = qvplat::findFlavor(theDrag, theItemRef, theType, &flavor); status != noErr) {
        return status;
    }
    *dataSize = static_cast<Size>(flavor->bytes.size());
    return noErr;
}

OSErr GetFlavorData(DragRef theDrag, DragItemRef theItemRef, FlavorType theType, void* dataPtr,
                    Size* dataSize, UInt32 dataOffset) {
    if (!dataSize || *dataSize < 0 || (!dataPtr && *dataSize > 0)) return paramErr;
    const ScrapFlavor* flavor = nullptr;
    if (OSErr status = qvplat::findFlavor(theDrag, theItemRef, theType, &flavor); status != noErr) {
        return status;
    }
    const std::size_t from = std::min<std::size_t>(dataOffset, flavor->bytes.size());
    const std::size_t count =
        std::min(flavor->bytes.size() - from, static_cast<std::size_t>(*dataSize));
    if (count > 0) std::memcpy(dataPtr, flavor->bytes.data() + from, count);
    *dataSize = static_cast<Size>(count);
    return noErr;
}

OSErr GetDragMouse(DragRef theDrag, Point* mouse, Point* globalPinnedMouse) {
    Drag* drag = Drag::live(theDrag);
    if (!drag) return badDragRefErr;
    if (mouse) *mouse = drag->mouse;
    if (globalPinnedMouse) *globalPinnedMouse = drag->mouse;
    return noErr;
}

OSErr GetDragModifiers(DragRef theDrag, SInt16* modifiers, SInt16* mouseDownModifiers,
                       SInt16* mouseUpModifiers) {
    Drag* drag = Drag::live(theDrag);
    if (!drag) return badDragRefErr;
    if (modifiers) *modifiers = drag->modifiers;
    if (mouseDownModifiers) *mouseDownModifiers = drag->downModifiers;
    if (mouseUpModifiers) *mouseUpModifiers = drag->upModifiers;
    return noErr;
}

OSErr GetDragAttributes(DragRef theDrag, DragAttributes* flags) {
    Drag* drag = Drag::live(theDrag);
    if (!drag) return badDragRefErr;
    if (!flags) return paramErr;
    *flags = drag->attributes;
    return noErr;
}

OSErr SetDragAllowableActions(DragRef theDrag, DragActions inActions, Boolean) {
    Drag* drag = Drag::live(theDrag);
    if (!drag) return badDragRefErr;
    drag->allowable = inActions;
    return noErr;
}

OSErr GetDragAllowableActions(DragRef theDrag, DragActions* outActions) {
    Drag* drag = Drag::live(theDrag);
    if (!drag) return badDragRefErr;
    if (!outActions) return paramErr;
    *outActions = drag->allowable;
    return noErr;
}

OSErr SetDragDropAction(DragRef theDrag, DragActions inAction) {
    Drag* drag = Drag::live(theDrag);
    if (!drag) return badDragRefErr;
    drag->dropAction = inAction;
    return noErr;
}

OSErr GetDragDropAction(DragRef theDrag, DragActions* outAction) {
    Drag* drag = Drag::live(theDrag);
    if (!drag) return badDragRefErr;
    if (!outAction) return paramErr;
    *outAction = drag->dropAction;
    return noErr;
}
