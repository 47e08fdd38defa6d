// Expose events: the window's own pixels are put back, as Windows keeps a layered window's pixels.
#include "platform/x11/x11.h"

namespace x11 {

// The window's own pixels are put back, as Windows keeps a layered window's pixels.
void handleExpose(platform::Window window, const XExposeEvent& event) {
    pushPixels(window, {event.x, event.y, event.x + event.width, event.y + event.height});
}

}  // namespace x11
