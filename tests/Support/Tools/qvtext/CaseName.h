#pragma once
// Names table-driven test cases after their labels, so a failure says which case failed.

#include <cctype>
#include <string>

namespace qvtext {

struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        std::string name = info.param.label;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    }
};

}  // namespace qvtext
