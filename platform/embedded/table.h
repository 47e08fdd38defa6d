// The generated table behind embedded::find.
#pragma once

#include "platform/embedded/resources.h"

namespace embedded {

struct TableEntry {
    Kind kind;
    const char* name;
    Resource resource;
};

extern const TableEntry table[];
extern const std::size_t tableSize;

}  // namespace embedded
