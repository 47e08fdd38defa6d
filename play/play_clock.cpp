// The game's clock: every read moves it on by the platform's time since the last read, or by one frame after a pause
// in play.
#include "play/play_clock.h"

#include "platform/clock.h"

Tick playTick() { return playTickAt(platform::tickCount()); }

Tick playTickAt(Tick platformTick) {
    if (!playClock.started) {
        playClock = {1, platformTick, platformTick};
        return platformTick;
    }
    Tick passed = platformTick - playClock.lastPlatformTick;
    const Tick asked = playClock.askedMs;
    playClock.askedMs = 0;
    const Tick unasked = passed > asked ? passed - asked : 0;
    if (unasked > longestGapInPlayMs && !modes.menu && !modes.hidden) passed = asked + pauseCountsAsMs;
    playClock.lastPlatformTick = platformTick;
    playClock.lastPlayTick += passed;
    return playClock.lastPlayTick;
}

void sleepInPlay(std::uint32_t milliseconds) {
    platform::sleepMs(milliseconds);
    playClock.askedMs += milliseconds;
}
