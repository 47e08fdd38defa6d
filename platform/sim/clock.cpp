// The virtual clock: it moves only when the program sleeps, waits or polls without end, and delivers what falls due.
#include <algorithm>
#include <chrono>
#include <limits>

#include "platform/clock.h"
#include "platform/sim/simulator.h"

namespace sim {

ClockRecord timeline;

namespace {

constexpr std::uint64_t never = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t stopGraceMs = 10000;

void checkDeadline() {
    if (!timeline.running || !timeline.hasDeadline || timeline.elapsedMs < timeline.deadlineMs) return;
    if (!timeline.quitAtDeadline) {
        timeline.quitAtDeadline = true;
        platform::postQuitMessage(0);
    }
    if (timeline.elapsedMs >= timeline.deadlineMs + stopGraceMs) throw ProgramStopped{};
}

// After the quit message, the one event left is the stop of a program that goes on regardless.
std::uint64_t deadlineEventMs() {
    if (!timeline.running || !timeline.hasDeadline) return never;
    return timeline.quitAtDeadline ? timeline.deadlineMs + stopGraceMs : timeline.deadlineMs;
}

}  // namespace

void deliverDue() {
    repaintDesktopDue();
    while (input.next < input.script.events.size() && input.script.events[input.next].atMs <= timeline.elapsedMs)
        deliverScriptEvent(input.script.events[input.next++]);
    checkDeadline();
}

std::uint32_t currentTick() { return desktop.config.startTick + std::uint32_t(timeline.elapsedMs); }

std::uint64_t nextEventMs() { return std::min({nextScriptEventMs(), nextRepaintDueMs(), deadlineEventMs()}); }

// A stop delivered on the way moves the clock on past the target.
void advanceBy(std::uint64_t ms) {
    std::uint64_t target = timeline.elapsedMs + ms;
    for (std::uint64_t next = nextEventMs(); next <= target; next = nextEventMs()) {
        timeline.elapsedMs = std::max(timeline.elapsedMs, next);
        deliverDue();
    }
    timeline.elapsedMs = std::max(timeline.elapsedMs, target);
    deliverDue();
}

// The time passes with the program frozen wherever it was: what it reads next is the time after the stop.
void stopProgramFor(std::uint32_t ms) { timeline.elapsedMs += ms; }

void notePoll() {
    if (++timeline.polls < std::max<std::uint32_t>(1, desktop.config.pollsPerMs)) return;
    timeline.polls = 0;
    advanceBy(1);
}

}  // namespace sim

namespace platform {

std::uint32_t tickCount() {
    sim::deliverDue();
    sim::notePoll();
    return sim::currentTick();
}

void sleepMs(std::uint32_t milliseconds) {
    sim::timeline.polls = 0;
    sim::advanceBy(milliseconds);
    if (milliseconds > 0) ++sim::recorded.waits;
}

void waitUntil(std::uint32_t start, std::uint32_t duration) {
    sim::timeline.polls = 0;
    std::uint32_t passed = sim::currentTick() - start;
    if (passed < duration) {
        sim::advanceBy(duration - passed);
        ++sim::recorded.waits;
    } else {
        sim::deliverDue();
    }
}

std::int64_t timeSeconds() { return sim::desktop.config.epochSeconds + std::int64_t(sim::timeline.elapsedMs / 1000); }

// The configured moment is the local time itself: the run has no time zone.
LocalDate localDate() {
    using namespace std::chrono;
    sys_seconds moment{seconds{timeSeconds()}};
    sys_days day = floor<days>(moment);
    year_month_day date{day};
    hh_mm_ss time{moment - day};
    return {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())), int(time.hours().count()), int(time.minutes().count()),
            int(time.seconds().count())};
}

}  // namespace platform
