// The generated table behind embedded::find; the assembler places the bytes and their sizes.
#pragma once

#include "platform/embedded/resources.h"

namespace embedded {

struct TableEntry {
    Kind kind;
    const char* name;
    const unsigned char* data;
    const std::size_t* size;
};

extern const TableEntry table[];
extern const std::size_t tableSize;

}  // namespace embedded
