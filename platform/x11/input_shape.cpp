// A window shows and takes clicks only on its drawn pixels, as a colour-keyed window does on Windows.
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

}  // namespace

void resetShape(platform::Window window) {
    window->drawnRows.assign(std::size_t(std::max(0, clientHeight(window))), {});
    window->shapeChanged = true;
}

// Only the written rows are scanned again, and the shape changes only when they did: the ball is redrawn
// every frame in the same shape.
void noteDrawnRows(platform::Window window, int top, int bottom) {
    static std::vector<XRectangle> runs;
    int width = clientWidth(window), height = clientHeight(window);
    if (window->store.empty() || window->drawnRows.size() != std::size_t(height)) return;
    for (int y = std::max(0, top); y < std::min(height, bottom); ++y) {
        findRuns(window->store.data() + std::size_t(y) * std::size_t(width), width, y, runs);
        if (sameRuns(runs, window->drawnRows[std::size_t(y)])) continue;
        window->drawnRows[std::size_t(y)] = runs;
        window->shapeChanged = true;
    }
}

// Under a compositor clear pixels are sent with alpha 0 and only the input needs a shape; in plain X the
// bounding shape lets the screen beneath show live through them.
void sendShape(platform::Window window) {
    static std::vector<XRectangle> all;
    if (!window->shapeChanged) return;
    all.clear();
    for (const auto& row : window->drawnRows) all.insert(all.end(), row.begin(), row.end());
    Display* display = connection().display;
    if (!connection().composited)
        XShapeCombineRectangles(display, window->xid, ShapeBounding, 0, 0, all.data(), int(all.size()), ShapeSet, YXBanded);
    XShapeCombineRectangles(display, window->xid, ShapeInput, 0, 0, all.data(), int(all.size()), ShapeSet, YXBanded);
    window->shapeChanged = false;
}

}  // namespace x11
