#pragma once
// Parameterised cases name themselves by their label: in test names and failure messages
// GoogleTest then shows "sjis user-defined area" instead of the case's raw bytes. A test file
// brings PrintTo into the namespace of its case structs with `using qvtest::PrintTo;`.

#include <concepts>
#include <ostream>

namespace qvtest {

template <class Case>
requires requires(const Case& c) {
    { c.label } -> std::convertible_to<const char*>;
}
void PrintTo(const Case& c, std::ostream* out) { *out << c.label; }

}  // namespace qvtest
