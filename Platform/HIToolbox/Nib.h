#pragma once
// The record behind IBNibRef: the document of one nib file, read whole when it was opened, and
// the lookup of its objects by name and kind. Private to Platform/.

#include <filesystem>
#include <span>
#include <string>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/HIToolbox/IBCarbonRuntime.h"
#include "Platform/HIToolbox/NibDocument.h"

namespace qvplat {

class Nib final : public Object {
public:
    static CFTypeID typeID();
    // The nib behind `ref`, or null for null or another kind of object.
    static Nib* cast(IBNibRef ref);

    // A new nib holding one reference, or coreFoundationUnknownErr with *error (when given)
    // saying what is wrong with the text.
    static OSStatus read(std::span<const unsigned char> xml, Nib** outNib, std::string* error);
    // The nib at `path`: a file, or a folder holding objects.xml.
    static OSStatus open(const std::filesystem::path& path, Nib** outNib);

    const NibDocument& document() const { return document_; }

    // The object named `name` if it is a Kind, else why not: paramErr for a null name,
    // kIBCarbonRuntimeCantFindObject or kIBCarbonRuntimeObjectNotOfRequestedType.
    template <class Kind>
    OSStatus find(CFStringRef name, const Kind** outObject) const {
        const NibObject* object = nullptr;
        if (OSStatus status = findNamed(name, &object)) return status;
        *outObject = std::get_if<Kind>(object);
        if (!*outObject) return kIBCarbonRuntimeObjectNotOfRequestedType;
        return noErr;
    }

private:
    explicit Nib(NibDocument document);
    ~Nib() override = default;
    OSStatus findNamed(CFStringRef name, const NibObject** outObject) const;

    NibDocument document_;
};

// A new menu as the nib describes it, with its submenus (NibMenus.cpp).
OSStatus makeMenu(const NibMenu& description, Owned<MenuRef>& outMenu);

}  // namespace qvplat
