#pragma once
// The record behind CFDictionaryRef. Private to Platform/.

#include <list>
#include <unordered_map>

#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/CoreFoundation/String.h"

namespace qvplat {

// A hash table through the key callbacks (average constant time) that also keeps its
// entries in insertion order, so iteration, descriptions and written files are
// deterministic. Null callbacks hold plain pointers compared and hashed by identity.
class Dictionary final : public Object {
public:
    static constexpr CFTypeID kTypeID = kDictionaryTypeID;

    struct Entry {
        const void* key;
        const void* value;
    };

    static Dictionary* create(const CFDictionaryKeyCallBacks* keyCallBacks,
                              const CFDictionaryValueCallBacks* valueCallBacks,
                              Mutability mutability);
    // An empty dictionary with the same callbacks.
    static Dictionary* createLike(const Dictionary& source, Mutability mutability);

    CFIndex count() const { return static_cast<CFIndex>(entries_.size()); }
    bool isMutable() const { return mutable_ == Mutability::Mutable; }
    // In insertion order.
    const std::list<Entry>& entries() const { return entries_; }
    const Entry* find(const void* key) const;
    bool valuesEqual(const void* a, const void* b) const;

    enum class SetMode { AddOnly, ReplaceOnly, AddOrReplace };
    // A replaced value keeps the key that was stored first.
    void set(const void* key, const void* value, SetMode mode);
    void remove(const void* key);
    void removeAll();

    bool equals(const Object& other) const override;
    CFHashCode hash() const override { return entries_.size(); }
    std::u16string description() const override;

private:
    struct KeyHash {
        const CFDictionaryKeyCallBacks* callBacks;
        std::size_t operator()(const void* key) const;
    };
    struct KeyEqual {
        const CFDictionaryKeyCallBacks* callBacks;
        bool operator()(const void* a, const void* b) const;
    };

    Dictionary(const CFDictionaryKeyCallBacks* keyCallBacks,
               const CFDictionaryValueCallBacks* valueCallBacks, Mutability mutability);
    ~Dictionary() override;

    const void* retainKey(const void* key) const;
    const void* retainValue(const void* value) const;
    void releaseEntry(const Entry& entry) const;

    CFDictionaryKeyCallBacks keyCallBacks_{};
    CFDictionaryValueCallBacks valueCallBacks_{};
    Mutability mutable_;
    std::list<Entry> entries_;
    std::unordered_map<const void*, std::list<Entry>::iterator, KeyHash, KeyEqual> index_;
};

inline const Dictionary* dictionaryCast(CFTypeRef ref) { return objectCast<Dictionary>(ref); }
// The dictionary as mutable, or null for an immutable one.
Dictionary* mutableDictionaryCast(CFTypeRef ref);

}  // namespace qvplat
