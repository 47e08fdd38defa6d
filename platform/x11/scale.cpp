// The device scale: how many screen pixels each of the game's pixels takes on a HiDPI desktop.
#include <X11/Xresource.h>

#include <cstdlib>

#include "platform/common/scale_choice.h"
#include "platform/x11/x11.h"

namespace x11 {

namespace {

// Xft.dpi may be written with a fraction.
int scaleFromResources(const char* resources) {
    if (!resources) return 0;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value{};
    int scale = 0;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        char* end = nullptr;
        double dpi = std::strtod(value.addr, &end);
        if (end != value.addr) scale = platform::scaleFromDpi(dpi);
    }
    if (database) XrmDestroyDatabase(database);
    return scale;
}

}  // namespace

int chooseScale(const char* resources, const char* gdkScale, const char* swishboxScale) {
    for (int scale : {platform::scaleFromSetting(swishboxScale), platform::scaleFromSetting(gdkScale), scaleFromResources(resources)})
        if (scale > 0) return scale;
    return 1;
}

}  // namespace x11
