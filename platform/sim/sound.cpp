// Sounds of the simulated desktop: recorded by name, never heard.
#include "platform/sound.h"
#include "platform/sim/simulator.h"

namespace platform {

void playSound(const char* name) {
    sim::recorded.sounds.push_back({sim::currentTick(), name ? name : ""});
    sim::recordEvent(sim::EventKind::Sound, sim::recorded.sounds.size() - 1);
}

}  // namespace platform
