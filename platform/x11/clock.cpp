// Time: the monotonic millisecond tick, sleeps to absolute deadlines that serve the desktop, the local date and
// the seed time.
#include <poll.h>

#include <cerrno>
#include <ctime>

#include "platform/clock.h"
#include "platform/x11/x11.h"

namespace {

std::int64_t monotonicMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

std::int64_t nanosecondsUntil(const timespec& deadline) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (std::int64_t(deadline.tv_sec) - now.tv_sec) * 1000000000 + (deadline.tv_nsec - now.tv_nsec);
}

void sleepUntil(const timespec& deadline) {
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {}
}

// A wait of this long or less, the rest of a frame, is not woken by the connection: what comes meanwhile (the
// ConfigureNotify of our own moves, the pointer's motion in a drag) is served when it ends, a frame late at most.
constexpr std::int64_t unwatchedMs = 20;

// Sleeping to an absolute deadline keeps a wait from growing by the time spent being woken. Once the program has
// windows, a longer wait watches the X connection: another program's paste or an expose is served at once, while
// input is only queued, for the loop to take after the wait as it would have. A connection gone quiet for good (the
// server went away) is not watched on, which would only spin.
void sleepUntilMs(std::int64_t deadlineMs) {
    const timespec deadline{time_t(deadlineMs / 1000), long(deadlineMs % 1000) * 1000000};
    if (x11::allWindows().empty()) return sleepUntil(deadline);
    x11::handlePendingEvents();
    if (deadlineMs - monotonicMs() <= unwatchedMs) return sleepUntil(deadline);
    pollfd server{ConnectionNumber(x11::connection().display), POLLIN, 0};
    for (;;) {
        x11::handlePendingEvents();
        const std::int64_t left = nanosecondsUntil(deadline);
        if (left <= 0) return;
        const timespec timeout{time_t(left / 1000000000), long(left % 1000000000)};
        if (ppoll(&server, 1, &timeout, nullptr) > 0 && (server.revents & (POLLERR | POLLHUP | POLLNVAL)))
            return sleepUntil(deadline);
    }
}

}  // namespace

namespace platform {

std::uint32_t tickCount() { return std::uint32_t(monotonicMs()); }

// What the program moved or drew shows before it sleeps (presenting flushes): the game waits with its windows
// collapsed, or with a warning drawn.
void sleepMs(std::uint32_t milliseconds) {
    x11::presentMovedWindows();
    sleepUntilMs(monotonicMs() + milliseconds);
}

void waitUntil(std::uint32_t start, std::uint32_t duration) {
    x11::presentMovedWindows();
    std::int64_t now = monotonicMs();
    std::uint32_t elapsed = std::uint32_t(now) - start;
    if (elapsed >= duration) return;
    sleepUntilMs(now + (duration - elapsed));
}

LocalDate localDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::int64_t timeSeconds() { return std::int64_t(std::time(nullptr)); }

}  // namespace platform
