// The raster's hooks: a window's pixels, clipped as on a desktop without composition, and the note of drawn text.
#include <algorithm>
#include <vector>

#include "platform/raster/window_pixels.h"
#include "platform/sim/simulator.h"

namespace {

using platform::Rect;
using platform::Window;

// A write into a window that others of ours partly cover goes through a copy, so that only the pixels the window
// shows change, as a window system clips drawing to the visible part.
struct ClippedWrite {
    Window window = nullptr;
    Rect requested;   // client coordinates, as locked
    // Already cut to both the window and the screen, so its coordinates index the framebuffer
    // directly.
    Rect area;        // screen coordinates
    // Rows follow one another without padding, so the stride is the width of area.
    std::vector<std::uint32_t> pixels;
};
// Several locks can be open at once. When this vector grows or loses an entry, the moved entries
// keep their pixel buffers, so pointers already lent stay good.
std::vector<ClippedWrite> clippedWrites;

// The z-order runs from the top down, so what precedes the window lies above it. Hidden windows
// are included, which is why the callers test visible. A window missing from the list gets the
// whole list.
std::vector<Window> windowsAbove(Window window) {
    auto self = std::find(sim::desktop.zOrder.begin(), sim::desktop.zOrder.end(), window);
    return {sim::desktop.zOrder.begin(), self};
}

bool coveredAbove(Window window, const Rect& screenArea) {
    for (Window other : windowsAbove(window))
        if (other->visible && !sim::isEmpty(sim::intersect(other->rect, screenArea))) return true;
    return false;
}

// Asked for each pixel as a write ends, so the stacking at that moment decides what is kept, not
// the stacking when the pixels were lent.
bool shownAt(Window window, int x, int y) {
    for (Window other : windowsAbove(window))
        if (other->visible && sim::containsPoint(other->rect, x, y)) return false;
    return true;
}

// The store begins at the client's top left corner, hence the zero origin. The whole client area
// is lent, whatever part was asked for.
raster::WindowPixels lendStore(Window window) {
    return {window->store.data(), window->rect.right - window->rect.left, 0, 0, sim::clientRect(window)};
}

// The copy starts out with the framebuffer's present pixels, so those the drawing leaves alone go
// back unchanged.
raster::WindowPixels lendThroughCopy(Window window, const Rect& requested, const Rect& screenArea) {
    ClippedWrite write{window, requested, screenArea, {}};
    int width = screenArea.right - screenArea.left, screenWidth = sim::desktop.config.workWidth;
    for (int y = screenArea.top; y < screenArea.bottom; ++y)
        for (int x = screenArea.left; x < screenArea.right; ++x) write.pixels.push_back(sim::desktop.framebuffer[std::size_t(y) * screenWidth + x]);
    clippedWrites.push_back(std::move(write));
    Rect client = sim::offset(screenArea, -window->rect.left, -window->rect.top);
    // The origin shifts client coordinates into the copy. With the window's left edge at 100 and
    // the area starting at screen column 130, client.left is 30 and the origin -30, so client
    // column 30 lands in column 0.
    return {clippedWrites.back().pixels.data(), width, -client.left, -client.top, client};
}

bool sameRect(const Rect& a, const Rect& b) { return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom; }

void finishClippedWrite(Window window, const Rect& requested, bool written) {
    // Searched from the newest entry back, so that nested locks of the same rectangle end in
    // reverse order.
    auto it = std::find_if(clippedWrites.rbegin(), clippedWrites.rend(),
                           [&](const ClippedWrite& w) { return w.window == window && sameRect(w.requested, requested); });
    // Pixels lent straight from the store or the framebuffer have no entry here and need no
    // copying back.
    if (it == clippedWrites.rend()) return;
    const Rect& a = it->area;
    int width = a.right - a.left, screenWidth = sim::desktop.config.workWidth;
    for (int y = a.top; written && y < a.bottom; ++y)
        for (int x = a.left; x < a.right; ++x)
            if (shownAt(window, x, y)) sim::desktop.framebuffer[std::size_t(y) * screenWidth + x] = it->pixels[std::size_t(y - a.top) * width + x - a.left];
    // A reverse iterator's base is one past its element, so stepping on first gives the entry
    // itself. The reference a dies with it.
    clippedWrites.erase(std::next(it).base());
}

}  // namespace

namespace raster {

// The simulated desktop counts one device pixel to each of the program's.
platform::DeviceScale deviceScale() { return platform::unitScale; }

// The composited case comes before the visibility test, so a hidden window can still be drawn into
// its store. Without composition it gets nothing. A read of a partly covered window takes the
// framebuffer as it is, including the pixels of windows above.
WindowPixels lockWindowPixels(Window window, const Rect& area, bool forWrite) {
    if (!sim::isLive(window)) return {};
    if (sim::desktop.config.composited) return lendStore(window);
    if (!window->visible) return {};
    Rect onScreen = sim::intersect(window->rect, sim::screenRect());
    Rect screenArea = sim::intersect(sim::offset(area, window->rect.left, window->rect.top), onScreen);
    if (forWrite && coveredAbove(window, screenArea)) return lendThroughCopy(window, area, screenArea);
    return {sim::desktop.framebuffer.data(), sim::desktop.config.workWidth, window->rect.left, window->rect.top,
            sim::offset(onScreen, -window->rect.left, -window->rect.top)};
}

// The area must equal the one given at the lock, as window and rectangle together find the copy.
// Without written the copy is dropped and the screen stays as it was.
void unlockWindowPixels(Window window, const Rect& area, bool written) { finishClippedWrite(window, area, written); }

void noteTextDrawn(const DrawnText& text) {
    std::string title = sim::isLive(text.window) ? text.window->title : std::string();
    // The text is taken by its length, not up to a terminator, and a negative length gives an
    // empty string.
    sim::recorded.texts.push_back({sim::currentTick(), title, text.x, text.y, text.face ? text.face : "", text.height, text.colour,
                                   std::string(text.text, std::size_t(std::max(0, text.length))), text.ink});
    sim::recordEvent(sim::EventKind::Text, sim::recorded.texts.size() - 1);
}

}  // namespace raster
