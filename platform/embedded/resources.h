// The pictures, sounds, cursors and icons built into the binary, looked up by resource name.
#pragma once

#include <cstddef>
#include <string_view>

namespace embedded {

enum class Kind { Bitmap, Wave, Cursor, Icon };

struct Resource {
    const unsigned char* data = nullptr;   // the file as stored under resources/
    std::size_t size = 0;
};

// Empty when there is no such resource; names compare without regard to case, as on Win32.
Resource find(Kind kind, std::string_view name);

}  // namespace embedded
