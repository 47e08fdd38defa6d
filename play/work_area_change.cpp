// A new work area while the game runs: the court is laid out again around it.
#include "play/work_area_change.h"

#include "platform/window.h"
#include "play/net_geometry.h"
#include "play/return_to_play.h"
#include "state/state.h"

namespace {

// Both windows are told; the second finds the court laid out already.
bool takeNewWorkArea(int& dx, int& dy) {
    const platform::Rect work = platform::workArea();
    dx = work.right - screen.workRight;
    dy = work.bottom - screen.workBottom;
    screen.workRight = work.right;
    screen.workBottom = work.bottom;
    return dx != 0 || dy != 0;
}

}  // namespace

void followNewWorkArea() {
    int dx = 0, dy = 0;
    if (!takeNewWorkArea(dx, dy)) return;
    zone.limitX += dx;
    zone.threePointX += dx;
    zone.top += dy;
    settings.shotZone.def += float(dx);
    settings.shotZone.max += float(dx);
    settings.shotZone.cur += float(dx);
    settings.netHeight.max += float(dy);
    net.left = screen.workRight - net.width;
    net.top = screen.workBottom - net.elevation - net.height;
    placeNetContacts();
    platform::moveWindow(windows.net, net.left, net.top, net.width, net.height, true);
    if (!modes.menu && !modes.hidden) returnToPlay();
}
