// Lookup of the resources built into the binary.
#include "platform/embedded/resources.h"

#include <cctype>
#include <cstdint>

#if defined(__unix__)
#include <sys/mman.h>
#include <unistd.h>
#endif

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
        if (table[i].kind == kind && sameName(table[i].name, name)) return {table[i].data, *table[i].size};
    return {};
}

// Only whole pages inside the resource go: its neighbours in the binary may be in use.
void giveBackPages([[maybe_unused]] const Resource& resource) {
#if defined(__unix__)
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto start = (std::uintptr_t(resource.data) + page - 1) / page * page;
    const auto end = (std::uintptr_t(resource.data) + resource.size) / page * page;
    if (resource.data && end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
#endif
}

}  // namespace embedded
