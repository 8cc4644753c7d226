#include "Tools/qvtext/Fallback.h"

namespace qvtext {

std::optional<Fallback> fallbackNamed(std::string_view name) {
    if (name == "geta") return Fallback::Geta;
    if (name == "box") return Fallback::Box;
    if (name == "question") return Fallback::Question;
    if (name == "name") return Fallback::Name;
    return std::nullopt;
}

char16_t replacementFor(Fallback fallback) {
    switch (fallback) {
        case Fallback::Geta:
            return u'\u3013';
        case Fallback::Box:
            return u'\u25A1';
        case Fallback::Question:
        case Fallback::Name:
            return u'?';
    }
    return u'?';
}

}  // namespace qvtext
