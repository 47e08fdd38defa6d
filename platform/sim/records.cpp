// The records of what the program did, each with its virtual tick.
#include "platform/sim/simulator.h"

namespace sim {

Records recorded;

namespace {

RecordListener listener = nullptr;

}  // namespace

void setRecordListener(RecordListener newListener) { listener = newListener; }

void recordEvent(EventKind kind, std::size_t index) {
    recorded.sequence.push_back({kind, index});
    if (listener) listener(recorded.sequence.back());
}

void recordWindow(platform::Window window) {
    const platform::Rect& r = window->rect;
    recorded.windows.push_back({currentTick(), window->title, r.left, r.top, r.right - r.left, r.bottom - r.top, window->alive && window->visible});
    recordEvent(EventKind::Window, recorded.windows.size() - 1);
}

}  // namespace sim
