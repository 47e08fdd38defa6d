// Fuzz target: the backdrop picture file, loaded as start-up loads "BACK.BMP".
#include <cstring>
#include <string>

#include <stb_image.h>

#include "platform/draw.h"
#include "platform/raster/bmp_files.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

// Pictures of up to 16384 square load at their own size, but the decoders read small pictures as they read large
// ones, and a large one a try would leave no time for anything else; the hardening tests load the largest once.
// Loaded for a target, as the game loads them, they cost no more than the target, so every input is tried so.
constexpr long long mostPixels = 1 << 18;

bool claimsHugePicture(const std::uint8_t* data, std::size_t size) {
    int width = 0, height = 0, channels = 0;
    raster::BmpLayout layout;
    if (raster::readBmpLayout(data, size, size, layout)) {
        width = layout.width;
        height = layout.height;
    } else if (size < 8 || std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) != 0 ||
               !stbi_info_from_memory(data, int(size), &width, &height, &channels)) {
        return false;   // the loader reads no other format, and the decoder's look at a JPEG is not safe
    }
    return (long long)width * (height < 0 ? -height : height) > mostPixels;
}

// As the game reads it, for a work area of `target`: no larger than the target whatever the file claims.
void loadFor(const std::string& path, platform::Size target) {
    platform::Bitmap picture = platform::loadImageFile(path.c_str(), target);
    platform::Size picked = platform::bitmapSize(picture);
    fuzz::require(!picture || (picked.width > 0 && picked.height > 0), "a loaded picture has pixels");
    fuzz::require(picked.width <= target.width && picked.height <= target.height, "a loaded picture is at most its target");
    platform::deleteBitmap(picture);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::putFile("BACK.BMP", data, size);
    std::string path = (fuzz::folder() / "BACK.BMP").string();
    // One target larger than most inputs, one that makes every picture smaller as it is read.
    loadFor(path, {64, 48});
    loadFor(path, {3, 2});
    if (claimsHugePicture(data, size)) return 0;
    platform::Bitmap picture = platform::loadImageFile(path.c_str());
    platform::Size picked = platform::bitmapSize(picture);
    fuzz::require(!picture || (picked.width > 0 && picked.height > 0), "a loaded picture has pixels");
    fuzz::require(picked.width <= 16384 && picked.height <= 16384, "a loaded picture is at most 16384 square");
    platform::deleteBitmap(picture);
    return 0;
}
