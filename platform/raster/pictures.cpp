// Pictures: decoding resources and picture files into bitmaps.
#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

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

// A picture drawn at the device scale, as the resource NAME@150 and so on, of exactly the scaled size.
platform::Bitmap drawnAtScale(const char* name, const platform::BitmapObject& plain, platform::DeviceScale scale) {
    embedded::Resource resource = embedded::find(embedded::Kind::Bitmap, platform::scaledResourceName(name, scale));
    platform::Bitmap bitmap = decodePicture(memorySource(resource.data, resource.size));
    embedded::giveBackPages(resource);
    if (bitmap && (bitmap->width != platform::toDevice(plain.width, scale) || bitmap->height != platform::toDevice(plain.height, scale))) {
        platform::deleteBitmap(bitmap);
        return nullptr;
    }
    if (bitmap) bitmap->scale = scale;
    return bitmap;
}

// How much of a device pixel's span along one axis the first of the (at most two) picture pixels under it covers,
// in sixteenths of a device pixel; a device pixel never spans more than two picture pixels, as the scale is at least 1.
struct Footprint {
    int first = 0;      // the picture pixel under the device pixel's start
    int firstWeight = 16;
    int owner = 0;      // the picture pixel whose rounded device span holds the device pixel
};

std::vector<Footprint> footprints(int deviceLength, int pictureLength, platform::DeviceScale scale) {
    std::vector<Footprint> spans(static_cast<std::size_t>(deviceLength));
    for (int device = 0; device < deviceLength; ++device) {
        // The device pixel spans [device, device + 1) / scale in picture pixels, exactly, before any rounding.
        int first = platform::floorDiv(4 * device, scale.quarters);
        int endQuarters = (first + 1) * scale.quarters - 4 * device;
        int weight = std::clamp(endQuarters * 4, 0, 16);
        spans[std::size_t(device)] = {std::min(first, pictureLength - 1), first + 1 < pictureLength ? weight : 16,
                                      std::min(platform::gamePixelAt(device, scale), pictureLength - 1)};
    }
    return spans;
}

std::uint32_t mix(std::uint32_t a, std::uint32_t b, int weightOfA) {
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int value = (int((a >> shift) & 0xFF) * weightOfA + int((b >> shift) & 0xFF) * (16 - weightOfA) + 8) / 16;
        result |= std::uint32_t(value) << shift;
    }
    return result;
}

}  // namespace

// Pictures with no drawing of their own at the scale are enlarged by area: a device pixel wholly inside a picture
// pixel takes its colour, one across an edge the colours in the share it covers. Whole scales repeat each pixel;
// at 1.5 no row or column comes out doubled while its neighbour does not. Black and white, a mask's two colours,
// are never blended with each other: there the device pixel takes the picture pixel it belongs to by the rounding
// every drawing uses, so that a mask, alone or in a strip beside its pictures, covers exactly their pixels.
platform::Bitmap enlargedPicture(const platform::BitmapObject& plain, platform::DeviceScale scale) {
    platform::Bitmap bitmap = newBitmap(plain.width, plain.height, scale);
    if (!bitmap) return nullptr;
    bitmap->scale = scale;
    const std::vector<Footprint> across = footprints(bitmap->width, plain.width, scale), down = footprints(bitmap->height, plain.height, scale);
    auto at = [&](int x, int y) { return plain.pixels[std::size_t(y) * std::size_t(plain.width) + std::size_t(x)] & rgbMask; };
    for (int y = 0; y < bitmap->height; ++y) {
        const Footprint& row = down[std::size_t(y)];
        std::uint32_t* to = bitmap->pixels.data() + std::size_t(y) * std::size_t(bitmap->width);
        for (int x = 0; x < bitmap->width; ++x) {
            const Footprint& column = across[std::size_t(x)];
            int nextX = std::min(column.first + 1, plain.width - 1), nextY = std::min(row.first + 1, plain.height - 1);
            auto maskColour = [](std::uint32_t p) { return p == 0 || p == rgbMask; };
            if (maskColour(at(column.first, row.first)) && maskColour(at(nextX, row.first)) && maskColour(at(column.first, nextY)) &&
                maskColour(at(nextX, nextY))) {
                to[x] = at(column.owner, row.owner);
                continue;
            }
            std::uint32_t top = mix(at(column.first, row.first), at(nextX, row.first), column.firstWeight);
            std::uint32_t bottom = mix(at(column.first, nextY), at(nextX, nextY), column.firstWeight);
            to[x] = mix(top, bottom, row.firstWeight);
        }
    }
    return bitmap;
}

}  // namespace raster

namespace platform {

// There is one module, so the instance only says where the program looks, which is always the binary.
Bitmap loadBitmap(Instance, const char* name) {
    if (!name) return nullptr;
    embedded::Resource resource = embedded::find(embedded::Kind::Bitmap, name);
    Bitmap plain = raster::decodePicture(raster::memorySource(resource.data, resource.size));
    embedded::giveBackPages(resource);
    DeviceScale scale = raster::deviceScale();
    if (!plain || scale == unitScale) return plain;
    Bitmap bitmap = raster::drawnAtScale(name, *plain, scale);
    if (!bitmap) bitmap = raster::enlargedPicture(*plain, scale);
    deleteBitmap(plain);
    return bitmap;
}

Bitmap loadImageFile(const char* path, Size drawnAt) {
    if (!path) return nullptr;
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    const DeviceScale scale = raster::deviceScale();
    return raster::decodePicture(raster::fileSource(file), toDevice(drawnAt.width, scale), toDevice(drawnAt.height, scale));
}

}  // namespace platform
