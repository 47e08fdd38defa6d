// Pictures: decoding resources and picture files into bitmaps.
#include <fstream>
#include <string>
#include <utility>

#include "platform/common/device_scale.h"
#include "platform/embedded/resources.h"
#include "platform/raster/objects.h"
#include "platform/raster/picture_files.h"
#include "platform/raster/window_pixels.h"

namespace raster {
namespace {

// At most `maxWidth` x `maxHeight` device pixels (0: the picture's own size), at scale 1.
platform::Bitmap decodePicture(const PictureSource& source, int maxWidth = 0, int maxHeight = 0) {
    DecodedPicture picture;
    if (!decodePictureFile(source, maxWidth, maxHeight, picture)) return nullptr;
    return bitmapOfPixels(picture.width, picture.height, std::move(picture.pixels));
}

// The file read where the decoder asks, so that a picture's rows that are not kept are never read.
PictureSource fileSource(std::ifstream& file) {
    file.seekg(0, std::ios::end);
    std::streamoff size = file.tellg();
    if (!file || size <= 0) return {};
    return {std::uint64_t(size), [&file](std::uint64_t offset, std::size_t length, unsigned char* into) {
                file.clear();
                file.seekg(std::streamoff(offset));
                return bool(file.read(reinterpret_cast<char*>(into), std::streamsize(length)));
            }};
}

// A picture drawn at the device scale, as the resource NAME@2 or NAME@3, of exactly the scaled size.
platform::Bitmap drawnAtScale(const char* name, const platform::BitmapObject& plain, int scale) {
    std::string scaledName = platform::scaledResourceName(name, platform::DeviceScale{scale * 4});
    embedded::Resource resource = embedded::find(embedded::Kind::Bitmap, scaledName);
    platform::Bitmap bitmap = decodePicture(memorySource(resource.data, resource.size));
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
    Bitmap plain = raster::decodePicture(raster::memorySource(resource.data, resource.size));
    embedded::giveBackPages(resource);
    int scale = raster::deviceScale();
    if (!plain || scale == 1) return plain;
    Bitmap bitmap = raster::drawnAtScale(name, *plain, scale);
    if (!bitmap) bitmap = raster::enlarged(*plain, scale);
    deleteBitmap(plain);
    return bitmap;
}

Bitmap loadImageFile(const char* path, Size drawnAt) {
    if (!path) return nullptr;
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    const int scale = raster::deviceScale();
    return raster::decodePicture(raster::fileSource(file), drawnAt.width * scale, drawnAt.height * scale);
}

}  // namespace platform
