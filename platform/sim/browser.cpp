// The simulated browser: the addresses it was asked to open, recorded.
#include "platform/browser.h"
#include "platform/sim/simulator.h"

namespace platform {

void openUrl(const char* url) {
    sim::recorded.urls.push_back({sim::currentTick(), url ? url : ""});
    sim::recordEvent(sim::EventKind::Url, sim::recorded.urls.size() - 1);
}

}  // namespace platform
