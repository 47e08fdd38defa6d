// PNG files of 32-bit pixels, for screenshots and contact sheets.
#include <vector>

#include <stb_image_write.h>

#include "platform/raster/raster.h"

namespace raster {

// Packs the first `width` pixels of each row without gaps, dropping any padding a larger stride
// leaves: at width 3 and stride 4, row 1 is read from pixel 4 and written from byte 9.
bool writePng(const char* path, const std::uint32_t* pixels, int width, int height, int stride) {
    if (!path || !pixels || width <= 0 || height <= 0 || stride < width) return false;
    std::vector<unsigned char> rgb(std::size_t(width) * std::size_t(height) * 3);
    unsigned char* out = rgb.data();
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + std::size_t(y) * std::size_t(stride);
        for (int x = 0; x < width; ++x) {
            *out++ = static_cast<unsigned char>(row[x] >> 16);
            *out++ = static_cast<unsigned char>(row[x] >> 8);
            *out++ = static_cast<unsigned char>(row[x]);
        }
    }
    // The row length is in bytes, hence width * 3.
    return stbi_write_png(path, width, height, 3, rgb.data(), width * 3) != 0;
}

}  // namespace raster
