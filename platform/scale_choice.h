// How the backends read a device scale: a whole number of screen pixels per game pixel, from 1 to 3.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace platform {

constexpr int largestScale = 3;
constexpr double dotsPerScaleStep = 96;

// A setting such as SWISHBOX_SCALE: a whole number of at least 1, cut down to the largest scale; 0 when the
// text is absent or not one.
inline int scaleFromSetting(const char* text) {
    if (!text || !*text) return 0;
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text, &end, 10);
    if (*end != '\0' || errno == ERANGE || value < 1) return 0;
    return int(std::min<long>(value, largestScale));
}

// 96 dots per inch are scale 1, and a step is only taken whole: 144 is still 1; 0 when the value means nothing.
inline int scaleFromDpi(double dpi) {
    if (!std::isfinite(dpi) || dpi <= 0) return 0;
    return std::clamp(int(std::min(dpi / dotsPerScaleStep, double(largestScale))), 1, largestScale);
}

}  // namespace platform
