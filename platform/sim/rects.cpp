// Rectangles of the simulated desktop: the screen, a window's client area, offsets and points.
#include "platform/sim/simulator.h"

namespace sim {

using platform::Rect;

Rect offset(const Rect& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

bool containsPoint(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

Rect screenRect() { return {0, 0, desktop.config.workWidth, desktop.config.workHeight}; }

}  // namespace sim

platform::Rect core::clientRect(platform::Window window) {
    return {0, 0, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top};
}
