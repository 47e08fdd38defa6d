// The raster's own records behind the platform handles: bitmaps, device contexts and fonts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/device_scale.h"
#include "platform/draw.h"
#include "platform/raster/picture_files.h"

namespace raster {
struct Typeface;
}

struct platform::BitmapObject {
    int width = 0, height = 0;           // in device pixels
    platform::DeviceScale scale;         // device pixels per program pixel
    std::vector<std::uint32_t> pixels;   // XRGB, rows top-down, stride = width
    platform::Dc selectedInto = nullptr;
    bool deletePending = false;          // deleted while selected: freed when it leaves its context
};

struct platform::FontObject {
    std::string face;                    // as the program named it, for the records of drawn text
    raster::Typeface* typeface = nullptr;   // shared by every font made alike; null when no face was found
    raster::Typeface* deviceTypeface = nullptr;   // the same font at deviceScale, found when first drawn there
    platform::DeviceScale deviceScale;
    int requestedHeight = 0, requestedWidth = 0, weight = 0;
    int height = 0;                      // cell height
    bool underline = false;
    int selections = 0;                  // contexts that have it selected
    bool deletePending = false;
    bool stock = false;                  // the default window font is never freed
    bool facePending = false;            // its face is looked for when it is first drawn or measured
};

struct platform::DcObject {
    bool forWindow = false;
    platform::Window window = nullptr;   // for window contexts; null for a screen context, which draws nothing
    platform::Bitmap bitmap = nullptr;   // for memory contexts
    platform::Font font = nullptr;
    platform::Colour textColour = platform::rgb(0, 0, 0);
    platform::Colour bkColour = platform::rgb(255, 255, 255);
    platform::BkMode bkMode = platform::BkMode::Opaque;
};

namespace raster {

// Handles are checked before use, as Win32 checks them: a stale or foreign handle does nothing.
bool isLiveBitmap(platform::Bitmap bitmap);
bool isLiveDc(platform::Dc dc);
bool isLiveFont(platform::Font font);

// Takes the bitmap out of its context, freeing it if it was deleted meanwhile.
void releaseSelectedBitmap(platform::Dc dc);
// A fresh bitmap of the given size in program pixels, black, at the scale (toDevice of each side); null for sizes
// no picture of ours can have.
platform::Bitmap newBitmap(int width, int height, platform::DeviceScale scale);
// A bitmap at scale 1 that takes over `pixels` (width x height, rows top-down); null for sizes no picture can have.
platform::Bitmap bitmapOfPixels(int width, int height, std::vector<std::uint32_t>&& pixels);
// A picture of scale 1 at another scale, for pictures with no drawing of their own there: enlarged by area, a
// two-colour mask exactly; null when it cannot be made.
platform::Bitmap enlargedPicture(const platform::BitmapObject& plain, platform::DeviceScale scale);
// Device pixels per program pixel of what a context draws on.
platform::DeviceScale scaleOf(platform::Dc dc);

platform::Font defaultWindowFont();
void findFaceIfPending(platform::Font font);
// The font's face at a scale: the same cell and width in program pixels, drawn at the scaled size.
Typeface* typefaceAt(platform::Font font, platform::DeviceScale scale);
void holdFont(platform::Font font);
void dropFont(platform::Font font);

constexpr std::uint32_t rgbMask = 0x00FFFFFF;

}  // namespace raster
