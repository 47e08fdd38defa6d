// Time on WINMM and KERNEL32: a 1 ms tick count, sleeps at that resolution, the local date and the seed time.
#include "platform/clock.h"

#include <ctime>

#include <windows.h>
#include <mmsystem.h>

namespace {

// Without it the tick count and Sleep move in 15.6 ms steps; Windows drops the request when the process ends.
void useMillisecondTimer() {
    static const bool raised = timeBeginPeriod(1) == TIMERR_NOERROR;
    (void)raised;
}

}  // namespace

namespace platform {

std::uint32_t tickCount() {
    useMillisecondTimer();
    return timeGetTime();
}

void sleepMs(std::uint32_t milliseconds) {
    useMillisecondTimer();
    Sleep(milliseconds);
}

// Sleeps one millisecond short of the deadline, then in single milliseconds, so a wait never spins.
void waitUntil(std::uint32_t start, std::uint32_t duration) {
    for (std::uint32_t elapsed = tickCount() - start; elapsed < duration; elapsed = tickCount() - start) {
        const std::uint32_t remaining = duration - elapsed;
        sleepMs(remaining > 1 ? remaining - 1 : 1);
    }
}

LocalDate localDate() {
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

std::int64_t timeSeconds() { return std::int64_t(std::time(nullptr)); }

}  // namespace platform
