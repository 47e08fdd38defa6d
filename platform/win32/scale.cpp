// The device scale: how many screen pixels each of the game's pixels takes on a HiDPI monitor, in quarter steps,
// and the conversions between the game's pixels and the screen's.
#include <shellscalingapi.h>

#include <cstdlib>

#include "platform/common/device_scale.h"
#include "platform/common/point_param.h"
#include "platform/win32/handles.h"

using platform::DeviceScale;
using platform::gameEdgeAtOrAfter;
using platform::gamePixelAt;

namespace {

// The game plays in the primary monitor's work area; 0 when the system does not say.
double primaryMonitorDpi() {
    HMONITOR primary = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    UINT dpiX = 0, dpiY = 0;
    if (!primary || FAILED(GetDpiForMonitor(primary, MDT_EFFECTIVE_DPI, &dpiX, &dpiY))) return 0;
    return dpiY;
}

// Chosen at first use, and again when the monitor's DPI changes; lives for the process.
DeviceScale currentScale{0};

}  // namespace

namespace win32 {

DeviceScale chooseScale(const char* swishboxScale, double monitorDpi) {
    for (DeviceScale scale : {platform::scaleFromSetting(swishboxScale), platform::scaleFromDpi(monitorDpi)})
        if (scale.quarters > 0) return scale;
    return platform::unitScale;
}

DeviceScale deviceScale() {
    if (currentScale.quarters == 0) currentScale = chooseScale(std::getenv("SWISHBOX_SCALE"), primaryMonitorDpi());
    return currentScale;
}

bool followMonitorDpi(double dpi) {
    const DeviceScale chosen = chooseScale(std::getenv("SWISHBOX_SCALE"), dpi);
    if (chosen == deviceScale()) return false;
    currentScale = chosen;
    return true;
}

int toDevice(int game) { return platform::toDevice(game, deviceScale()); }
int toGame(int device) { return gamePixelAt(device, deviceScale()); }

platform::Rect coveringGameRect(const RECT& device) {
    const DeviceScale scale = deviceScale();
    return {gamePixelAt(device.left, scale), gamePixelAt(device.top, scale), gameEdgeAtOrAfter(device.right, scale),
            gameEdgeAtOrAfter(device.bottom, scale)};
}

platform::Rect insideGameRect(const RECT& device) {
    const DeviceScale scale = deviceScale();
    return {gameEdgeAtOrAfter(device.left, scale), gameEdgeAtOrAfter(device.top, scale),
            gamePixelAt(device.right, scale), gamePixelAt(device.bottom, scale)};
}

RECT toDevice(const platform::Rect& game, DeviceScale scale) {
    return {platform::toDevice(game.left, scale), platform::toDevice(game.top, scale),
            platform::toDevice(game.right, scale), platform::toDevice(game.bottom, scale)};
}

RECT toDevice(const platform::Rect& game) { return toDevice(game, deviceScale()); }

// Mouse messages carry signed 16-bit coordinates: a captured pointer left of the window is negative.
LPARAM gamePointParam(LPARAM device) {
    const int x = short(LOWORD(device)), y = short(HIWORD(device));
    return LPARAM(platform::makePointParam(toGame(x), toGame(y)));
}

LPARAM devicePointParam(LPARAM game) {
    const int x = short(LOWORD(game)), y = short(HIWORD(game));
    return LPARAM(platform::makePointParam(toDevice(x), toDevice(y)));
}

bool carriesPoint(UINT message) { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST; }

}  // namespace win32
