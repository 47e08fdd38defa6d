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

// Once a resource is decoded its bytes would stay in memory beside what was made of them: their pages are given
// back, to be read from the binary again should the resource be looked up again.
void giveBackPages(const Resource& resource);

}  // namespace embedded
