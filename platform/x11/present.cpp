// Presenting each window's store on its X window: where the X window stands, its shape and its pixels.
#include <algorithm>

#include "platform/clock.h"
#include "platform/raster/window_pixels.h"
#include "platform/x11/x11.h"

namespace x11 {

namespace {

// The flying ball's covered rectangle changes place and size every frame, with the ball at a new place inside it.
// A resize is what makes a compositor show the window empty for a frame and costs it most, so while a window
// moves the X window shows only the part that holds its drawn pixels, keeping its size while that part fits it
// and fills at least half of it: in flight the ball's square alone moves, and its pixels go out only when the
// ball turns. A window that has stood still this long takes its own place and size.
constexpr std::uint32_t settleMs = 100;
// Up to this size a window keeps a copy of what it sent, so that a move sends only the pixels that changed.
constexpr std::size_t sentMaximumPixels = 65536;
constexpr std::uint32_t unknownPixel = 0xFFFFFFFF;

int widthOf(const platform::Rect& r) { return r.right - r.left; }
int heightOf(const platform::Rect& r) { return r.bottom - r.top; }
bool isEmpty(const platform::Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

platform::Rect intersect(const platform::Rect& a, const platform::Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

platform::Rect placedArea(platform::Window window) { return {0, 0, widthOf(window->placed), heightOf(window->placed)}; }

bool fitsWell(int size, int placedSize) { return size <= placedSize && 2 * size >= placedSize; }

// Where the X window goes, and which pixel of the store it shows at its top-left.
struct Placement {
    platform::Rect rect;
    platform::Point shift;
};

// A collapsed window stays as one clear pixel under a compositor: an unmap would fade out there.
Placement placementFor(platform::Window window) {
    const platform::Rect& f = window->frame;
    if (isEmpty(f)) return {{f.left, f.top, f.left + 1, f.top + 1}, {}};
    if (platform::tickCount() - window->frameChangedAt >= settleMs) return {f, {}};
    platform::Rect part = drawnBounds(window);
    if (isEmpty(part)) return {f, {}};
    int width = widthOf(part), height = heightOf(part);
    if (fitsWell(width, widthOf(window->placed)) && fitsWell(height, heightOf(window->placed))) {
        width = widthOf(window->placed);
        height = heightOf(window->placed);
    }
    int left = f.left + part.left, top = f.top + part.top;
    return {{left, top, left + width, top + height}, {part.left, part.top}};
}

bool samePlace(const platform::Rect& a, const platform::Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The store as the X window sees it, taken once for a whole rectangle rather than looked up for each pixel.
struct StoreView {
    const std::uint32_t* pixels;
    int width, height;
    platform::Point shift;
};

StoreView storeView(platform::Window window) { return {window->store.data(), storeWidth(window), storeHeight(window), window->shift}; }

// The X window's pixel at (x, y): the store's, and clear where the X window reaches beyond the client area.
std::uint32_t storePixel(const StoreView& view, int x, int y) {
    x += view.shift.x;
    y += view.shift.y;
    if (x < 0 || y < 0 || x >= view.width || y >= view.height) return raster::clearPixel;
    return view.pixels[std::size_t(y) * std::size_t(view.width) + std::size_t(x)];
}

void forgetSent(platform::Window window) {
    std::size_t pixels = std::size_t(widthOf(window->placed)) * std::size_t(heightOf(window->placed));
    if (pixels <= sentMaximumPixels) window->sent.assign(pixels, unknownPixel);
    else window->sent = {};
}

// The part of `rect` whose pixels differ from what was sent last; all of it where nothing is kept.
platform::Rect changedPart(platform::Window window, const platform::Rect& rect) {
    if (window->sent.empty()) return rect;
    int stride = widthOf(window->placed);
    const StoreView view = storeView(window);
    platform::Rect changed{rect.right, rect.bottom, rect.left, rect.top};
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            if (window->sent[std::size_t(y) * std::size_t(stride) + std::size_t(x)] == storePixel(view, x, y)) continue;
            changed = {std::min(changed.left, x), std::min(changed.top, y), std::max(changed.right, x + 1),
                       std::max(changed.bottom, y + 1)};
        }
    return changed;
}

// Clear pixels go out with alpha 0 under a compositor; in plain X they lie outside the bounding shape.
std::uint32_t wirePixel(std::uint32_t pixel, bool composited) {
    if (!composited) return pixel;
    return pixel == raster::clearPixel ? 0 : 0xFF000000u | pixel;
}

void sendBand(platform::Window window, const platform::Rect& r) {
    static std::vector<std::uint32_t> wire;
    Connection& c = connection();
    int width = widthOf(r), height = heightOf(r), stride = widthOf(window->placed);
    const StoreView view = storeView(window);
    wire.resize(std::size_t(width) * std::size_t(height));
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            std::uint32_t pixel = storePixel(view, x, y);
            wire[std::size_t(y - r.top) * std::size_t(width) + std::size_t(x - r.left)] = wirePixel(pixel, c.composited);
            if (!window->sent.empty()) window->sent[std::size_t(y) * std::size_t(stride) + std::size_t(x)] = pixel;
        }
    XImage* image = XCreateImage(c.display, c.visual, unsigned(c.depth), ZPixmap, 0, reinterpret_cast<char*>(wire.data()),
                                 unsigned(width), unsigned(height), 32, width * 4);
    if (!image) return;
    if (image->bits_per_pixel == 32) XPutImage(c.display, window->xid, c.gc, image, 0, 0, r.left, r.top, unsigned(width), unsigned(height));
    image->data = nullptr;
    XDestroyImage(image);
}

// A large window goes out in bands, so that the scratch for its pixels stays small.
void sendPixels(platform::Window window, const platform::Rect& r) {
    int rows = std::max(1, int(sentMaximumPixels) / std::max(1, widthOf(r)));
    for (int top = r.top; top < r.bottom; top += rows) sendBand(window, {r.left, top, r.right, std::min(r.bottom, top + rows)});
}

void sendChanged(platform::Window window, const platform::Rect& rect) {
    platform::Rect r = changedPart(window, intersect(rect, placedArea(window)));
    if (!isEmpty(r)) sendPixels(window, r);
}

// A compositor that ran between the resize and the pixels would show the window empty: the server is held
// for the few requests of a new size.
void resizeAndFill(platform::Window window, const Placement& target) {
    Connection& c = connection();
    const platform::Rect& r = target.rect;
    if (c.composited) XGrabServer(c.display);
    XMoveResizeWindow(c.display, window->xid, r.left, r.top, unsigned(widthOf(r)), unsigned(heightOf(r)));
    window->placed = r;
    window->shift = target.shift;
    forgetSent(window);
    sendShape(window);
    sendChanged(window, placedArea(window));
    if (c.composited) XUngrabServer(c.display);
    XFlush(c.display);
}

}  // namespace

std::uint32_t placedPixel(platform::Window window, int x, int y) { return storePixel(storeView(window), x, y); }

// The pixels are sent before the move, so that the window never shows at its new place what it showed at the old.
void present(platform::Window window, const platform::Rect& written) {
    if (!window->mapped) return;
    Placement target = placementFor(window);
    bool whole = window->unsent;
    window->unsent = false;
    const platform::Rect& r = target.rect;
    if (widthOf(r) != widthOf(window->placed) || heightOf(r) != heightOf(window->placed)) return resizeAndFill(window, target);
    bool shifted = target.shift.x != window->shift.x || target.shift.y != window->shift.y;
    window->shift = target.shift;
    sendShape(window);
    platform::Rect inWindow{written.left - target.shift.x, written.top - target.shift.y, written.right - target.shift.x,
                            written.bottom - target.shift.y};
    sendChanged(window, shifted || whole ? placedArea(window) : inWindow);
    if (samePlace(r, window->placed)) return;
    XMoveWindow(connection().display, window->xid, r.left, r.top);
    window->placed = r;
}

// What the program moved or cleared shows before it sleeps or reads its messages.
void presentMovedWindows() {
    for (auto& w : allWindows())
        if (w.mapped && !w.destroyed && (w.unsent || !samePlace(placementFor(&w).rect, w.placed))) present(&w, {});
}

int msUntilWindowsSettle() {
    int due = -1;
    for (auto& w : allWindows()) {
        if (!w.mapped || w.destroyed || samePlace(w.placed, w.frame) || isEmpty(w.frame)) continue;
        std::uint32_t since = platform::tickCount() - w.frameChangedAt;
        int left = since >= settleMs ? 0 : int(settleMs - since);
        if (due < 0 || left < due) due = left;
    }
    return due;
}

void placeForMapping(platform::Window window) {
    Placement target = placementFor(window);
    const platform::Rect& r = target.rect;
    XMoveResizeWindow(connection().display, window->xid, r.left, r.top, unsigned(widthOf(r)), unsigned(heightOf(r)));
    window->placed = r;
    window->shift = target.shift;
    window->unsent = true;
    forgetSent(window);
    sendShape(window);
}

// The server lost these pixels (another window covered them, or a map or resize): they are sent again.
void pushPixels(platform::Window window, const platform::Rect& rect) {
    platform::Rect r = intersect(rect, placedArea(window));
    if (window->mapped && !isEmpty(r)) sendPixels(window, r);
}

void clearOnScreen(platform::Window window) {
    if (!window->mapped) return;
    XClearWindow(connection().display, window->xid);
    forgetSent(window);
}

}  // namespace x11
