// For both backends: the device scale in quarter steps (screen pixels per game pixel, 1 to 3), how it is read from
// the desktop's settings, and how game coordinates become screen coordinates and back.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace platform {

// 4 quarters are one screen pixel per game pixel; 6 are 1.5, 12 are 3.
struct DeviceScale {
    int quarters = 4;
    friend constexpr bool operator==(DeviceScale, DeviceScale) = default;
};

constexpr DeviceScale unitScale{4};

// The scales the game draws at: quarter steps up to 2, then half steps, as desktops offer them.
constexpr std::array<DeviceScale, 7> offeredScales{{{4}, {5}, {6}, {7}, {8}, {10}, {12}}};

constexpr double factorOf(DeviceScale scale) { return scale.quarters / 4.0; }
constexpr bool isWhole(DeviceScale scale) { return scale.quarters % 4 == 0; }

// The offered scale nearest to a factor, from 1 up to 3; a tie goes to the larger.
inline DeviceScale nearestOfferedScale(double factor) {
    DeviceScale best = offeredScales.front();
    for (DeviceScale offered : offeredScales)
        if (std::fabs(factorOf(offered) - factor) <= std::fabs(factorOf(best) - factor)) best = offered;
    return best;
}

// A setting's positive decimal number ("1.5", "0.5", "2"); 0 when the text is absent or not one (a decimal comma
// included, as the desktop's own programs read it).
inline double positiveDecimal(const char* text) {
    if (!text || !*text) return 0;
    const char* end = text + std::strlen(text);
    double value = 0;
    auto [stop, error] = std::from_chars(text, end, value, std::chars_format::fixed);
    return error == std::errc() && stop == end && std::isfinite(value) && value > 0 ? value : 0;
}

// A setting such as SWISHBOX_SCALE or GDK_SCALE: a decimal number of at least 1 ("1.5", "2"), taken at the nearest
// offered scale and cut down to 3; none (quarters 0) when the text is absent or not such a number.
inline DeviceScale scaleFromSetting(const char* text) {
    double value = positiveDecimal(text);
    return value >= 1 ? nearestOfferedScale(value) : DeviceScale{0};
}

// 96 dots per inch are scale 1: 120 is 1.25, 144 is 1.5, 192 is 2; none (quarters 0) when the value means nothing.
inline DeviceScale scaleFromDpi(double dpi) {
    if (!std::isfinite(dpi) || dpi <= 0) return {0};
    return nearestOfferedScale(dpi / 96);
}

constexpr int floorDiv(int numerator, int denominator) {
    return numerator >= 0 ? numerator / denominator : -((-numerator + denominator - 1) / denominator);
}
constexpr int ceilDiv(int numerator, int denominator) { return -floorDiv(-numerator, denominator); }

// The screen edge of a game edge: the scaled coordinate rounded half up. Every drawing path turns a game
// rectangle into screen pixels through this one rounding, so adjacent rectangles share their screen edges.
constexpr int toDevice(int game, DeviceScale scale) { return floorDiv(game * scale.quarters + 2, 4); }

// The game pixel whose screen pixels include screen pixel `device` (the inverse of toDevice's edges): a point
// left of or above a window stays outside it.
constexpr int gamePixelAt(int device, DeviceScale scale) { return floorDiv(4 * device + 1, scale.quarters); }

// The first game edge at or after a screen edge, for the far side of a region that must cover the screen's.
constexpr int gameEdgeAtOrAfter(int device, DeviceScale scale) { return gamePixelAt(device - 1, scale) + 1; }

// The name of a resource drawn at a scale: NAME at 1, NAME@125, NAME@150, ... NAME@300 above it.
inline std::string scaledResourceName(const std::string& name, DeviceScale scale) {
    return scale == unitScale ? name : name + "@" + std::to_string(scale.quarters * 25);
}

}  // namespace platform
