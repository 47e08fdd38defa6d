// PNG pictures into the pixels of our 32-bit bitmaps.
#pragma once

#include <windows.h>

#include <cstddef>

namespace win32 {

// Decodes a PNG of exactly `width` x `height` into 0x00RRGGBB pixels, transparency coming out black, the colour our
// pictures have around their shapes; false for anything else.
bool decodePngInto(const unsigned char* data, std::size_t size, int width, int height, DWORD* pixels);

}  // namespace win32
