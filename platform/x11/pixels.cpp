// Window pixels lent to the raster: read from the screen in plain X, each window's own store when composited.
#include "platform/x11/x11.h"

#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <array>

#include "platform/raster/window_pixels.h"

namespace x11 {

namespace {

// Below this many pixels a plain XGetImage costs less than the shared-memory round trip.
constexpr int shmMinimumPixels = 4096;
constexpr std::size_t maxLocks = 4;

struct Segment {
    XShmSegmentInfo info{};
    std::size_t capacity = 0;
};

// One lent rectangle: the raster copies between two windows, so a few are open at once.
struct Lock {
    platform::Window window = nullptr;
    platform::Rect area, valid;
    XImage* image = nullptr;
    bool shm = false;
};

std::array<Segment, maxLocks> segments;
std::array<Lock, maxLocks> locks;

platform::Rect intersect(const platform::Rect& a, const platform::Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

bool isEmpty(const platform::Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

void releaseSegment(Segment& s) {
    Connection& c = connection();
    XShmDetach(c.display, &s.info);
    XSync(c.display, False);
    shmdt(s.info.shmaddr);
    s = {};
}

bool ensureSegment(Segment& s, std::size_t bytes) {
    if (s.capacity >= bytes) return true;
    if (s.capacity) releaseSegment(s);
    int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return false;
    s.info.shmid = id;
    s.info.shmaddr = static_cast<char*>(shmat(id, nullptr, 0));
    s.info.readOnly = False;
    bool attached = s.info.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(connection().display, &s.info);
    XSync(connection().display, False);
    shmctl(id, IPC_RMID, nullptr);   // freed once both sides detach
    if (!attached) return false;
    s.capacity = bytes;
    return true;
}

XImage* readWithShm(std::size_t slot, ::Window xid, const platform::Rect& r) {
    Connection& c = connection();
    int width = r.right - r.left, height = r.bottom - r.top;
    if (!ensureSegment(segments[slot], std::size_t(width) * std::size_t(height) * 4)) return nullptr;
    XImage* image = XShmCreateImage(c.display, c.visual, unsigned(c.depth), ZPixmap, segments[slot].info.shmaddr,
                                    &segments[slot].info, unsigned(width), unsigned(height));
    if (image && !XShmGetImage(c.display, xid, image, r.left, r.top, AllPlanes)) {
        image->data = nullptr;
        XDestroyImage(image);
        return nullptr;
    }
    return image;
}

void readScreen(Lock& lock, std::size_t slot) {
    Connection& c = connection();
    int width = lock.valid.right - lock.valid.left, height = lock.valid.bottom - lock.valid.top;
    lock.shm = c.shm && width * height >= shmMinimumPixels;
    lock.image = lock.shm ? readWithShm(slot, lock.window->xid, lock.valid) : nullptr;
    if (!lock.image) {
        lock.shm = false;
        lock.image = XGetImage(c.display, lock.window->xid, lock.valid.left, lock.valid.top, unsigned(width), unsigned(height),
                               AllPlanes, ZPixmap);
    }
    if (lock.image && lock.image->bits_per_pixel != 32) {
        XDestroyImage(lock.image);
        lock.image = nullptr;
    }
}

void freeImage(Lock& lock) {
    if (!lock.image) return;
    if (lock.shm) lock.image->data = nullptr;
    XDestroyImage(lock.image);
    lock.image = nullptr;
}

void writeScreen(Lock& lock) {
    Connection& c = connection();
    unsigned width = unsigned(lock.valid.right - lock.valid.left), height = unsigned(lock.valid.bottom - lock.valid.top);
    if (lock.shm) XShmPutImage(c.display, lock.window->xid, c.gc, lock.image, 0, 0, lock.valid.left, lock.valid.top, width, height, False);
    else XPutImage(c.display, lock.window->xid, c.gc, lock.image, 0, 0, lock.valid.left, lock.valid.top, width, height);
}

// A plain window can only be read where it lies on the screen: elsewhere XGetImage fails with BadMatch.
platform::Rect onScreenPart(platform::Window window, const platform::Rect& area) {
    Connection& c = connection();
    platform::Rect client{0, 0, clientWidth(window), clientHeight(window)};
    platform::Rect screen{-window->frame.left, -window->frame.top, c.screenWidth - window->frame.left, c.screenHeight - window->frame.top};
    return intersect(intersect(area, client), screen);
}

raster::WindowPixels lendScreen(Lock& lock, std::size_t slot) {
    lock.valid = lock.window->mapped ? onScreenPart(lock.window, lock.area) : platform::Rect{};
    if (isEmpty(lock.valid)) return {};
    readScreen(lock, slot);
    if (!lock.image) return {};
    return {reinterpret_cast<std::uint32_t*>(lock.image->data), lock.image->bytes_per_line / 4, -lock.valid.left, -lock.valid.top,
            lock.valid};
}

raster::WindowPixels lendStore(Lock& lock) {
    platform::Window w = lock.window;
    lock.valid = intersect(lock.area, {0, 0, clientWidth(w), clientHeight(w)});
    if (isEmpty(lock.valid) || w->store.empty()) return {};
    return {w->store.data(), clientWidth(w), 0, 0, lock.valid};
}

std::size_t freeSlot() {
    for (std::size_t i = 0; i < maxLocks; ++i)
        if (!locks[i].window) return i;
    return maxLocks;
}

// The whole screen as it was before a window grew over it, kept for the store that the growth makes.
struct Capture {
    platform::Window window = nullptr;
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

Capture capture;

void fillStoreFromCapture(platform::Window window) {
    int width = clientWidth(window), height = clientHeight(window);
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
}

}  // namespace

void resetStore(platform::Window window) {
    if (!connection().composited) return;
    window->store.assign(std::size_t(clientWidth(window)) * std::size_t(clientHeight(window)), raster::clearPixel);
    resetInputShape(window);
    if (capture.window == window && !window->store.empty()) {
        fillStoreFromCapture(window);
        updateInputShape(window, 0, clientHeight(window));
        pushStore(window, {0, 0, clientWidth(window), clientHeight(window)});
        capture = {};   // only the growth right after the capture shows it
    }
}

// Clear pixels go to the server with alpha 0, every other one opaque.
void pushStore(platform::Window window, const platform::Rect& rect) {
    static std::vector<std::uint32_t> argb;
    Connection& c = connection();
    platform::Rect r = intersect(rect, {0, 0, clientWidth(window), clientHeight(window)});
    if (!window->mapped || isEmpty(r) || window->store.empty()) return;
    int width = r.right - r.left, height = r.bottom - r.top, stride = clientWidth(window);
    argb.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = window->store[std::size_t(y + r.top) * std::size_t(stride) + std::size_t(x + r.left)];
            argb[std::size_t(y) * std::size_t(width) + std::size_t(x)] = pixel == raster::clearPixel ? 0 : 0xFF000000u | pixel;
        }
    XImage* image = XCreateImage(c.display, c.visual, unsigned(c.depth), ZPixmap, 0, reinterpret_cast<char*>(argb.data()),
                                 unsigned(width), unsigned(height), 32, width * 4);
    if (!image) return;
    XPutImage(c.display, window->xid, c.gc, image, 0, 0, r.left, r.top, unsigned(width), unsigned(height));
    image->data = nullptr;
    XDestroyImage(image);
}

void clearOnScreen(platform::Window window) {
    if (window->mapped) XClearWindow(connection().display, window->xid);
}

// The screen without our windows. Reading the root returns a redirected window's own pixels, clear ones as black,
// so ours are moved off the screen for the moment of the read.
void captureScreen(platform::Window window) {
    Connection& c = connection();
    for (auto& w : allWindows())
        if (w.mapped) XMoveWindow(c.display, w.xid, -w.frame.right - 10000, w.frame.top);
    XImage* image = XGetImage(c.display, c.root, 0, 0, unsigned(c.screenWidth), unsigned(c.screenHeight), AllPlanes, ZPixmap);
    for (auto& w : allWindows())
        if (w.mapped) XMoveWindow(c.display, w.xid, w.frame.left, w.frame.top);
    XSync(c.display, False);
    if (!image || image->bits_per_pixel != 32) {
        if (image) XDestroyImage(image);
        return;
    }
    capture = {window, c.screenWidth, c.screenHeight, {}};
    capture.pixels.resize(std::size_t(c.screenWidth) * std::size_t(c.screenHeight));
    for (int y = 0; y < c.screenHeight; ++y)
        std::copy_n(reinterpret_cast<std::uint32_t*>(image->data + std::ptrdiff_t(y) * image->bytes_per_line), c.screenWidth,
                    capture.pixels.begin() + std::ptrdiff_t(y) * c.screenWidth);
    XDestroyImage(image);
    if (window->store.empty()) return;
    fillStoreFromCapture(window);
    updateInputShape(window, 0, clientHeight(window));
    pushStore(window, {0, 0, clientWidth(window), clientHeight(window)});
}

}  // namespace x11

namespace raster {

WindowPixels lockWindowPixels(platform::Window window, const platform::Rect& area, bool) {
    std::size_t slot = x11::freeSlot();
    if (!x11::isOurWindow(window) || slot == x11::maxLocks) return {};
    x11::Lock& lock = x11::locks[slot];
    lock = {window, area, {}, nullptr, false};
    WindowPixels pixels = x11::connection().composited ? x11::lendStore(lock) : x11::lendScreen(lock, slot);
    if (!pixels.pixels) lock = {};
    return pixels;
}

void unlockWindowPixels(platform::Window window, const platform::Rect& area, bool written) {
    for (auto& lock : x11::locks) {
        if (lock.window != window || lock.area.left != area.left || lock.area.top != area.top || lock.area.right != area.right ||
            lock.area.bottom != area.bottom)
            continue;
        if (written && x11::connection().composited) {
            x11::updateInputShape(window, lock.valid.top, lock.valid.bottom);
            x11::pushStore(window, lock.valid);
        } else if (written && lock.image) {
            x11::writeScreen(lock);
        }
        x11::freeImage(lock);
        lock = {};
        return;
    }
}

void noteTextDrawn(const DrawnText&) {}

}  // namespace raster
