// Bitmaps: creation, size, selection into memory contexts and deletion.
#include <new>
#include <unordered_set>
#include <utility>

#include "platform/raster/objects.h"
#include "platform/raster/raster.h"
#include "platform/raster/window_pixels.h"

namespace {

// Every bitmap not yet freed; lives for the process and is never destroyed, as for the fonts.
std::unordered_set<platform::Bitmap>& liveBitmaps = *new std::unordered_set<platform::Bitmap>;

// The handle leaves the set before the memory goes, so a later isLiveBitmap on it finds nothing.
void freeBitmap(platform::Bitmap bitmap) {
    liveBitmaps.erase(bitmap);
    delete bitmap;
}

}  // namespace

namespace raster {

// Looks up the pointer's value without following it, so a handle already freed can be tested too.
bool isLiveBitmap(platform::Bitmap bitmap) { return bitmap && liveBitmaps.contains(bitmap); }

// Takes the size in program pixels and stores device pixels, all zero: 3 x 3 at 6 quarters becomes
// 5 x 5. Null for a size outside 1 to maxPictureSide, a scale below 1, or no memory.
platform::Bitmap newBitmap(int width, int height, platform::DeviceScale scale) {
    if (width <= 0 || height <= 0 || width > maxPictureSide || height > maxPictureSide || scale.quarters < 4) return nullptr;
    const int deviceWidth = platform::toDevice(width, scale), deviceHeight = platform::toDevice(height, scale);
    auto* bitmap = new (std::nothrow) platform::BitmapObject;
    if (!bitmap) return nullptr;
    // The nothrow new covers only the object; its pixel vector still throws when memory runs out,
    // which is turned into null here.
    try {
        bitmap->pixels.assign(std::size_t(deviceWidth) * std::size_t(deviceHeight), 0);
    } catch (const std::bad_alloc&) {
        delete bitmap;
        return nullptr;
    }
    bitmap->width = deviceWidth;
    bitmap->height = deviceHeight;
    bitmap->scale = scale;
    liveBitmaps.insert(bitmap);
    return bitmap;
}

// The size here is already that of the pixels, with no scaling. The vector is moved from only once
// every check has passed, so a refused call leaves the caller's pixels in place.
platform::Bitmap bitmapOfPixels(int width, int height, std::vector<std::uint32_t>&& pixels) {
    if (width <= 0 || height <= 0 || width > maxPictureSide || height > maxPictureSide ||
        pixels.size() != std::size_t(width) * std::size_t(height))
        return nullptr;
    auto* bitmap = new (std::nothrow) platform::BitmapObject;
    if (!bitmap) return nullptr;
    bitmap->pixels = std::move(pixels);
    bitmap->width = width;
    bitmap->height = height;
    liveBitmaps.insert(bitmap);
    return bitmap;
}

// Unlinks both sides, then carries out a deletion that deleteBitmap had put off. The context must
// be live, as it is not checked here.
void releaseSelectedBitmap(platform::Dc dc) {
    platform::Bitmap bitmap = dc->bitmap;
    dc->bitmap = nullptr;
    if (!bitmap) return;
    bitmap->selectedInto = nullptr;
    if (bitmap->deletePending) freeBitmap(bitmap);
}

// The view borrows the bitmap's own storage and ends with it; rows follow without gaps, so the
// stride is the width.
PixelView bitmapPixels(platform::Bitmap bitmap) {
    if (!isLiveBitmap(bitmap)) return {};
    return {bitmap->pixels.data(), bitmap->width, bitmap->height, bitmap->width};
}

}  // namespace raster

namespace platform {

Bitmap createCompatibleBitmap(Dc, int width, int height) { return raster::newBitmap(width, height, raster::deviceScale()); }

Size bitmapSize(Bitmap bitmap) {
    if (!raster::isLiveBitmap(bitmap)) return {};
    // Turns device pixels back into program pixels: 5 at 6 quarters gives 3, the size newBitmap
    // was asked for.
    return {platform::gamePixelAt(bitmap->width, bitmap->scale), platform::gamePixelAt(bitmap->height, bitmap->scale)};
}

void deleteBitmap(Bitmap bitmap) {
    if (!raster::isLiveBitmap(bitmap)) return;
    // A context still points at this bitmap, so it is only marked; releaseSelectedBitmap frees it
    // when it is taken out.
    if (bitmap->selectedInto) {
        bitmap->deletePending = true;
        return;
    }
    freeBitmap(bitmap);
}

// Null takes the bitmap out; window contexts and bitmaps held by another context refuse, returning null.
Bitmap selectBitmap(Dc dc, Bitmap bitmap) {
    if (!raster::isLiveDc(dc) || dc->forWindow) return nullptr;
    if (bitmap && !raster::isLiveBitmap(bitmap)) return nullptr;
    // Has to come before the next check, which would refuse a bitmap for being selected into this
    // very context.
    if (bitmap == dc->bitmap) return bitmap;
    if (bitmap && (bitmap->selectedInto || bitmap->deletePending)) return nullptr;
    Bitmap previous = dc->bitmap;
    // Read before the release, which may free the previous bitmap; the caller then gets null
    // instead of a dead handle.
    bool previousGoes = previous && previous->deletePending;
    raster::releaseSelectedBitmap(dc);
    if (bitmap) {
        bitmap->selectedInto = dc;
        dc->bitmap = bitmap;
    }
    return previousGoes ? nullptr : previous;
}

}  // namespace platform
