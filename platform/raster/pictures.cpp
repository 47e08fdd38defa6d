// Pictures: decoding resources and picture files into bitmaps.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <stb_image.h>

#include "platform/embedded/resources.h"
#include "platform/raster/bmp_files.h"
#include "platform/raster/objects.h"
#include "platform/raster/window_pixels.h"

namespace raster {
namespace {

// The neighbour a picture's see-through-key pixels are moved to, so that they stay visible.
constexpr std::uint32_t nextToClear = 0x00FE00FF;
// A 16384-square picture is exactly 1 GiB of pixels; larger files than stb's int can address are refused.
constexpr std::streamoff largestFile = 0x7FFFFFFF;

std::uint32_t pixelFromRgba(const unsigned char* rgba, bool keepColourUnderAlpha) {
    unsigned alpha = keepColourUnderAlpha ? 255 : rgba[3];
    auto channel = [alpha](unsigned value) { return (value * alpha + 127) / 255; };
    std::uint32_t pixel = channel(rgba[0]) << 16 | channel(rgba[1]) << 8 | channel(rgba[2]);
    return pixel == clearPixel ? nextToClear : pixel;
}

// A BMP's fourth byte means nothing, as on Win32; other formats' transparency comes out black, the colour our
// pictures have around their shapes. A BMP's size was checked from its header already: the decoder's own look
// at the header reports a top-down height as negative.
platform::Bitmap decodeWithStb(const unsigned char* data, std::size_t size, bool isBmp) {
    int width = 0, height = 0, channels = 0;
    if (!isBmp && !stbi_info_from_memory(data, int(size), &width, &height, &channels)) return nullptr;
    if (!isBmp && (width <= 0 || height <= 0 || width > maxPictureSide || height > maxPictureSide)) return nullptr;
    unsigned char* rgba = stbi_load_from_memory(data, int(size), &width, &height, &channels, 4);
    if (!rgba) return nullptr;
    platform::Bitmap bitmap = newBitmap(width, height, 1);
    if (bitmap) {
        for (std::size_t i = 0; i < bitmap->pixels.size(); ++i) bitmap->pixels[i] = pixelFromRgba(rgba + 4 * i, isBmp);
    }
    stbi_image_free(rgba);
    return bitmap;
}

void moveOffClear(platform::Bitmap bitmap) {
    for (std::uint32_t& pixel : bitmap->pixels)
        if (pixel == clearPixel) pixel = nextToClear;
}

// Besides BMPs only PNGs are read: the decoder's other formats are more than a picture file of ours needs, and its
// JPEG reader writes past a table of its own on a damaged file.
bool looksLikePng(const unsigned char* data, std::size_t size) {
    static constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= sizeof signature && std::memcmp(data, signature, sizeof signature) == 0;
}

platform::Bitmap decodePicture(const unsigned char* data, std::size_t size) {
    if (!data || size == 0 || size > std::size_t(largestFile)) return nullptr;
    if (!looksLikeBmp(data, size)) return looksLikePng(data, size) ? decodeWithStb(data, size, false) : nullptr;
    BmpLayout layout;
    if (!readBmpLayout(data, size, layout)) return nullptr;
    if (layout.bitsPerPixel <= 8) {
        platform::Bitmap bitmap = decodePaletteBmp(data, size, layout);
        if (bitmap) moveOffClear(bitmap);
        return bitmap;
    }
    if (layout.pixelOffset == packedPixelOffset(layout)) return decodeWithStb(data, size, true);
    std::vector<unsigned char> packed = withoutGapBeforePixels(data, size, layout);
    return packed.empty() ? nullptr : decodeWithStb(packed.data(), packed.size(), true);
}

bool readWholeFile(const char* path, std::vector<unsigned char>& bytes) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return false;
    std::streamoff size = file.tellg();
    if (size <= 0 || size > largestFile) return false;
    try {
        bytes.resize(std::size_t(size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    file.seekg(0);
    return bool(file.read(reinterpret_cast<char*>(bytes.data()), size));
}

// A picture drawn at the device scale, as the resource NAME@2 or NAME@3, of exactly the scaled size.
platform::Bitmap drawnAtScale(const char* name, const platform::BitmapObject& plain, int scale) {
    std::string scaledName = std::string(name) + "@" + std::to_string(scale);
    embedded::Resource resource = embedded::find(embedded::Kind::Bitmap, scaledName);
    platform::Bitmap bitmap = decodePicture(resource.data, resource.size);
    embedded::giveBackPages(resource);
    if (bitmap && (bitmap->width != plain.width * scale || bitmap->height != plain.height * scale)) {
        platform::deleteBitmap(bitmap);
        return nullptr;
    }
    if (bitmap) bitmap->scale = scale;
    return bitmap;
}

// Pictures with no drawing of their own at the scale are enlarged pixel by pixel, which keeps their edges sharp.
platform::Bitmap enlarged(const platform::BitmapObject& plain, int scale) {
    platform::Bitmap bitmap = newBitmap(plain.width, plain.height, scale);
    if (!bitmap) return nullptr;
    for (int y = 0; y < bitmap->height; ++y) {
        const std::uint32_t* from = plain.pixels.data() + std::size_t(y / scale) * std::size_t(plain.width);
        std::uint32_t* to = bitmap->pixels.data() + std::size_t(y) * std::size_t(bitmap->width);
        for (int x = 0; x < bitmap->width; ++x) to[x] = from[x / scale];
    }
    return bitmap;
}

}  // namespace
}  // namespace raster

namespace platform {

// There is one module, so the instance only says where the program looks, which is always the binary.
Bitmap loadBitmap(Instance, const char* name) {
    if (!name) return nullptr;
    embedded::Resource resource = embedded::find(embedded::Kind::Bitmap, name);
    Bitmap plain = raster::decodePicture(resource.data, resource.size);
    embedded::giveBackPages(resource);
    int scale = raster::deviceScale();
    if (!plain || scale == 1) return plain;
    Bitmap bitmap = raster::drawnAtScale(name, *plain, scale);
    if (!bitmap) bitmap = raster::enlarged(*plain, scale);
    deleteBitmap(plain);
    return bitmap;
}

Bitmap loadImageFile(const char* path) {
    std::vector<unsigned char> bytes;
    if (!path || !raster::readWholeFile(path, bytes)) return nullptr;
    return raster::decodePicture(bytes.data(), bytes.size());
}

}  // namespace platform
