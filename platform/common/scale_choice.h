// For both backends: reading a device scale (whole screen pixels per game pixel, 1 to 3) and dividing by it.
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

// Screen pixels as game pixels, rounded towards minus infinity, so that a point left of or above a window stays
// outside it; and rounded up, for the far edge of a region that must cover the screen's.
constexpr int floorDiv(int device, int scale) {
    return device >= 0 ? device / scale : -((-device + scale - 1) / scale);
}
constexpr int ceilDiv(int device, int scale) { return -floorDiv(-device, scale); }

}  // namespace platform
