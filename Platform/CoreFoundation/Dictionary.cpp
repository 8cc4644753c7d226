#include "Platform/CoreFoundation/Dictionary.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/CoreFoundation/ObjectCallBacks.h"

namespace qvplat {
namespace {

// A string key is stored as an immutable copy, so editing the caller's mutable string
// later cannot change the key under the table.
const void* copyStringKey(CFAllocatorRef allocator, const void* key) {
    const String* string = stringCast(key);
    if (!string || !string->isMutable()) return retainObject(allocator, key);
    return String::create(string->text());
}

}  // namespace
}  // namespace qvplat

const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks = {
    .version = 0,
    .retain = qvplat::retainObject,
    .release = qvplat::releaseObject,
    .copyDescription = CFCopyDescription,
    .equal = CFEqual,
    .hash = CFHash,
};

const CFDictionaryKeyCallBacks kCFCopyStringDictionaryKeyCallBacks = {
    .version = 0,
    .retain = qvplat::copyStringKey,
    .release = qvplat::releaseObject,
    .copyDescription = CFCopyDescription,
    .equal = CFEqual,
    .hash = CFHash,
};

const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks = {
    .version = 0,
    .retain = qvplat::retainObject,
    .release = qvplat::releaseObject,
    .copyDescription = CFCopyDescription,
    .equal = CFEqual,
};

namespace qvplat {

std::size_t Dictionary::KeyHash::operator()(const void* key) const {
    return callBacks->hash ? callBacks->hash(key) : std::hash<const void*>()(key);
}

bool Dictionary::KeyEqual::operator()(const void* a, const void* b) const {
    return a == b || (callBacks->equal && callBacks->equal(a, b));
}

Dictionary::Dictionary(const CFDictionaryKeyCallBacks* keyCallBacks,
                       const CFDictionaryValueCallBacks* valueCallBacks, Mutability mutability)
    : Object(kTypeID),
      mutable_(mutability),
      index_(0, KeyHash{&keyCallBacks_}, KeyEqual{&keyCallBacks_}) {
    if (keyCallBacks) keyCallBacks_ = *keyCallBacks;
    if (valueCallBacks) valueCallBacks_ = *valueCallBacks;
}

Dictionary::~Dictionary() { removeAll(); }

Dictionary* Dictionary::create(const CFDictionaryKeyCallBacks* keyCallBacks,
                               const CFDictionaryValueCallBacks* valueCallBacks,
                               Mutability mutability) {
    return new Dictionary(keyCallBacks, valueCallBacks, mutability);
}

Dictionary* Dictionary::createLike(const Dictionary& source, Mutability mutability) {
    return create(&source.keyCallBacks_, &source.valueCallBacks_, mutability);
}

const void* Dictionary::retainKey(const void* key) const {
    return keyCallBacks_.retain ? keyCallBacks_.retain(nullptr, key) : key;
}

const void* Dictionary::retainValue(const void* value) const {
    return valueCallBacks_.retain ? valueCallBacks_.retain(nullptr, value) : value;
}

void Dictionary::releaseEntry(const Entry& entry) const {
    if (keyCallBacks_.release) keyCallBacks_.release(nullptr, entry.key);
    if (valueCallBacks_.release) valueCallBacks_.release(nullptr, entry.value);
}

const Dictionary::Entry* Dictionary::find(const void* key) const {
    auto found = index_.find(key);
    return found == index_.end() ? nullptr : &*found->second;
}

bool Dictionary::valuesEqual(const void* a, const void* b) const {
    return a == b || (valueCallBacks_.equal && valueCallBacks_.equal(a, b));
}

void Dictionary::set(const void* key, const void* value, SetMode mode) {
    auto found = index_.find(key);
    if (found != index_.end()) {
        if (mode == SetMode::AddOnly) return;
        // Retain first: the old value may be the new one, held only by this dictionary.
        Entry& entry = *found->second;
        const void* old = entry.value;
        entry.value = retainValue(value);
        if (valueCallBacks_.release) valueCallBacks_.release(nullptr, old);
        return;
    }
    if (mode == SetMode::ReplaceOnly) return;
    Entry entry{retainKey(key), retainValue(value)};
    entries_.push_back(entry);
    index_.emplace(entry.key, std::prev(entries_.end()));
}

void Dictionary::remove(const void* key) {
    auto found = index_.find(key);
    if (found == index_.end()) return;
    Entry entry = *found->second;
    entries_.erase(found->second);
    index_.erase(found);
    releaseEntry(entry);
}

void Dictionary::removeAll() {
    // Released once the table is empty, so a release never sees half a table.
    std::list<Entry> old;
    old.swap(entries_);
    index_.clear();
    for (const Entry& entry : old) releaseEntry(entry);
}

bool Dictionary::equals(const Object& other) const {
    const auto& theirs = static_cast<const Dictionary&>(other);
    if (theirs.count() != count()) return false;
    for (const Entry& entry : entries_) {
        const Entry* match = theirs.find(entry.key);
        if (!match || !valuesEqual(entry.value, match->value)) return false;
    }
    return true;
}

std::u16string Dictionary::description() const {
    std::string head = std::string("{type = ") + (isMutable() ? "mutable" : "immutable") +
                       ", count = " + std::to_string(entries_.size()) + ", entries =>\n";
    std::u16string text = Object::description() + std::u16string(head.begin(), head.end());
    std::size_t index = 0;
    for (const Entry& entry : entries_) {
        std::string label = "\t" + std::to_string(index++) + " : ";
        text += std::u16string(label.begin(), label.end());
        text += indentNested(describeValue(keyCallBacks_.copyDescription, entry.key));
        text += u" = ";
        text += indentNested(describeValue(valueCallBacks_.copyDescription, entry.value));
        text += u"\n";
    }
    return text + u"}";
}

Dictionary* mutableDictionaryCast(CFTypeRef ref) {
    Dictionary* dict = mutableObjectCast<Dictionary>(ref);
    return dict && dict->isMutable() ? dict : nullptr;
}

}  // namespace qvplat

using qvplat::Dictionary;
using qvplat::dictionaryCast;
using qvplat::Mutability;
using qvplat::mutableDictionaryCast;
using SetMode = Dictionary::SetMode;

namespace {

Dictionary* copyOf(const Dictionary& source, Mutability mutability) {
    Dictionary* copy = Dictionary::createLike(source, mutability);
    for (const Dictionary::Entry& entry : source.entries()) {
        copy->set(entry.key, entry.value, SetMode::AddOrReplace);
    }
    return copy;
}

void setValue(CFMutableDictionaryRef dict, const void* key, const void* value, SetMode mode) {
    Dictionary* object = mutableDictionaryCast(dict);
    if (object) object->set(key, value, mode);
}

}  // namespace

CFTypeID CFDictionaryGetTypeID() { return Dictionary::kTypeID; }

// A key given twice keeps its last value.
CFDictionaryRef CFDictionaryCreate(CFAllocatorRef, const void** keys, const void** values,
                                   CFIndex numValues, const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks) {
    if (numValues < 0 || (numValues > 0 && (!keys || !values))) return nullptr;
    Dictionary* dict = Dictionary::create(keyCallBacks, valueCallBacks, Mutability::Immutable);
    for (CFIndex i = 0; i < numValues; ++i) dict->set(keys[i], values[i], SetMode::AddOrReplace);
    return dict;
}

CFDictionaryRef CFDictionaryCreateCopy(CFAllocatorRef, CFDictionaryRef dict) {
    const Dictionary* source = dictionaryCast(dict);
    return source ? copyOf(*source, Mutability::Immutable) : nullptr;
}

// The capacity is a hint only: dictionaries grow as needed.
CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef, CFIndex,
                                                 const CFDictionaryKeyCallBacks* keyCallBacks,
                                                 const CFDictionaryValueCallBacks* valueCallBacks) {
    return Dictionary::create(keyCallBacks, valueCallBacks, Mutability::Mutable);
}

CFMutableDictionaryRef CFDictionaryCreateMutableCopy(CFAllocatorRef, CFIndex,
                                                     CFDictionaryRef dict) {
    const Dictionary* source = dictionaryCast(dict);
    return source ? copyOf(*source, Mutability::Mutable) : nullptr;
}

CFIndex CFDictionaryGetCount(CFDictionaryRef dict) {
    const Dictionary* object = dictionaryCast(dict);
    return object ? object->count() : 0;
}

Boolean CFDictionaryContainsKey(CFDictionaryRef dict, const void* key) {
    const Dictionary* object = dictionaryCast(dict);
    return object && object->find(key);
}

Boolean CFDictionaryContainsValue(CFDictionaryRef dict, const void* value) {
    const Dictionary* object = dictionaryCast(dict);
    if (!object) return false;
    for (const Dictionary::Entry& entry : object->entries()) {
        if (object->valuesEqual(entry.value, value)) return true;
    }
    return false;
}

const void* CFDictionaryGetValue(CFDictionaryRef dict, const void* key) {
    const Dictionary* object = dictionaryCast(dict);
    const Dictionary::Entry* entry = object ? object->find(key) : nullptr;
    return entry ? entry->value : nullptr;
}

Boolean CFDictionaryGetValueIfPresent(CFDictionaryRef dict, const void* key, const void** value) {
    const Dictionary* object = dictionaryCast(dict);
    const Dictionary::Entry* entry = object ? object->find(key) : nullptr;
    if (entry && value) *value = entry->value;
    return entry != nullptr;
}

void CFDictionaryGetKeysAndValues(CFDictionaryRef dict, const void** keys, const void** values) {
    const Dictionary* object = dictionaryCast(dict);
    if (!object) return;
    for (const Dictionary::Entry& entry : object->entries()) {
        if (keys) *keys++ = entry.key;
        if (values) *values++ = entry.value;
    }
}

void CFDictionaryApplyFunction(CFDictionaryRef dict, CFDictionaryApplierFunction applier,
                               void* context) {
    const Dictionary* object = dictionaryCast(dict);
    if (!object || !applier) return;
    // A snapshot, so an applier that edits the dictionary cannot break the walk.
    std::vector<Dictionary::Entry> entries(object->entries().begin(), object->entries().end());
    for (const Dictionary::Entry& entry : entries) applier(entry.key, entry.value, context);
}

void CFDictionaryAddValue(CFMutableDictionaryRef dict, const void* key, const void* value) {
    setValue(dict, key, value, SetMode::AddOnly);
}

void CFDictionaryReplaceValue(CFMutableDictionaryRef dict, const void* key, const void* value) {
    setValue(dict, key, value, SetMode::ReplaceOnly);
}

void CFDictionarySetValue(CFMutableDictionaryRef dict, const void* key, const void* value) {
    setValue(dict, key, value, SetMode::AddOrReplace);
}

void CFDictionaryRemoveValue(CFMutableDictionaryRef dict, const void* key) {
    Dictionary* object = mutableDictionaryCast(dict);
    if (object) object->remove(key);
}

void CFDictionaryRemoveAllValues(CFMutableDictionaryRef dict) {
    Dictionary* object = mutableDictionaryCast(dict);
    if (object) object->removeAll();
}
