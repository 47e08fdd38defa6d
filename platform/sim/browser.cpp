// The simulated browser: the addresses it was asked to open, recorded, and the pages the run says are installed.
#include "platform/browser.h"
#include "platform/sim/simulator.h"

namespace platform {

bool openUrl(const char* url) {
    sim::recorded.urls.push_back({sim::currentTick(), url ? url : ""});
    sim::recordEvent(sim::EventKind::Url, sim::recorded.urls.size() - 1);
    return !sim::config().browserFails;
}

std::string installedSiteFolder() { return sim::config().siteFolder; }

}  // namespace platform
