// Time: the millisecond tick count, sleeps and waits, the local date and the seed time.
#pragma once

#include <cstdint>

namespace platform {

struct LocalDate {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

std::uint32_t tickCount();   // milliseconds, wrapping
// sleepMs presents moved windows and keeps serving the desktop; input waits. What the program moved or drew shows
// before the sleep begins; meanwhile other programs' pastes of our clipboard and repaints of our windows are
// answered, while keys and clicks wait in the queue, in their order, for the loop to take after the sleep. No
// message is dispatched during a sleep.
void sleepMs(std::uint32_t milliseconds);
// Returns once tickCount() - start >= duration (unsigned); sleeps rather than spins, as sleepMs does.
void waitUntil(std::uint32_t start, std::uint32_t duration);
LocalDate localDate();
std::int64_t timeSeconds();   // seconds since the epoch, for seeding the random generator

}  // namespace platform
