// Picture files into checked pixels: our own BMP reader, and the decoder Debian ships for PNG.
#include "platform/raster/picture_files.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <stb_image.h>

#include "platform/raster/bmp_files.h"
#include "platform/raster/window_pixels.h"

namespace raster {
namespace {

// The neighbour a picture's see-through-key pixels are moved to, so that they stay visible.
constexpr std::uint32_t nextToClear = 0x00FE00FF;
// A PNG decodes only whole: above this many times the target's pixels it is refused rather than decoded.
constexpr std::int64_t mostPngPixelsPerTargetPixel = 4;

// Besides BMPs only PNGs are read: the decoder's other formats are more than a picture file of ours needs, and its
// JPEG reader writes past a table of its own on a damaged file.
bool looksLikePng(const unsigned char* data, std::size_t size) {
    static constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= sizeof signature && std::memcmp(data, signature, sizeof signature) == 0;
}

bool allocate(DecodedPicture& picture, int width, int height, int maxWidth, int maxHeight) {
    picture.width = maxWidth > 0 ? std::min(width, maxWidth) : width;
    picture.height = maxHeight > 0 ? std::min(height, maxHeight) : height;
    try {
        picture.pixels.assign(std::size_t(picture.width) * std::size_t(picture.height), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Transparency comes out black, the colour our pictures have around their shapes.
std::uint32_t pixelUnderAlpha(const unsigned char* rgba) {
    auto channel = [alpha = unsigned(rgba[3])](unsigned value) { return (value * alpha + 127) / 255; };
    return channel(rgba[0]) << 16 | channel(rgba[1]) << 8 | channel(rgba[2]);
}

bool decodePng(const unsigned char* data, std::size_t size, int maxWidth, int maxHeight, DecodedPicture& picture) {
    int width = 0, height = 0, channels = 0;
    if (size > std::size_t(INT32_MAX) || !stbi_info_from_memory(data, int(size), &width, &height, &channels)) return false;
    if (width <= 0 || height <= 0 || width > maxPictureSide || height > maxPictureSide) return false;
    if (maxWidth > 0 && maxHeight > 0 &&
        std::int64_t(width) * height > mostPngPixelsPerTargetPixel * std::int64_t(maxWidth) * maxHeight)
        return false;
    unsigned char* rgba = stbi_load_from_memory(data, int(size), &width, &height, &channels, 4);
    if (!rgba) return false;
    bool made = allocate(picture, width, height, maxWidth, maxHeight);
    for (int y = 0; made && y < picture.height; ++y) {
        const unsigned char* line = rgba + 4 * std::size_t(sampledPixel(y, picture.height, height)) * std::size_t(width);
        std::uint32_t* to = picture.pixels.data() + std::size_t(y) * std::size_t(picture.width);
        for (int x = 0; x < picture.width; ++x) to[x] = pixelUnderAlpha(line + 4 * std::size_t(sampledPixel(x, picture.width, width)));
    }
    stbi_image_free(rgba);
    return made;
}

}  // namespace

bool decodePictureFile(const unsigned char* data, std::size_t size, int maxWidth, int maxHeight, DecodedPicture& picture) {
    picture = {};
    BmpLayout layout;
    bool decoded = false;
    if (data && looksLikePng(data, size)) {
        decoded = decodePng(data, size, maxWidth, maxHeight, picture);
    } else if (data && readBmpLayout(data, size, layout)) {
        decoded = allocate(picture, layout.width, layout.height, maxWidth, maxHeight) && decodeBmp(data, size, layout, picture);
    }
    if (!decoded) {
        picture = {};
        return false;
    }
    for (std::uint32_t& pixel : picture.pixels)
        if (pixel == clearPixel) pixel = nextToClear;
    return true;
}

}  // namespace raster
