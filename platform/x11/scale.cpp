// The device scale: how many screen pixels each of the game's pixels takes on a HiDPI desktop.
#include <X11/Xresource.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/x11/x11.h"

namespace x11 {

namespace {

constexpr int largestScale = 3;
constexpr double dotsPerStep = 96;

// A whole number of at least 1, cut down to the largest scale; 0 when the text is not one.
int wholeScale(const char* text) {
    if (!text || !*text) return 0;
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text, &end, 10);
    if (*end != '\0' || errno == ERANGE || value < 1) return 0;
    return int(std::min<long>(value, largestScale));
}

// Xft.dpi may be written with a fraction; 96 dots per inch are scale 1.
int scaleFromDpi(const char* resources) {
    if (!resources) return 0;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value{};
    int scale = 0;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        char* end = nullptr;
        double dpi = std::strtod(value.addr, &end);
        if (end != value.addr && std::isfinite(dpi) && dpi > 0) scale = std::clamp(int(std::min(dpi / dotsPerStep, double(largestScale))), 1, largestScale);
    }
    if (database) XrmDestroyDatabase(database);
    return scale;
}

}  // namespace

int chooseScale(const char* resources, const char* gdkScale, const char* swishboxScale) {
    for (int scale : {wholeScale(swishboxScale), wholeScale(gdkScale), scaleFromDpi(resources)})
        if (scale > 0) return scale;
    return 1;
}

}  // namespace x11
