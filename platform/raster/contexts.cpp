// Device contexts: window contexts over a window's client area, memory contexts over a selected bitmap.
#include <unordered_set>

#include "platform/raster/objects.h"
#include "platform/raster/window_pixels.h"

namespace {

// Every context not yet freed; lives for the process and is never destroyed, as for the fonts.
std::unordered_set<platform::Dc>& liveDcs = *new std::unordered_set<platform::Dc>;

platform::Dc newDc(bool forWindow, platform::Window window) {
    auto* dc = new platform::DcObject;
    dc->forWindow = forWindow;
    dc->window = window;
    dc->font = raster::defaultWindowFont();
    raster::holdFont(dc->font);
    liveDcs.insert(dc);
    return dc;
}

void freeDc(platform::Dc dc) {
    raster::releaseSelectedBitmap(dc);
    raster::dropFont(dc->font);
    liveDcs.erase(dc);
    delete dc;
}

}  // namespace

namespace raster {

bool isLiveDc(platform::Dc dc) { return dc && liveDcs.contains(dc); }

platform::DeviceScale scaleOf(platform::Dc dc) {
    if (isLiveDc(dc) && !dc->forWindow && dc->bitmap) return dc->bitmap->scale;
    return deviceScale();
}

}  // namespace raster

namespace platform {

// Our windows have no frame, so the whole window and its client area are the same pixels.
Dc getDC(Window window) { return newDc(true, window); }
Dc getWindowDC(Window window) { return newDc(true, window); }
Dc getDCEx(Window window) { return newDc(true, window); }

void releaseDC(Window, Dc dc) {
    if (raster::isLiveDc(dc) && dc->forWindow) freeDc(dc);
}

Dc createCompatibleDC(Dc) { return newDc(false, nullptr); }

void deleteDC(Dc dc) {
    if (raster::isLiveDc(dc)) freeDc(dc);
}

Font selectFont(Dc dc, Font font) {
    if (!raster::isLiveDc(dc) || !raster::isLiveFont(font) || font->deletePending) return nullptr;
    Font previous = dc->font;
    raster::holdFont(font);
    dc->font = font;
    bool previousGoes = previous->deletePending && previous->selections == 1;
    raster::dropFont(previous);
    return previousGoes ? nullptr : previous;
}

void setTextColour(Dc dc, Colour colour) {
    if (raster::isLiveDc(dc)) dc->textColour = colour & raster::rgbMask;
}

void setBkMode(Dc dc, BkMode mode) {
    if (raster::isLiveDc(dc) && (mode == BkMode::Transparent || mode == BkMode::Opaque)) dc->bkMode = mode;
}

}  // namespace platform
