// The game's clock: every read moves it on by the platform's time since the last read, or by one frame after a pause.
#include "play/play_clock.h"

#include "platform/clock.h"

Tick playTick() { return playTickAt(platform::tickCount()); }

Tick playTickAt(Tick platformTick) {
    if (!playClock.started) {
        playClock = {1, platformTick, platformTick};
        return platformTick;
    }
    Tick passed = platformTick - playClock.lastPlatformTick;
    if (passed > longestGapInPlayMs) passed = pauseCountsAsMs;
    playClock.lastPlatformTick = platformTick;
    playClock.lastPlayTick += passed;
    return playClock.lastPlayTick;
}
