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

void markRowsChanged(platform::Window window) {
    window->shapeStale = true;
    window->boxStale = true;
}

}  // namespace

void resetShape(platform::Window window) {
    window->drawnRows.assign(std::size_t(std::max(0, storeHeight(window))), {});
    markRowsChanged(window);
}

// Only the written rows are scanned again: the ball is redrawn every frame in the same shape.
void noteDrawnRows(platform::Window window, int top, int bottom) {
    static std::vector<XRectangle> runs;
    int width = storeWidth(window), height = storeHeight(window);
    if (window->store.empty() || window->drawnRows.size() != std::size_t(height)) return;
    for (int y = std::max(0, top); y < std::min(height, bottom); ++y) {
        findRuns(window->store.data() + std::size_t(y) * std::size_t(width), width, y, runs);
        if (sameRuns(runs, window->drawnRows[std::size_t(y)])) continue;
        window->drawnRows[std::size_t(y)] = runs;
        markRowsChanged(window);
    }
}

// The smallest rectangle of the store that holds every drawn pixel; empty when nothing is drawn.
platform::Rect drawnBounds(platform::Window window) {
    if (!window->boxStale) return window->drawnBox;
    platform::Rect bounds{storeWidth(window), storeHeight(window), 0, 0};
    for (const auto& row : window->drawnRows) {
        if (row.empty()) continue;
        bounds = {std::min(bounds.left, int(row.front().x)), std::min(bounds.top, int(row.front().y)),
                  std::max(bounds.right, row.back().x + int(row.back().width)), std::max(bounds.bottom, row.front().y + 1)};
    }
    window->drawnBox = bounds;
    window->boxStale = false;
    return bounds;
}

// Under a compositor clear pixels are sent with alpha 0 and only the input needs a shape; in plain X the
// bounding shape lets the screen beneath show live through them, and takes the clicks with it.
void sendShape(platform::Window window) {
    static std::vector<XRectangle> shape;
    const platform::Point shift = window->shift;
    if (window->shapeSent && !window->shapeStale && shift.x == window->shapeShift.x && shift.y == window->shapeShift.y) return;
    window->shapeStale = false;
    window->shapeShift = shift;
    shape.clear();
    for (const auto& row : window->drawnRows)
        for (XRectangle r : row) {
            r.x = short(r.x - window->shift.x);
            r.y = short(r.y - window->shift.y);
            shape.push_back(r);
        }
    bool same = std::equal(shape.begin(), shape.end(), window->sentShape.begin(), window->sentShape.end(),
                           [](const XRectangle& p, const XRectangle& q) { return p.x == q.x && p.y == q.y && p.width == q.width; });
    if (same && window->shapeSent) return;
    window->sentShape = shape;
    window->shapeSent = true;
    Display* display = connection().display;
    int kind = connection().composited ? ShapeInput : ShapeBounding;
    XShapeCombineRectangles(display, window->xid, kind, 0, 0, shape.data(), int(shape.size()), ShapeSet, YXBanded);
}

}  // namespace x11
