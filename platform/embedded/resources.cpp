// Lookup of the resources built into the binary.
#include "platform/embedded/resources.h"

#include <cctype>

#include "platform/embedded/table.h"

namespace embedded {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

Resource find(Kind kind, std::string_view name) {
    for (std::size_t i = 0; i < tableSize; ++i)
        if (table[i].kind == kind && sameName(table[i].name, name)) return table[i].resource;
    return {};
}

}  // namespace embedded
