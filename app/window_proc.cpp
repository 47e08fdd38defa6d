// The one window procedure of the ball and the net window.
#include "app/window_proc.h"

#include "app/startup.h"
#include "files/options_file.h"
#include "play/ball_input.h"
#include "play/work_area_change.h"
#include "screens/menu_window.h"
#include "state/state.h"

namespace {

constexpr platform::WParam letterM = 'M';

bool isQuitKey(platform::WParam key) { return key == platform::VkEscape || key == platform::VkF12; }

void keyDownInPlay(platform::WParam key) {
    if (isQuitKey(key)) quitGame();
    if (key == letterM) toggleHintPanel();
}

void cursorOverBall() { platform::setCursor(platform::loadCursor(windows.instance, "SWISHBOX")); }

// Letting go of the button throws, with the speed of the last moves, in both displays. The capture taken at the
// grab ends with the button, whatever became of the drag.
void buttonUpOverBall() {
    platform::releaseCapture();
    if (ball.dragging) releaseBall();
}

void mouseMoveOverBall(platform::WParam keys) {
    if (keys == platform::MkLButton) return;
    if (ball.dragging) releaseBall();
}

void destroyBallWindow() {
    releaseAssets();
    platform::postQuitMessage(0);
}

platform::LResult ballWindowMessage(platform::Window window, std::uint32_t message, platform::WParam wParam,
                                    platform::LParam lParam) {
    switch (message) {
    case platform::WmCreate: return 0;
    case platform::WmPaint: repaintBallWindow(); return 0;
    case platform::WmEraseBkgnd: return 1;
    case platform::WmSetCursor: cursorOverBall(); return 0;
    case platform::WmLButtonDown: grabBall(); return 0;
    case platform::WmLButtonUp: buttonUpOverBall(); return 0;
    case platform::WmMouseMove: mouseMoveOverBall(wParam); return 0;
    case platform::WmRButtonDown: openMenu(1); return 0;
    case platform::WmChar: hideKeyTyped(char(wParam)); return 0;
    case platform::WmKeyDown: keyDownInPlay(wParam); break;
    case platform::WmDestroy: destroyBallWindow(); return 0;
    default: break;
    }
    return platform::defWindowProc(window, message, wParam, lParam);
}

// Clicking the net hands the focus back to the ball, so that the keys keep reaching the game.
platform::LResult netWindowMessage(platform::Window window, std::uint32_t message, platform::WParam wParam,
                                   platform::LParam lParam) {
    switch (message) {
    case platform::WmCreate: return 0;
    case platform::WmPaint:
        // The frame tick repairs the net window; a hidden game has nothing to repair.
        if (modes.hidden) platform::validateRect(window, nullptr);
        return 0;
    case platform::WmEraseBkgnd: return 1;
    case platform::WmLButtonDown:
        platform::setFocus(windows.net);
        platform::setFocus(windows.ball);
        return 0;
    case platform::WmRButtonDown:
        openMenu(0);
        platform::setFocus(windows.ball);
        return 0;
    case platform::WmKeyDown:
        if (isQuitKey(wParam)) quitGame();
        break;
    default: break;
    }
    return platform::defWindowProc(window, message, wParam, lParam);
}

}  // namespace

platform::LResult windowProc(platform::Window window, std::uint32_t message, platform::WParam wParam,
                             platform::LParam lParam) {
    if (message == platform::WmOtherFullScreen) {
        otherProgramFullScreen(wParam != 0);
        return 0;
    }
    if (message == platform::WmDisplayChange) {
        followNewWorkArea();
        return 0;
    }
    // Ends asked for from outside reach the game in every mode, the menus included.
    if (message == platform::WmClose) {
        closeGame();
        return 0;
    }
    // The session may end the process as soon as this returns.
    if (message == platform::WmEndSession) {
        if (wParam && window == windows.ball) saveOptions(false);
        return 0;
    }
    // A second start, or the hide key typed in another program, shows or hides the game as the key does in play.
    if (message == platform::WmComeBack || message == platform::WmHotKey) {
        if (!modes.menu && (modes.hidden || message == platform::WmHotKey)) hideKeyTyped(options.hideKey);
        return 0;
    }
    // In menu mode the messages of both windows belong to the menu, none to play.
    if (modes.menu) {
        menuWindowProc(windows.ball, message, wParam, lParam);
        return platform::defWindowProc(window, message, wParam, lParam);
    }
    if (window == windows.net) return netWindowMessage(window, message, wParam, lParam);
    return ballWindowMessage(window, message, wParam, lParam);
}
