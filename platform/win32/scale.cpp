// The device scale: how many screen pixels each of the game's pixels takes on a HiDPI monitor, and the
// conversions between the game's pixels and the screen's.
#include <shellscalingapi.h>

#include <cstdlib>

#include "platform/common/point_param.h"
#include "platform/common/scale_choice.h"
#include "platform/win32/handles.h"

using platform::ceilDiv;
using platform::floorDiv;

namespace {

// The game plays in the primary monitor's work area; 0 when the system does not say.
double primaryMonitorDpi() {
    HMONITOR primary = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    UINT dpiX = 0, dpiY = 0;
    if (!primary || FAILED(GetDpiForMonitor(primary, MDT_EFFECTIVE_DPI, &dpiX, &dpiY))) return 0;
    return dpiY;
}

}  // namespace

namespace win32 {

int chooseScale(const char* swishboxScale, double monitorDpi) {
    for (int scale : {platform::scaleFromSetting(swishboxScale), platform::scaleFromDpi(monitorDpi)})
        if (scale > 0) return scale;
    return 1;
}

int deviceScale() {
    static const int scale = chooseScale(std::getenv("SWISHBOX_SCALE"), primaryMonitorDpi());
    return scale;
}

int toGame(int device) { return floorDiv(device, deviceScale()); }

platform::Rect coveringGameRect(const RECT& device) {
    const int scale = deviceScale();
    return {floorDiv(device.left, scale), floorDiv(device.top, scale), ceilDiv(device.right, scale),
            ceilDiv(device.bottom, scale)};
}

platform::Rect insideGameRect(const RECT& device) {
    const int scale = deviceScale();
    return {ceilDiv(device.left, scale), ceilDiv(device.top, scale), floorDiv(device.right, scale),
            floorDiv(device.bottom, scale)};
}

RECT toDevice(const platform::Rect& game) {
    const int scale = deviceScale();
    return {game.left * scale, game.top * scale, game.right * scale, game.bottom * scale};
}

// Mouse messages carry signed 16-bit coordinates: a captured pointer left of the window is negative.
LPARAM gamePointParam(LPARAM device) {
    const int x = short(LOWORD(device)), y = short(HIWORD(device));
    return LPARAM(platform::makePointParam(toGame(x), toGame(y)));
}

LPARAM devicePointParam(LPARAM game) {
    const int x = short(LOWORD(game)), y = short(HIWORD(game));
    return LPARAM(platform::makePointParam(x * deviceScale(), y * deviceScale()));
}

std::string scaledName(const char* name, int scale) { return scale == 1 ? name : std::string(name) + "@" + std::to_string(scale * 100); }

bool carriesPoint(UINT message) { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST; }

}  // namespace win32
