// Deep copies of property lists with a chosen mutability.
#include <vector>

#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/CoreFoundation/CFDate.h"
#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/PropertyListReader.h"
#include "Platform/CoreFoundation/String.h"

namespace {

using qvplat::Owned;
using qvplat::PropertyListMutability;

class DeepCopier {
public:
    explicit DeepCopier(PropertyListMutability mutability) : mutability_(mutability) {}

    // Null for anything that is not a property list.
    Owned<CFTypeRef> copy(CFTypeRef item, int depth) const {
        if (!item || depth >= qvplat::kMaxPropertyListDepth) return {};
        const CFTypeID type = CFGetTypeID(item);
        if (type == CFStringGetTypeID()) return string(static_cast<CFStringRef>(item));
        if (type == CFDataGetTypeID()) return data(static_cast<CFDataRef>(item));
        if (type == CFArrayGetTypeID()) return array(static_cast<CFArrayRef>(item), depth);
        if (type == CFDictionaryGetTypeID()) {
            return dictionary(static_cast<CFDictionaryRef>(item), depth);
        }
        // Numbers, booleans and dates have no mutable form and are shared.
        if (type == CFNumberGetTypeID() || type == CFBooleanGetTypeID() ||
            type == CFDateGetTypeID()) {
            return Owned<CFTypeRef>::retained(item);
        }
        return {};
    }

private:
    bool mutableLeaves() const {
        return mutability_ == PropertyListMutability::MutableContainersAndLeaves;
    }
    bool mutableContainers() const { return mutability_ != PropertyListMutability::Immutable; }

    Owned<CFTypeRef> string(CFStringRef text) const {
        const qvplat::String* source = qvplat::stringCast(text);
        if (!source->isMutable() && !mutableLeaves()) return Owned<CFTypeRef>::retained(text);
        return Owned<CFTypeRef>(qvplat::String::create(
            source->text(),
            mutableLeaves() ? qvplat::Mutability::Mutable : qvplat::Mutability::Immutable));
    }

    Owned<CFTypeRef> data(CFDataRef bytes) const {
        if (mutableLeaves()) return Owned<CFTypeRef>(CFDataCreateMutableCopy(nullptr, 0, bytes));
        return Owned<CFTypeRef>(CFDataCreateCopy(nullptr, bytes));
    }

    Owned<CFTypeRef> array(CFArrayRef source, int depth) const {
        CFMutableArrayRef made = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
        Owned<CFTypeRef> result(made);
        for (CFIndex i = 0, count = CFArrayGetCount(source); i < count; ++i) {
            Owned<CFTypeRef> item = copy(CFArrayGetValueAtIndex(source, i), depth + 1);
            if (!item) return {};
            CFArrayAppendValue(made, item.get());
        }
        if (mutableContainers()) return result;
        return Owned<CFTypeRef>(CFArrayCreateCopy(nullptr, made));
    }

    Owned<CFTypeRef> dictionary(CFDictionaryRef source, int depth) const {
        const auto count = static_cast<std::size_t>(CFDictionaryGetCount(source));
        std::vector<const void*> keys(count), values(count);
        CFDictionaryGetKeysAndValues(source, keys.data(), values.data());
        CFMutableDictionaryRef made = CFDictionaryCreateMutable(
            nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
        Owned<CFTypeRef> result(made);
        for (std::size_t i = 0; i < count; ++i) {
            // Keys stay immutable whatever the leaves become.
            if (!qvplat::stringCast(keys[i])) return {};
            Owned<CFTypeRef> key(qvplat::String::create(qvplat::stringCast(keys[i])->text()));
            Owned<CFTypeRef> value = copy(values[i], depth + 1);
            if (!value) return {};
            CFDictionarySetValue(made, key.get(), value.get());
        }
        if (mutableContainers()) return result;
        return Owned<CFTypeRef>(CFDictionaryCreateCopy(nullptr, made));
    }

    PropertyListMutability mutability_;
};

}  // namespace

CFPropertyListRef CFPropertyListCreateDeepCopy(CFAllocatorRef, CFPropertyListRef plist,
                                               CFOptionFlags mutabilityOption) {
    return DeepCopier(qvplat::propertyListMutability(mutabilityOption)).copy(plist, 0).release();
}
