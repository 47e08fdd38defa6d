// Presenting each window's store on its X window: where the X window stands, its shape and its pixels.
#include <algorithm>
#include <cstdlib>
#include <cstring>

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

// A small window keeps what it was sent twice: here, to find what changed, and on the server in a Pixmap that the
// X window is shown from, so that a scroll is a copy inside it (a copy of the X window itself would take whatever
// covers it along) and only the newly uncovered pixels go out.
void forgetSent(platform::Window window) {
    Connection& c = connection();
    int width = widthOf(window->placed), height = heightOf(window->placed);
    std::size_t pixels = std::size_t(width) * std::size_t(height);
    bool small = pixels > 0 && pixels <= sentMaximumPixels;
    if (window->held && (!small || window->heldSize.x != width || window->heldSize.y != height)) releaseHeld(window);
    if (!small) {
        window->sent = {};
        return;
    }
    window->sent.assign(pixels, unknownPixel);
    if (!window->held) {
        window->held = XCreatePixmap(c.display, window->xid, unsigned(width), unsigned(height), unsigned(c.depth));
        window->heldSize = {width, height};
    }
}

// The first and one past the last column of a row in [left, right) whose pixel differs from what was sent; the
// row is compared as two runs of memory where it lies inside the store, which is every row of a flying ball.
std::pair<int, int> changedColumns(const StoreView& view, const std::uint32_t* sentRow, int y, int left, int right) {
    int storeY = y + view.shift.y;
    if (storeY >= 0 && storeY < view.height && left + view.shift.x >= 0 && right + view.shift.x <= view.width) {
        const std::uint32_t* storeRow = view.pixels + std::size_t(storeY) * std::size_t(view.width) + std::size_t(view.shift.x);
        auto first = std::mismatch(sentRow + left, sentRow + right, storeRow + left).first;
        if (first == sentRow + right) return {right, left};
        auto last = std::mismatch(std::reverse_iterator(sentRow + right), std::reverse_iterator(first),
                                  std::reverse_iterator(storeRow + right)).first;
        return {int(first - sentRow), int(last.base() - sentRow)};
    }
    int from = right, to = left;
    for (int x = left; x < right; ++x)
        if (sentRow[x] != storePixel(view, x, y)) {
            from = std::min(from, x);
            to = x + 1;
        }
    return {from, to};
}

// The part of `rect` whose pixels differ from what was sent last; all of it where nothing is kept.
platform::Rect changedPart(platform::Window window, const platform::Rect& rect) {
    if (window->sent.empty()) return rect;
    int stride = widthOf(window->placed);
    const StoreView view = storeView(window);
    platform::Rect changed{rect.right, rect.bottom, rect.left, rect.top};
    for (int y = rect.top; y < rect.bottom; ++y) {
        auto [from, to] = changedColumns(view, window->sent.data() + std::size_t(y) * std::size_t(stride), y, rect.left, rect.right);
        if (from >= to) continue;
        changed = {std::min(changed.left, from), std::min(changed.top, y), std::max(changed.right, to), std::max(changed.bottom, y + 1)};
    }
    return changed;
}

// Clear pixels go out with alpha 0 under a compositor; in plain X they lie outside the bounding shape.
std::uint32_t wirePixel(std::uint32_t pixel, bool composited) {
    if (!composited) return pixel;
    return pixel == raster::clearPixel ? 0 : 0xFF000000u | pixel;
}

// For a visual other than 32-bit XRGB (16-bit 5-6-5, 30-bit, 24 bits packed): the pixels packed by its masks into a
// scratch of its own row length.
XImage* packedImage(const std::vector<std::uint32_t>& wire, int width, int height) {
    static std::vector<char> packed;
    Connection& c = connection();
    XImage* image = XCreateImage(c.display, c.visual, unsigned(c.depth), ZPixmap, 0, nullptr, unsigned(width), unsigned(height), 32, 0);
    if (!image) return nullptr;
    packed.resize(std::size_t(image->bytes_per_line) * std::size_t(height));
    image->data = packed.data();
    fillImage(image, c.layout, wire.data(), false);
    return image;
}

void showHeld(platform::Window window, const platform::Rect& r) {
    Connection& c = connection();
    XCopyArea(c.display, window->held, window->xid, c.gc, r.left, r.top, unsigned(widthOf(r)), unsigned(heightOf(r)), r.left, r.top);
}

// The pixels go into the server's copy where the window keeps one, and are shown from it when `show` says so.
void sendBand(platform::Window window, const platform::Rect& r, bool show) {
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
    XImage* image = c.layout.plain ? XCreateImage(c.display, c.visual, unsigned(c.depth), ZPixmap, 0, reinterpret_cast<char*>(wire.data()),
                                                  unsigned(width), unsigned(height), 32, width * 4)
                                   : packedImage(wire, width, height);
    if (!image) return;
    XPutImage(c.display, window->held ? window->held : window->xid, c.gc, image, 0, 0, r.left, r.top, unsigned(width), unsigned(height));
    image->data = nullptr;
    XDestroyImage(image);
    if (window->held && show) showHeld(window, r);
}

// A large window goes out in bands, so that the scratch for its pixels stays small.
void sendPixels(platform::Window window, const platform::Rect& r, bool show = true) {
    int rows = std::max(1, int(sentMaximumPixels) / std::max(1, widthOf(r)));
    for (int top = r.top; top < r.bottom; top += rows) sendBand(window, {r.left, top, r.right, std::min(r.bottom, top + rows)}, show);
}

// The farthest a scroll is looked for: a ticker's step of one game pixel at the largest device scale.
constexpr int scrollMaximum = 8;

// Whether every row of `r` in the store is its row as sent moved `dx` pixels to the left (to the right where
// negative), but for the columns it uncovers.
bool scrolledBy(platform::Window window, const StoreView& view, const platform::Rect& r, int dx) {
    int stride = widthOf(window->placed);
    int from = dx > 0 ? r.left : r.left - dx, to = dx > 0 ? r.right - dx : r.right;
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint32_t* storeRow = view.pixels + std::size_t(y + view.shift.y) * std::size_t(view.width) + std::size_t(view.shift.x);
        const std::uint32_t* sentRow = window->sent.data() + std::size_t(y) * std::size_t(stride);
        if (!std::equal(storeRow + from, storeRow + to, sentRow + from + dx)) return false;
    }
    return true;
}

// How far the pixels of `r` moved sideways since they were sent, as a ticker's text does: 0 where they did not.
int sidewaysScroll(platform::Window window, const platform::Rect& r) {
    if (!window->held) return 0;
    const StoreView view = storeView(window);
    bool inStore = r.top + view.shift.y >= 0 && r.bottom + view.shift.y <= view.height && r.left + view.shift.x >= 0 &&
                   r.right + view.shift.x <= view.width;
    if (!inStore) return 0;
    for (int step = 1; step <= scrollMaximum && 2 * step < widthOf(r); ++step)
        for (int dx : {step, -step})
            if (scrolledBy(window, view, r, dx)) return dx;
    return 0;
}

// The scroll is copied inside the server's copy, what it uncovers is sent into it, and the X window shows the whole.
void scrollHeld(platform::Window window, const platform::Rect& r, int dx) {
    Connection& c = connection();
    int stride = widthOf(window->placed), width = widthOf(r) - std::abs(dx);
    int from = dx > 0 ? r.left + dx : r.left, to = dx > 0 ? r.left : r.left - dx;
    XCopyArea(c.display, window->held, window->held, c.gc, from, r.top, unsigned(width), unsigned(heightOf(r)), to, r.top);
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint32_t* row = window->sent.data() + std::size_t(y) * std::size_t(stride);
        std::memmove(row + to, row + from, std::size_t(width) * sizeof *row);
    }
    platform::Rect uncovered = changedPart(window, r);
    if (!isEmpty(uncovered)) sendPixels(window, uncovered, false);
    showHeld(window, r);
}

void sendChanged(platform::Window window, const platform::Rect& rect) {
    platform::Rect r = changedPart(window, intersect(rect, placedArea(window)));
    if (isEmpty(r)) return;
    if (int dx = sidewaysScroll(window, r)) return scrollHeld(window, r, dx);
    sendPixels(window, r);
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

// What the program moved or cleared shows before it sleeps or reads its messages. The requests go out now: left in
// the output buffer, a frame's move would wait for whatever flushes next, and a frame whose drawing flushed early
// would reach the screen together with the one before it, leaving a gap of two frames after them.
void presentMovedWindows() {
    for (auto& w : allWindows())
        if (w.mapped && !w.destroyed && (w.unsent || !samePlace(placementFor(&w).rect, w.placed))) present(&w, {});
    XFlush(connection().display);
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

// The X window lost these pixels (another window covered them, or a map, resize or new shape): they are shown
// again from the server's copy where the window keeps one, and sent where it does not or they changed.
void pushPixels(platform::Window window, const platform::Rect& rect) {
    platform::Rect r = intersect(rect, placedArea(window));
    if (!window->mapped || isEmpty(r)) return;
    if (!window->held) return sendPixels(window, r);
    showHeld(window, r);
    sendChanged(window, r);
}

void clearOnScreen(platform::Window window) {
    if (!window->mapped) return;
    XClearWindow(connection().display, window->xid);
    forgetSent(window);
}

void releaseHeld(platform::Window window) {
    if (window->held) XFreePixmap(connection().display, window->held);
    window->held = 0;
}

}  // namespace x11
