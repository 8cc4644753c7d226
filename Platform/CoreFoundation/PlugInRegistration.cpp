#include "Platform/CoreFoundation/PlugInRegistration.h"

#include <algorithm>
#include <cctype>

#include "Platform/CoreFoundation/Array.h"
#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/CFPlugIn.h"
#include "Platform/CoreFoundation/Dictionary.h"
#include "Platform/CoreFoundation/String.h"

namespace qvplat {
namespace {

const Dictionary* dictionaryCast(CFTypeRef ref) { return objectCast<Dictionary>(ref); }

std::string quoted(CFTypeRef value) {
    const String* text = stringCast(value);
    return text ? "\"" + String::toUTF8(text) + "\"" : "a value that is not a string";
}

std::optional<UUID::Bytes> uuidOf(CFTypeRef value) {
    const String* text = stringCast(value);
    return text ? UUID::parse(String::view(text)) : std::nullopt;
}

// Off when absent, false or "NO"; on when true or "YES", in any case.
std::optional<bool> dynamicRegistration(CFTypeRef value) {
    if (!value || value == kCFBooleanFalse) return false;
    if (value == kCFBooleanTrue) return true;
    std::string text = String::toUTF8(stringCast(value));
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (text == "NO") return false;
    if (text == "YES") return true;
    return std::nullopt;
}

bool registers(const PlugInRegistration& registration, const UUID::Bytes& factory) {
    return std::any_of(registration.factories.begin(), registration.factories.end(),
                       [&](const PlugInRegistration::Factory& f) { return f.id == factory; });
}

bool readFactories(CFTypeRef value, PlugInRegistration& registration, std::string* why) {
    if (!value) return true;
    const Dictionary* factories = dictionaryCast(value);
    if (!factories) {
        *why = "its CFPlugInFactories is not a dictionary";
        return false;
    }
    for (const Dictionary::Entry& entry : factories->entries()) {
        std::optional<UUID::Bytes> id = uuidOf(entry.key);
        const std::string function = String::toUTF8(stringCast(entry.value));
        if (!id || function.empty()) {
            *why = "its CFPlugInFactories maps " + quoted(entry.key) + " to " +
                   quoted(entry.value) + ": a factory needs a UUID and a function name";
            return false;
        }
        if (registers(registration, *id)) {
            *why = "its CFPlugInFactories registers " + quoted(entry.key) + " twice";
            return false;
        }
        registration.factories.push_back({.id = *id, .function = function});
    }
    return true;
}

bool readTypes(CFTypeRef value, PlugInRegistration& registration, std::string* why) {
    if (!value) return true;
    const Dictionary* types = dictionaryCast(value);
    if (!types) {
        *why = "its CFPlugInTypes is not a dictionary";
        return false;
    }
    for (const Dictionary::Entry& entry : types->entries()) {
        std::optional<UUID::Bytes> type = uuidOf(entry.key);
        const Array* factories = arrayCast(entry.value);
        if (!type || !factories) {
            *why = "its CFPlugInTypes maps " + quoted(entry.key) +
                   " to no array: a type needs a UUID and an array of factory UUIDs";
            return false;
        }
        for (const void* factoryText : factories->values()) {
            std::optional<UUID::Bytes> factory = uuidOf(factoryText);
            if (!factory || !registers(registration, *factory)) {
                *why = "its CFPlugInTypes gives type " + quoted(entry.key) + " the factory " +
                       quoted(factoryText) + ", which its CFPlugInFactories does not register";
                return false;
            }
            registration.types.push_back({.type = *type, .factory = *factory});
        }
    }
    return true;
}

}  // namespace

std::optional<PlugInRegistration> readPlugInRegistration(const Bundle& bundle, std::string* why) {
    std::optional<bool> dynamic =
        dynamicRegistration(bundle.infoValue(kCFPlugInDynamicRegistrationKey));
    if (!dynamic) {
        *why = "its CFPlugInDynamicRegistration is neither YES nor NO";
        return std::nullopt;
    }
    if (*dynamic) {
        *why = "it asks for dynamic registration, which plug-ins here do not offer";
        return std::nullopt;
    }
    PlugInRegistration registration;
    if (!readFactories(bundle.infoValue(kCFPlugInFactoriesKey), registration, why) ||
        !readTypes(bundle.infoValue(kCFPlugInTypesKey), registration, why)) {
        return std::nullopt;
    }
    return registration;
}

}  // namespace qvplat
