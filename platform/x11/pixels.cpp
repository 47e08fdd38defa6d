// Window pixels lent to the raster: each window's own store, clear where nothing is drawn, and the frozen desktop.
#include "platform/x11/x11.h"

#include <algorithm>
#include <utility>

#include "platform/raster/window_pixels.h"

namespace x11 {

namespace {

platform::Rect storeRect(platform::Window window) { return {0, 0, storeWidth(window), storeHeight(window)}; }

platform::Rect intersect(const platform::Rect& a, const platform::Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

bool isEmpty(const platform::Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

// The whole screen as it was before a window grew over it, kept for the store that the growth makes.
struct Capture {
    platform::Window window = nullptr;
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

Capture capture;

void fillStoreFromCapture(platform::Window window) {
    int width = storeWidth(window), height = storeHeight(window);
    for (int y = 0; y < height; ++y) {
        int sy = y + window->frame.top;
        if (sy < 0 || sy >= capture.height) continue;
        for (int x = 0; x < width; ++x) {
            int sx = x + window->frame.left;
            if (sx < 0 || sx >= capture.width) continue;
            std::uint32_t pixel = capture.pixels[std::size_t(sy) * std::size_t(capture.width) + std::size_t(sx)] & 0xFFFFFF;
            window->store[std::size_t(y) * std::size_t(width) + std::size_t(x)] = pixel == raster::clearPixel ? 0x00FE00FFu : pixel;
        }
    }
    noteDrawn(window, {0, 0, width, height});
}

// Most of a window's drawn pixels still on the screen where it was placed: the compositor has not drawn it away.
bool screenShows(platform::Window window) {
    Connection& c = connection();
    const platform::Rect& p = window->placed;
    platform::Rect on = intersect(p, {0, 0, c.screenWidth, c.screenHeight});
    if (isEmpty(on)) return false;
    XImage* image = XGetImage(c.display, c.root, on.left, on.top, unsigned(on.right - on.left), unsigned(on.bottom - on.top),
                              AllPlanes, ZPixmap);
    if (!image) return false;
    long drawn = 0, shown = 0;
    for (int y = on.top; y < on.bottom; ++y)
        for (int x = on.left; x < on.right; ++x) {
            std::uint32_t pixel = placedPixel(window, x - p.left, y - p.top);
            if (pixel == raster::clearPixel) continue;
            ++drawn;
            const std::uint32_t shownPixel = decodePixel(c.rootLayout, XGetPixel(image, x - on.left, y - on.top));
            shown += shownPixel == decodePixel(c.rootLayout, encodePixel(c.rootLayout, pixel));
        }
    XDestroyImage(image);
    return drawn > 0 && 4 * shown >= 3 * drawn;
}

// Under a compositor reading the root returns what the compositor last drew, our windows in it, so they are moved
// off the screen and the read waits until the compositor has drawn where they were. Plain X shows only their
// drawn pixels, and the game collapses its windows before it freezes the desktop.
XImage* readRoot() {
    Connection& c = connection();
    RepaintWatch watch;
    std::vector<platform::Window> moved;
    std::vector<platform::Rect> vacated;
    unsigned long lastMove = 0;
    if (c.composited) {
        watch = watchRepaints();
        for (auto& w : allWindows())
            if (w.mapped) {
                moved.push_back(&w);
                vacated.push_back(w.placed);
                lastMove = NextRequest(c.display);
                XMoveWindow(c.display, w.xid, -w.placed.right - 10000, w.placed.top);
            }
        waitUntilRepainted(watch, vacated, lastMove, [&] { return std::any_of(moved.begin(), moved.end(), screenShows); });
    }
    XImage* image = XGetImage(c.display, c.root, 0, 0, unsigned(c.screenWidth), unsigned(c.screenHeight), AllPlanes, ZPixmap);
    if (c.composited)
        for (auto* w : moved) XMoveWindow(c.display, w->xid, w->placed.left, w->placed.top);
    return image;
}

// The root's pixels as XRGB, whatever the screen's depth.
void copyRoot(XImage* image, std::vector<std::uint32_t>& pixels) {
    const Connection& c = connection();
    for (int y = 0; y < c.screenHeight; ++y) {
        auto row = pixels.begin() + std::ptrdiff_t(y) * c.screenWidth;
        if (c.rootLayout.plain && image->bits_per_pixel == 32) {
            std::copy_n(reinterpret_cast<std::uint32_t*>(image->data + std::ptrdiff_t(y) * image->bytes_per_line), c.screenWidth, row);
            continue;
        }
        for (int x = 0; x < c.screenWidth; ++x) row[x] = decodePixel(c.rootLayout, XGetPixel(image, x, y));
    }
}

// XWayland's root holds none of the other programs' pixels: the session's portal copies the screen, with our
// windows moved off it first so that the copy shows the desktop alone.
bool copyThroughPortal(std::vector<std::uint32_t>& pixels) {
    Connection& c = connection();
    std::vector<platform::Window> moved;
    for (auto& w : allWindows())
        if (w.mapped) {
            moved.push_back(&w);
            XMoveWindow(c.display, w.xid, -w.placed.right - 10000, w.placed.top);
        }
    XSync(c.display, False);
    bool copied = copyScreenThroughPortal(c.screenWidth, c.screenHeight, pixels);
    for (auto* w : moved) XMoveWindow(c.display, w->xid, w->placed.left, w->placed.top);
    XFlush(c.display);
    return copied;
}

}  // namespace

// A window that shrinks from full screen back to a ball gives the large store back rather than keeping it for
// the next growth; the small changes of size in flight keep theirs.
void resetStore(platform::Window window) {
    const std::size_t pixels = std::size_t(storeWidth(window)) * std::size_t(storeHeight(window));
    if (window->store.capacity() > 4 * pixels + 65536) std::vector<std::uint32_t>().swap(window->store);
    window->store.assign(pixels, raster::clearPixel);
    resetShape(window);
    window->unsent = true;
    if (capture.window == window && !window->store.empty()) {
        fillStoreFromCapture(window);
        capture = {};   // only the growth right after the capture shows it
    }
}

void captureScreen(platform::Window window) {
    Connection& c = connection();
    std::vector<std::uint32_t> pixels(std::size_t(c.screenWidth) * std::size_t(c.screenHeight));
    if (c.xwayland) {
        if (!copyThroughPortal(pixels)) return;
    } else {
        XImage* image = readRoot();
        if (!image) return;
        copyRoot(image, pixels);
        XDestroyImage(image);
    }
    capture = {window, c.screenWidth, c.screenHeight, std::move(pixels)};
    if (window->store.empty()) return;
    fillStoreFromCapture(window);
    present(window, storeRect(window));
}

}  // namespace x11

namespace raster {

WindowPixels lockWindowPixels(platform::Window window, const platform::Rect& area, bool) {
    if (!x11::isOurWindow(window) || window->store.empty()) return {};
    platform::Rect valid = x11::intersect(area, x11::storeRect(window));
    if (x11::isEmpty(valid)) return {};
    return {window->store.data(), x11::storeWidth(window), 0, 0, valid};
}

void unlockWindowPixels(platform::Window window, const platform::Rect& area, bool written) {
    if (!written || !x11::isOurWindow(window)) return;
    platform::Rect r = x11::intersect(area, x11::storeRect(window));
    if (x11::isEmpty(r)) return;
    x11::noteDrawn(window, r);
    x11::present(window, r);
}

void noteTextDrawn(const DrawnText&) {}

platform::DeviceScale deviceScale() { return x11::connection().scale; }

}  // namespace raster
