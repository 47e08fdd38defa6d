// Looking at the simulated desktop: its windows, the screen as seen, and screenshots.
#include "platform/raster/raster.h"
#include "platform/raster/window_pixels.h"
#include "platform/sim/simulator.h"

namespace sim {

namespace {

using platform::Window;

// Composition shows each window's own pixels over what lies beneath, the clear ones see-through.
void composeWindows(std::vector<std::uint32_t>& screen) {
    int width = desktop.config.workWidth;
    // The stack lists its top window first, so walking it backwards paints from the bottom up and
    // a higher window overwrites a lower one.
    for (auto it = desktop.zOrder.rbegin(); it != desktop.zOrder.rend(); ++it) {
        Window window = *it;
        if (!window->visible) continue;
        // A window may hang over the screen's edge. Only its part on the screen is walked, but the
        // store's rows keep the window's full width: with left at -10, screen column 0 reads store
        // column 10.
        platform::Rect shown = intersect(window->rect, screenRect());
        int storeWidth = window->rect.right - window->rect.left;
        for (int y = shown.top; y < shown.bottom; ++y)
            for (int x = shown.left; x < shown.right; ++x) {
                std::uint32_t pixel = window->store[std::size_t(y - window->rect.top) * storeWidth + x - window->rect.left];
                if (pixel != raster::clearPixel) screen[std::size_t(y) * width + x] = pixel;
            }
    }
}

// Flips the 24 colour bits and leaves the top byte alone, so a second inversion brings the colour
// back.
constexpr std::uint32_t caretInversion = 0x00FFFFFF;

// The caret blinks on a real desktop; here it is always on, a bar of inverted pixels.
platform::Rect caretOnScreen() {
    const CaretState& caret = input.caret;
    if (!caret.shown || !isLive(caret.owner) || !caret.owner->visible) return {};
    // A caret of width 0 still shows one pixel wide. The bar is cut to the client area before it
    // moves to screen coordinates: at x = -1 with width 3, only client columns 0 and 1 remain.
    platform::Rect bar{caret.x, caret.y, caret.x + std::max(1, caret.width), caret.y + std::max(1, caret.height)};
    platform::Rect client = intersect(bar, clientRect(caret.owner));
    return intersect(offset(client, caret.owner->rect.left, caret.owner->rect.top), screenRect());
}

bool caretCovers(int x, int y) { return containsPoint(caretOnScreen(), x, y); }

void drawCaret(std::vector<std::uint32_t>& screen) {
    platform::Rect shown = caretOnScreen();
    for (int y = shown.top; y < shown.bottom; ++y)
        for (int x = shown.left; x < shown.right; ++x) screen[std::size_t(y) * desktop.config.workWidth + x] ^= caretInversion;
}

}  // namespace

// In plain mode the framebuffer already holds what the windows drew; with composition they are
// laid over it here. Windows and caret go into a copy, so looking leaves the framebuffer as it
// was.
std::vector<std::uint32_t> screenAsSeen() {
    std::vector<std::uint32_t> screen = desktop.framebuffer;
    if (desktop.config.composited) composeWindows(screen);
    drawCaret(screen);
    return screen;
}

// One pixel as screenAsSeen() composes it, without composing the whole screen.
std::uint32_t screenPixel(int x, int y) {
    if (!containsPoint(screenRect(), x, y)) return 0;
    std::uint32_t pixel = desktop.framebuffer[std::size_t(y) * desktop.config.workWidth + x];
    // From the top down, the first pixel that is not clear wins, which matches what composeWindows
    // gets by painting upwards. In plain mode the loop skips each window and the framebuffer pixel
    // stands.
    for (Window window : desktop.zOrder) {
        if (!desktop.config.composited || !window->visible || !containsPoint(window->rect, x, y)) continue;
        std::uint32_t own = windowPixel(window, x - window->rect.left, y - window->rect.top);
        if (own == raster::clearPixel) continue;
        pixel = own;
        break;
    }
    return caretCovers(x, y) ? pixel ^ caretInversion : pixel;
}

std::uint32_t desktopPixel(int x, int y) {
    if (!containsPoint(screenRect(), x, y)) return 0;
    return desktop.picture[std::size_t(y) * desktop.config.workWidth + x];
}

// With composition this reads the window's own store, even where it is covered or off the screen,
// and a see-through spot comes back as raster::clearPixel. In plain mode it reads the shared
// screen, so a covered spot gives what the screen shows there, without the caret.
std::uint32_t windowPixel(Window window, int x, int y) {
    if (!isLive(window) || !containsPoint(clientRect(window), x, y)) return 0;
    if (desktop.config.composited) return window->store[std::size_t(y) * (window->rect.right - window->rect.left) + x];
    int sx = window->rect.left + x, sy = window->rect.top + y;
    if (!containsPoint(screenRect(), sx, sy)) return 0;
    return desktop.framebuffer[std::size_t(sy) * desktop.config.workWidth + sx];
}

bool saveScreenshot(const std::filesystem::path& file) {
    std::vector<std::uint32_t> screen = screenAsSeen();
    int width = desktop.config.workWidth;
    return raster::writePng(file.string().c_str(), screen.data(), width, desktop.config.workHeight, width);
}

// Titles need not be unique: the live window created first wins, hidden or not.
Window findWindow(std::string_view title) {
    for (const auto& window : desktop.windows)
        if (window->alive && window->title == title) return window.get();
    return nullptr;
}

platform::Rect windowRect(Window window) { return isLive(window) ? window->rect : platform::Rect{}; }

bool windowVisible(Window window) { return isLive(window) && window->visible; }

Window focusWindow() { return desktop.focus; }

std::string cursorName() { return input.cursorName; }

CaretState caret() { return input.caret; }

}  // namespace sim
