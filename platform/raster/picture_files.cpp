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
// Nor is a PNG file read that is larger than the most pixels it may have would be uncompressed, at 16-bit RGBA.
constexpr std::int64_t mostPngBytesPerPixel = 8;

// Besides BMPs only PNGs are read: the decoder's other formats are more than a picture file of ours needs, and its
// JPEG reader writes past a table of its own on a damaged file.
bool looksLikePng(const unsigned char* data, std::size_t size) {
    static constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= sizeof signature && std::memcmp(data, signature, sizeof signature) == 0;
}

// The decoder reads a PNG through these, a piece at a time, so that nothing but the decoded picture is held whole.
struct SourceReader {
    const PictureSource& source;
    std::uint64_t at = 0;
    bool failed = false;
};

int readPiece(void* user, char* into, int size) {
    auto& reader = *static_cast<SourceReader*>(user);
    std::size_t length = std::size_t(std::min<std::uint64_t>(std::uint64_t(std::max(size, 0)), reader.source.size - reader.at));
    if (length > 0 && !reader.source.read(reader.at, length, reinterpret_cast<unsigned char*>(into))) {
        reader.failed = true;
        reader.at = reader.source.size;
        return 0;
    }
    reader.at += length;
    return int(length);
}

void skipPiece(void* user, int count) {
    auto& reader = *static_cast<SourceReader*>(user);
    std::int64_t to = std::int64_t(reader.at) + count;
    reader.at = std::uint64_t(std::clamp<std::int64_t>(to, 0, std::int64_t(reader.source.size)));
}

int atEnd(void* user) {
    auto& reader = *static_cast<SourceReader*>(user);
    return reader.at >= reader.source.size;
}

constexpr stbi_io_callbacks pieces = {readPiece, skipPiece, atEnd};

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

bool decodePng(const PictureSource& source, int maxWidth, int maxHeight, DecodedPicture& picture) {
    int width = 0, height = 0, channels = 0;
    SourceReader header{source};
    if (!stbi_info_from_callbacks(&pieces, &header, &width, &height, &channels) || header.failed) return false;
    if (width <= 0 || height <= 0 || width > maxPictureSide || height > maxPictureSide) return false;
    const std::int64_t targetPixels = std::int64_t(maxWidth) * maxHeight;
    if (targetPixels > 0 && (std::int64_t(width) * height > mostPngPixelsPerTargetPixel * targetPixels ||
                             std::int64_t(source.size) > mostPngBytesPerPixel * mostPngPixelsPerTargetPixel * targetPixels))
        return false;
    SourceReader whole{source};
    unsigned char* rgba = stbi_load_from_callbacks(&pieces, &whole, &width, &height, &channels, 4);
    if (!rgba || whole.failed) {
        stbi_image_free(rgba);
        return false;
    }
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

PictureSource memorySource(const unsigned char* data, std::size_t size) {
    if (!data) return {};
    return {size, [data, size](std::uint64_t offset, std::size_t length, unsigned char* into) {
                if (offset > size || length > size - offset) return false;
                std::memcpy(into, data + offset, length);
                return true;
            }};
}

bool decodePictureFile(const PictureSource& source, int maxWidth, int maxHeight, DecodedPicture& picture) {
    picture = {};
    std::vector<unsigned char> head(std::size_t(std::min<std::uint64_t>(source.size, bmpHeadSize)));
    if (head.empty() || !source.read(0, head.size(), head.data())) return false;
    BmpLayout layout;
    bool decoded = false;
    if (looksLikePng(head.data(), head.size())) {
        decoded = decodePng(source, maxWidth, maxHeight, picture);
    } else if (readBmpLayout(head.data(), head.size(), source.size, layout)) {
        decoded = allocate(picture, layout.width, layout.height, maxWidth, maxHeight) && decodeBmp(source, layout, picture);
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
