// The caret: one inverted bar in one window, blinking at the Windows rate while shown.
#include "platform/clock.h"
#include "platform/raster/window_pixels.h"
#include "platform/x11/x11.h"

namespace x11 {

namespace {

constexpr std::uint32_t blinkMs = 530;

// The one caret of the program; created and destroyed by the game.
struct Caret {
    platform::Window window = nullptr;
    int width = 0, height = 0;
    int x = 0, y = 0;
    int hideCount = 1;        // shown while 0, as ShowCaret and HideCaret nest
    bool drawn = false;       // inverted on the window now
    std::uint32_t lastBlink = 0;
};

Caret caret;

// XOR with 0x00FFFFFF undoes itself, so the same call draws the bar and erases it. Position, size
// and scale must therefore be the same for both calls of a pair. Each call also restarts the blink
// interval.
void invert() {
    const platform::DeviceScale scale = connection().scale;
    using platform::toDevice;
    platform::Rect area{toDevice(caret.x, scale), toDevice(caret.y, scale), toDevice(caret.x + caret.width, scale), toDevice(caret.y + caret.height, scale)};
    raster::WindowPixels p = raster::lockWindowPixels(caret.window, area, true);
    if (p.pixels) {
        for (int y = std::max(area.top, p.valid.top); y < std::min(area.bottom, p.valid.bottom); ++y)
            for (int x = std::max(area.left, p.valid.left); x < std::min(area.right, p.valid.right); ++x)
                p.pixels[(y + p.offsetY) * p.stride + (x + p.offsetX)] ^= 0x00FFFFFF;
    }
    raster::unlockWindowPixels(caret.window, area, p.pixels != nullptr);
    caret.drawn = !caret.drawn;
    caret.lastBlink = platform::tickCount();
}

// Must run before the position or the window changes, because erasing inverts the pixels at the
// stored place. If the window is no longer ours, only the flag is cleared.
void undraw() {
    if (caret.drawn && isOurWindow(caret.window)) invert();
    caret.drawn = false;
}

}  // namespace

void blinkCaret() {
    if (!caret.window || caret.hideCount > 0 || !isOurWindow(caret.window)) return;
    // Unsigned subtraction survives the tick's wrap: from 0xFFFFFF00 to 0x00000112 gives 0x212, or
    // 530, and the bar flips.
    if (platform::tickCount() - caret.lastBlink >= blinkMs) invert();
}

// Returns -1 when no blink is pending and 0 when one is due; 200 ms after the last flip it returns
// 330.
int msUntilCaretBlink() {
    if (!caret.window || caret.hideCount > 0) return -1;
    std::uint32_t since = platform::tickCount() - caret.lastBlink;
    return since >= blinkMs ? 0 : int(blinkMs - since);
}

void caretWindowGone(platform::Window window) {
    if (caret.window == window) caret = {};
}

}  // namespace x11

namespace platform {

void createCaret(Window window, int width, int height) {
    destroyCaret();
    if (!x11::isOurWindow(window)) return;
    // The hide count starts at 1, so nothing is drawn until the first showCaret.
    x11::caret = {window, width > 0 ? width : 1, height > 0 ? height : 1, 0, 0, 1, false, 0};
}

void setCaretPos(int x, int y) {
    if (!x11::caret.window) return;
    bool wasDrawn = x11::caret.drawn;
    x11::undraw();
    x11::caret.x = x;
    x11::caret.y = y;
    // A bar in its dark phase stays dark; the next blink draws it at the new place.
    if (wasDrawn) x11::invert();
}

void showCaret(Window window) {
    // A null window means whichever one owns the caret. Stopping at 0 keeps an extra show from
    // making the count negative.
    if (!x11::caret.window || (window && window != x11::caret.window) || x11::caret.hideCount == 0) return;
    if (--x11::caret.hideCount == 0) x11::invert();
}

void hideCaret(Window window) {
    if (!x11::caret.window || (window && window != x11::caret.window)) return;
    x11::undraw();
    // Hides add up: hiding a new caret makes the count 2, and two shows are then needed.
    ++x11::caret.hideCount;
}

void destroyCaret() {
    x11::undraw();
    x11::caret = {};
}

}  // namespace platform
