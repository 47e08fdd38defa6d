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

// A written span with no clear pixel inside a run that already held it leaves the row's runs as they were: the
// ticker's box, redrawn inside full-screen rows, is then all that is read of them.
bool spanKeepsRuns(const std::uint32_t* row, const std::vector<XRectangle>& runs, int left, int right) {
    if (std::find(row + left, row + right, raster::clearPixel) != row + right) return false;
    return std::any_of(runs.begin(), runs.end(), [&](const XRectangle& r) { return r.x <= left && r.x + r.width >= right; });
}

void markRowsChanged(platform::Window window) {
    window->shapeStale = true;
    window->boxStale = true;
}

}  // namespace

// The rows keep their room: a flying ball's store takes a new size almost every frame.
void resetShape(platform::Window window) {
    for (auto& row : window->drawnRows) row.clear();
    window->drawnRows.resize(std::size_t(std::max(0, storeHeight(window))));
    markRowsChanged(window);
}

// Only the written rows are scanned again: the ball is redrawn every frame in the same shape.
void noteDrawn(platform::Window window, const platform::Rect& written) {
    static std::vector<XRectangle> runs;
    int width = storeWidth(window), height = storeHeight(window);
    if (window->store.empty() || window->drawnRows.size() != std::size_t(height)) return;
    int left = std::max(0, written.left), right = std::min(width, written.right);
    if (left >= right) return;
    for (int y = std::max(0, written.top); y < std::min(height, written.bottom); ++y) {
        const std::uint32_t* row = window->store.data() + std::size_t(y) * std::size_t(width);
        if (spanKeepsRuns(row, window->drawnRows[std::size_t(y)], left, right)) continue;
        findRuns(row, width, y, runs);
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
