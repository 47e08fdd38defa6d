// PNG pictures into the pixels of our 32-bit bitmaps, with the decoder Debian ships as headers.
#include "platform/win32/png_decoder.h"

#include <stb_image.h>

namespace win32 {

// Each failure returns before the first write, so `pixels` is untouched on false; on success it
// must have room for width * height values, rows packed without gaps.
bool decodePngInto(const unsigned char* data, std::size_t size, int width, int height, DWORD* pixels) {
    int pictureWidth = 0, pictureHeight = 0, channels = 0;
    if (!stbi_info_from_memory(data, int(size), &pictureWidth, &pictureHeight, &channels)) return false;
    if (pictureWidth != width || pictureHeight != height) return false;
    // The final 4 forces RGBA output whatever channels the PNG has, which the step of 4 bytes per
    // pixel below relies on.
    unsigned char* rgba = stbi_load_from_memory(data, int(size), &pictureWidth, &pictureHeight, &channels, 4);
    if (!rgba) return false;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* pixel = rgba + 4 * i;
        // Adding 127 rounds to nearest: value 100 under alpha 254 gives 25527 / 255 = 100, where
        // plain division would give 99.
        auto underAlpha = [alpha = unsigned(pixel[3])](unsigned value) { return (value * alpha + 127) / 255; };
        pixels[i] = underAlpha(pixel[0]) << 16 | underAlpha(pixel[1]) << 8 | underAlpha(pixel[2]);
    }
    stbi_image_free(rgba);
    return true;
}

}  // namespace win32
