// Where the net is drawn in each display mode.
#include "play/display.h"

#include "state/state.h"

NetPlace netPlace(DisplayMode display) {
    if (display == DisplayMode::FullScreen) return {windows.ball, net.left, net.top};
    return {windows.net, 0, 0};
}

DisplayMode currentDisplay() {
    return modes.fullScreen == 1 ? DisplayMode::FullScreen : DisplayMode::NetWindow;
}

void setDisplay(DisplayMode display) { modes.fullScreen = display == DisplayMode::FullScreen ? 1 : 0; }
