// Composited mode: a window takes clicks only on its drawn pixels, as a colour-keyed window does on Windows.
#include "platform/x11/x11.h"

#include <X11/extensions/shape.h>

#include <algorithm>

#include "platform/raster/window_pixels.h"

namespace x11 {

namespace {

// The runs of drawn pixels of one row, as rectangles one pixel high.
void findRuns(const std::uint32_t* row, int width, int y, std::vector<XRectangle>& runs) {
    runs.clear();
    for (int x = 0; x < width;) {
        while (x < width && row[x] == raster::clearPixel) ++x;
        int start = x;
        while (x < width && row[x] != raster::clearPixel) ++x;
        if (x > start) runs.push_back({short(start), short(y), static_cast<unsigned short>(x - start), 1});
    }
}

bool sameRuns(const std::vector<XRectangle>& a, const std::vector<XRectangle>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const XRectangle& p, const XRectangle& q) { return p.x == q.x && p.width == q.width; });
}

void sendInputShape(platform::Window window) {
    static std::vector<XRectangle> all;
    all.clear();
    for (const auto& row : window->inputRows) all.insert(all.end(), row.begin(), row.end());
    XShapeCombineRectangles(connection().display, window->xid, ShapeInput, 0, 0, all.data(), int(all.size()), ShapeSet, YXBanded);
}

}  // namespace

void resetInputShape(platform::Window window) {
    if (!connection().composited) return;
    window->inputRows.assign(std::size_t(std::max(0, clientHeight(window))), {});
    sendInputShape(window);
}

// Only the written rows are scanned again, and the server hears of it only when they changed: the ball is redrawn
// every frame in the same shape.
void updateInputShape(platform::Window window, int top, int bottom) {
    static std::vector<XRectangle> runs;
    int width = clientWidth(window), height = clientHeight(window);
    if (!connection().composited || window->store.empty() || window->inputRows.size() != std::size_t(height)) return;
    bool changed = false;
    for (int y = std::max(0, top); y < std::min(height, bottom); ++y) {
        findRuns(window->store.data() + std::size_t(y) * std::size_t(width), width, y, runs);
        if (sameRuns(runs, window->inputRows[std::size_t(y)])) continue;
        window->inputRows[std::size_t(y)] = runs;
        changed = true;
    }
    if (changed) sendInputShape(window);
}

}  // namespace x11
