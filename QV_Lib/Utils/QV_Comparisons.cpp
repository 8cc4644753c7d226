// Comparisons by the script's sorting rules.

#include <string_view>
#include <vector>

#include "QV_Lib/Utils/QV_ScriptChunks.h"
#include "QV_Lib/Utils/QV_Utils.h"

namespace {

using TextComparison = SInt16 (*)(const void*, const void*, SInt32, SInt32, Handle);

// Texts too long for one call are compared piece by piece; the first piece that differs
// decides.
int compareByPieces(const char* a, const char* b, TextComparison compare) {
    std::vector<std::string_view> first = qvlib::scriptChunks(a ? a : "");
    std::vector<std::string_view> second = qvlib::scriptChunks(b ? b : "");
    for (std::size_t i = 0; i < first.size() || i < second.size(); ++i) {
        std::string_view x = i < first.size() ? first[i] : std::string_view();
        std::string_view y = i < second.size() ? second[i] : std::string_view();
        SInt16 result = compare(x.data(), y.data(), static_cast<SInt16>(x.size()),
                                static_cast<SInt16>(y.size()), nullptr);
        if (result != 0) return result < 0 ? -1 : 1;
    }
    return 0;
}

}  // namespace

int CStringCompare(const char* a, const char* b) { return compareByPieces(a, b, CompareText); }

int CStringIdentical(const char* a, const char* b) { return compareByPieces(a, b, IdenticalText); }

int StringCompare(const std::string& a, const std::string& b) {
    return CStringCompare(a.c_str(), b.c_str());
}
