// The device scale: how many screen pixels each of the game's pixels takes on a HiDPI desktop.
#include <X11/Xresource.h>

#include <cstdlib>

#include "platform/common/device_scale.h"
#include "platform/x11/x11.h"

namespace x11 {

namespace {

// Xft.dpi may be written with a fraction.
platform::DeviceScale scaleFromResources(const char* resources) {
    if (!resources) return {0};
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value{};
    platform::DeviceScale scale{0};
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        char* end = nullptr;
        double dpi = std::strtod(value.addr, &end);
        if (end != value.addr) scale = platform::scaleFromDpi(dpi);
    }
    if (database) XrmDestroyDatabase(database);
    return scale;
}

// GTK scales its windows by GDK_SCALE and its text by GDK_DPI_SCALE on top: the desktop's size is their product,
// which may fall below 1 (GDK_SCALE=2 with GDK_DPI_SCALE=0.5 draws text at 1). GDK_DPI_SCALE counts only with a
// GDK_SCALE, as alone it sizes text and nothing else.
platform::DeviceScale scaleFromGdk(const char* gdkScale, const char* gdkDpiScale) {
    double windows = platform::positiveDecimal(gdkScale);
    if (windows < 1) return {0};
    double text = platform::positiveDecimal(gdkDpiScale);
    return platform::nearestOfferedScale(text > 0 ? windows * text : windows);
}

}  // namespace

platform::DeviceScale chooseScale(const char* resources, const char* gdkScale, const char* gdkDpiScale, const char* swishboxScale) {
    for (platform::DeviceScale scale :
         {platform::scaleFromSetting(swishboxScale), scaleFromGdk(gdkScale, gdkDpiScale), scaleFromResources(resources)})
        if (scale.quarters > 0) return scale;
    return platform::unitScale;
}

}  // namespace x11
