#include "Platform/CoreFoundation/Array.h"

#include <algorithm>
#include <string>

#include "Platform/CoreFoundation/ObjectCallBacks.h"

const CFArrayCallBacks kCFTypeArrayCallBacks = {
    .version = 0,
    .retain = qvplat::retainObject,
    .release = qvplat::releaseObject,
    .copyDescription = CFCopyDescription,
    .equal = CFEqual,
};

namespace qvplat {

Array::Array(const CFArrayCallBacks* callBacks, Mutability mutability)
    : Object(kTypeID), mutable_(mutability) {
    if (callBacks) callBacks_ = *callBacks;
}

Array::~Array() { removeAll(); }

Array* Array::create(const CFArrayCallBacks* callBacks, Mutability mutability) {
    return new Array(callBacks, mutability);
}

const void* Array::retainValue(const void* value) const {
    return callBacks_.retain ? callBacks_.retain(nullptr, value) : value;
}

void Array::releaseValue(const void* value) const {
    if (callBacks_.release) callBacks_.release(nullptr, value);
}

bool Array::valuesEqual(const void* a, const void* b) const {
    return a == b || (callBacks_.equal && callBacks_.equal(a, b));
}

void Array::insert(CFIndex index, const void* value) {
    values_.insert(values_.begin() + index, retainValue(value));
}

void Array::replace(CFIndex index, const void* value) {
    // Retain first: the old value may be the new one, held only by this array.
    const void* old = values_[index];
    values_[index] = retainValue(value);
    releaseValue(old);
}

void Array::remove(CFIndex index) {
    const void* old = values_[index];
    values_.erase(values_.begin() + index);
    releaseValue(old);
}

void Array::removeAll() {
    // Released after the array is empty, so a value's release never sees half an array.
    std::vector<const void*> old;
    old.swap(values_);
    for (const void* value : old) releaseValue(value);
}

bool Array::equals(const Object& other) const {
    const auto& theirs = static_cast<const Array&>(other).values_;
    return std::equal(values_.begin(), values_.end(), theirs.begin(), theirs.end(),
                      [this](const void* a, const void* b) { return valuesEqual(a, b); });
}

std::u16string Array::description() const {
    std::string head = std::string("{type = ") + (isMutable() ? "mutable" : "immutable") +
                       ", count = " + std::to_string(values_.size()) + ", values = (\n";
    std::u16string text = Object::description() + std::u16string(head.begin(), head.end());
    for (std::size_t i = 0; i < values_.size(); ++i) {
        std::string index = "\t" + std::to_string(i) + " : ";
        text += std::u16string(index.begin(), index.end());
        text += indentNested(describeValue(callBacks_.copyDescription, values_[i])) + u"\n";
    }
    return text + u")}";
}

Array* mutableArrayCast(CFTypeRef ref) {
    Array* array = mutableObjectCast<Array>(ref);
    return array && array->isMutable() ? array : nullptr;
}

}  // namespace qvplat

using qvplat::Array;
using qvplat::arrayCast;
using qvplat::Mutability;
using qvplat::mutableArrayCast;

namespace {

bool validRange(const Array* array, CFRange range) {
    return array && range.location >= 0 && range.length >= 0 && range.location <= array->count() &&
           range.length <= array->count() - range.location;
}

Array* copyOf(const Array& source, Mutability mutability) {
    Array* copy = Array::create(&source.callBacks(), mutability);
    for (const void* value : source.values()) copy->insert(copy->count(), value);
    return copy;
}

}  // namespace

CFTypeID CFArrayGetTypeID() { return Array::kTypeID; }

CFArrayRef CFArrayCreate(CFAllocatorRef, const void** values, CFIndex numValues,
                         const CFArrayCallBacks* callBacks) {
    if (numValues < 0 || (!values && numValues > 0)) return nullptr;
    Array* array = Array::create(callBacks, Mutability::Immutable);
    for (CFIndex i = 0; i < numValues; ++i) array->insert(i, values[i]);
    return array;
}

CFArrayRef CFArrayCreateCopy(CFAllocatorRef, CFArrayRef array) {
    const Array* source = arrayCast(array);
    return source ? copyOf(*source, Mutability::Immutable) : nullptr;
}

// The capacity is a hint only: arrays grow as needed.
CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef, CFIndex, const CFArrayCallBacks* callBacks) {
    return Array::create(callBacks, Mutability::Mutable);
}

CFMutableArrayRef CFArrayCreateMutableCopy(CFAllocatorRef, CFIndex, CFArrayRef array) {
    const Array* source = arrayCast(array);
    return source ? copyOf(*source, Mutability::Mutable) : nullptr;
}

CFIndex CFArrayGetCount(CFArrayRef array) {
    const Array* object = arrayCast(array);
    return object ? object->count() : 0;
}

const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index) {
    const Array* object = arrayCast(array);
    if (!object || index < 0 || index >= object->count()) return nullptr;
    return object->values()[index];
}

void CFArrayGetValues(CFArrayRef array, CFRange range, const void** values) {
    const Array* object = arrayCast(array);
    if (!values || !validRange(object, range)) return;
    std::copy_n(object->values().begin() + range.location, range.length, values);
}

CFIndex CFArrayGetFirstIndexOfValue(CFArrayRef array, CFRange range, const void* value) {
    const Array* object = arrayCast(array);
    if (!validRange(object, range)) return kCFNotFound;
    for (CFIndex i = range.location; i < range.location + range.length; ++i) {
        if (object->valuesEqual(object->values()[i], value)) return i;
    }
    return kCFNotFound;
}

Boolean CFArrayContainsValue(CFArrayRef array, CFRange range, const void* value) {
    return CFArrayGetFirstIndexOfValue(array, range, value) != kCFNotFound;
}

void CFArrayApplyFunction(CFArrayRef array, CFRange range, CFArrayApplierFunction applier,
                          void* context) {
    const Array* object = arrayCast(array);
    if (!applier || !validRange(object, range)) return;
    // Bounds are checked at each step, so an applier that shortens the array ends the walk
    // instead of reading past it.
    for (CFIndex i = range.location; i < range.location + range.length && i < object->count();
         ++i) {
        applier(object->values()[i], context);
    }
}

void CFArrayAppendValue(CFMutableArrayRef array, const void* value) {
    Array* object = mutableArrayCast(array);
    if (object) object->insert(object->count(), value);
}

void CFArrayInsertValueAtIndex(CFMutableArrayRef array, CFIndex index, const void* value) {
    Array* object = mutableArrayCast(array);
    if (object && index >= 0 && index <= object->count()) object->insert(index, value);
}

void CFArraySetValueAtIndex(CFMutableArrayRef array, CFIndex index, const void* value) {
    Array* object = mutableArrayCast(array);
    if (!object || index < 0 || index > object->count()) return;
    if (index == object->count()) {
        object->insert(index, value);
    } else {
        object->replace(index, value);
    }
}

void CFArrayRemoveValueAtIndex(CFMutableArrayRef array, CFIndex index) {
    Array* object = mutableArrayCast(array);
    if (object && index >= 0 && index < object->count()) object->remove(index);
}

void CFArrayRemoveAllValues(CFMutableArrayRef array) {
    Array* object = mutableArrayCast(array);
    if (object) object->removeAll();
}

void CFArrayAppendArray(CFMutableArrayRef array, CFArrayRef other, CFRange otherRange) {
    Array* object = mutableArrayCast(array);
    const Array* source = arrayCast(other);
    if (!object || !validRange(source, otherRange)) return;
    // Copied first: appending an array to itself grows the vector being read.
    std::vector<const void*> values(
        source->values().begin() + otherRange.location,
        source->values().begin() + otherRange.location + otherRange.length);
    for (const void* value : values) object->insert(object->count(), value);
}

void CFArraySortValues(CFMutableArrayRef array, CFRange range, CFComparatorFunction comparator,
                       void* context) {
    Array* object = mutableArrayCast(array);
    if (!comparator || !validRange(object, range)) return;
    auto first = object->reorderableValues().begin() + range.location;
    std::stable_sort(first, first + range.length,
                     [&](const void* a, const void* b) { return comparator(a, b, context) < 0; });
}
