// Placeholder replacement, line ends and width-blind search on arbitrary text, keys and
// values. Replacing all occurrences must end, each replacement must lie inside the text, and
// no replacement may take fewer original bytes than its key.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "QV_Lib/Utils/QV_Utils.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

struct Input {
    std::string text;
    std::string key;
    std::string value;
};

// A byte of key length, a byte of value length, the key, the value and the text; the key and
// value end at a NUL, as C strings do.
Input split(const std::uint8_t* data, std::size_t size) {
    std::size_t keyLength = std::min<std::size_t>(data[0] % 16, size - 2);
    std::size_t valueLength = std::min<std::size_t>(data[1] % 32, size - 2 - keyLength);
    const char* bytes = reinterpret_cast<const char*>(data + 2);
    Input input;
    input.key.assign(bytes, keyLength);
    input.value.assign(bytes + keyLength, valueLength);
    input.text.assign(bytes + keyLength + valueLength, size - 2 - keyLength - valueLength);
    input.key.resize(std::strlen(input.key.c_str()));
    input.value.resize(std::strlen(input.value.c_str()));
    return input;
}

void checkReplace(const Input& input) {
    std::string s = input.text;
    int pos = -1;
    int len = -1;
    if (ReplaceString(s, input.key.c_str(), input.value.c_str(), &pos, &len)) {
        require(0 <= pos && 0 <= len && static_cast<std::size_t>(pos + len) <= s.size());
    } else {
        require(pos == 0 && len == 0 && s == input.text);
    }
}

void checkReplaceAll(const Input& input) {
    std::string s = input.text;
    int count = ReplaceAllString(s, input.key.c_str(), input.value.c_str());
    require(count >= 0);
    if (input.key.empty()) {
        require(count == 0);
    } else {
        require(static_cast<std::size_t>(count) <= input.text.size() / input.key.size());
    }
}

void checkLineEnds(const Input& input) {
    std::string s = input.text;
    ReplaceEOL(s, "\n");
    require(s.size() <= input.text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > 4096) return 0;
    Input input = split(data, size);
    checkReplace(input);
    checkReplaceAll(input);
    checkLineEnds(input);
    FindSubString(input.text.c_str(), input.key.c_str(), data[0] & 0x80);
    return 0;
}
