// Time: the millisecond tick count, sleeps and waits, the local date and the seed time.
#pragma once

#include <cstdint>

namespace platform {

struct LocalDate {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

std::uint32_t tickCount();   // milliseconds, wrapping
void sleepMs(std::uint32_t milliseconds);
// Returns once tickCount() - start >= duration (unsigned); sleeps rather than spins.
void waitUntil(std::uint32_t start, std::uint32_t duration);
LocalDate localDate();
std::int64_t timeSeconds();   // seconds since the epoch, for seeding the random generator

}  // namespace platform
