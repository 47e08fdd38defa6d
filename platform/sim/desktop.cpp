// The simulated screen: the desktop picture, the framebuffer, what lies beneath a window and what the desktop repaints.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/draw.h"
#include "platform/raster/raster.h"
#include "platform/raster/window_pixels.h"
#include "platform/sim/simulator.h"

namespace sim {

DesktopRecord desktop;

namespace {

using platform::Rect;
using platform::Window;

// Gradients under a checkerboard of 16-pixel squares: every pixel differs from its neighbours' squares, so a stale
// trace of a window stands out. No pixel is the clear colour: blue never reaches 255.
std::uint32_t patternPixel(int x, int y, int width, int height) {
    std::uint32_t red = std::uint32_t(x * 255 / std::max(1, width - 1));
    std::uint32_t green = std::uint32_t(y * 255 / std::max(1, height - 1));
    std::uint32_t blue = ((x / 16 + y / 16) % 2) ? 170 : 70;
    return (red << 16) | (green << 8) | blue;
}

void generatePicture() {
    int width = desktop.config.workWidth, height = desktop.config.workHeight;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) desktop.picture[std::size_t(y) * width + x] = patternPixel(x, y, width, height);
}

// A picture of another size is stretched over the work area, as a wallpaper is.
bool loadPicture(const std::filesystem::path& file) {
    platform::Bitmap bitmap = platform::loadImageFile(file.string().c_str());
    raster::PixelView view = raster::bitmapPixels(bitmap);
    bool loaded = view.pixels && view.width > 0 && view.height > 0;
    int width = desktop.config.workWidth, height = desktop.config.workHeight;
    for (int y = 0; loaded && y < height; ++y)
        for (int x = 0; x < width; ++x)
            desktop.picture[std::size_t(y) * width + x] = view.pixels[(y * view.height / height) * view.stride + x * view.width / width];
    platform::deleteBitmap(bitmap);
    return loaded;
}

bool visibleWithArea(Window window) { return window->visible && !isEmpty(window->rect); }

void addToWindowsBeneath(Window window, const Rect& area) {
    auto self = std::find(desktop.zOrder.begin(), desktop.zOrder.end(), window);
    if (self == desktop.zOrder.end()) return;
    for (auto it = self + 1; it != desktop.zOrder.end(); ++it) {
        Window beneath = *it;
        if (!visibleWithArea(beneath)) continue;
        Rect part = boundsOfDifference(intersect(area, beneath->rect), window->visible ? window->rect : Rect{});
        if (!isEmpty(part)) addToUpdate(beneath, offset(part, -beneath->rect.left, -beneath->rect.top), true);
    }
}

void repaintDesktopArea(const Rect& area) {
    Rect clipped = intersect(area, screenRect());
    int width = desktop.config.workWidth;
    for (int y = clipped.top; y < clipped.bottom; ++y)
        for (int x = clipped.left; x < clipped.right; ++x)
            if (!coveredByWindow(x, y)) desktop.framebuffer[std::size_t(y) * width + x] = desktop.picture[std::size_t(y) * width + x];
}

}  // namespace

void buildDesktop() {
    std::size_t size = std::size_t(std::max(0, desktop.config.workWidth)) * std::max(0, desktop.config.workHeight);
    desktop.picture.assign(size, 0);
    if (desktop.config.desktopPicture.empty() || !loadPicture(desktop.config.desktopPicture)) generatePicture();
    desktop.framebuffer = desktop.picture;
}

bool coveredByWindow(int x, int y) {
    for (Window window : desktop.zOrder)
        if (window->visible && containsPoint(window->rect, x, y)) return true;
    return false;
}

Window windowAt(int x, int y) {
    for (Window window : desktop.zOrder)
        if (visibleWithArea(window) && containsPoint(window->rect, x, y)) return window;
    return nullptr;
}

// With composition every window keeps its pixels and nothing beneath is ever damaged.
void leaveArea(Window window, const Rect& area) {
    if (desktop.config.composited || isEmpty(area)) return;
    addToWindowsBeneath(window, area);
    if (desktop.config.desktopRepaintDelay == 0) {
        repaintDesktopArea(area);
        return;
    }
    desktop.repaints.push_back({timeline.elapsedMs + desktop.config.desktopRepaintDelay, area});
}

// A window raised over others shows their pixels where they covered it, and repairs that part itself.
void exposeCoveredArea(Window window, const std::vector<Window>& above) {
    if (desktop.config.composited || !visibleWithArea(window)) return;
    for (Window other : above) {
        if (!visibleWithArea(other)) continue;
        Rect part = intersect(other->rect, window->rect);
        if (!isEmpty(part)) addToUpdate(window, offset(part, -window->rect.left, -window->rect.top), true);
    }
}

void repaintDesktopDue() {
    std::vector<PendingRepaint> waiting;
    for (const PendingRepaint& repaint : desktop.repaints) {
        if (repaint.dueMs <= timeline.elapsedMs) repaintDesktopArea(repaint.area);
        else waiting.push_back(repaint);
    }
    desktop.repaints.swap(waiting);
}

std::uint64_t nextRepaintDueMs() {
    std::uint64_t due = std::numeric_limits<std::uint64_t>::max();
    for (const PendingRepaint& repaint : desktop.repaints) due = std::min(due, repaint.dueMs);
    return due;
}

// What lies beneath our windows is the framebuffer in composited mode: the desktop alone.
void resetStore(Window window) {
    int width = window->rect.right - window->rect.left, height = window->rect.bottom - window->rect.top;
    window->store.assign(std::size_t(width) * height, raster::clearPixel);
    if (window->capture.empty()) return;
    int screenWidth = desktop.config.workWidth;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int sx = window->rect.left + x, sy = window->rect.top + y;
            if (containsPoint(screenRect(), sx, sy)) window->store[std::size_t(y) * width + x] = window->capture[std::size_t(sy) * screenWidth + sx];
        }
}

}  // namespace sim
