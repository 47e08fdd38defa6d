// The simulated clipboard: the texts put on it, recorded.
#include "platform/clipboard.h"
#include "platform/sim/simulator.h"

namespace platform {

void setClipboardText(const char* text) {
    sim::recorded.clipboard.push_back({sim::currentTick(), text ? text : ""});
    sim::recordEvent(sim::EventKind::Clipboard, sim::recorded.clipboard.size() - 1);
}

}  // namespace platform
