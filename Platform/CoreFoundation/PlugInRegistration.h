#pragma once
// What a plug-in's information property list registers. Private to Platform/.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/CoreFoundation/Bundle.h"
#include "Platform/CoreFoundation/UUID.h"

namespace qvplat {

// The factories and types of one plug-in, in the order its property list gives them.
struct PlugInRegistration {
    struct Factory {
        UUID::Bytes id;
        std::string function;
    };
    struct Served {
        UUID::Bytes type;
        UUID::Bytes factory;
    };
    std::vector<Factory> factories;
    std::vector<Served> types;
};

// The static registration of CFPlugInFactories and CFPlugInTypes; nothing, with the reason,
// for a bundle that asks for dynamic registration or registers a malformed entry, a factory
// twice, or a type of a factory it does not register.
std::optional<PlugInRegistration> readPlugInRegistration(const Bundle& bundle, std::string* why);

}  // namespace qvplat
