// The input of the ball selection: the two arrows step through the designs, OK plays with the chosen one.
#include "core/state.h"
#include "screens/menu_window.h"
#include "menus/primitives.h"
#include "menus/screen_handlers.h"
#include "play/return_to_play.h"
#include "screens/ball_page.h"

namespace {

constexpr PushButton okButton = {90, 260, 123, 265, "OK", 16};
constexpr int okTop = 260, okBottom = 295;
constexpr int arrowTop = 220, arrowBottom = 250;
constexpr int previousLeft = 65, nextLeft = 145, nextRight = 225;

// Only the designs with a size of their own need pictures at another diameter.
bool changesSize(int kind) { return kind == 3 || kind == 4 || kind == 5; }

void playWithChosenBall(platform::Window window) {
    menu.optionsPage = 0;
    menu.ballPage = 0;
    menu.topPage = 1;
    platform::postMessage(window, platform::WmPaint, 0, 0);
    drawPushButton(okButton, ButtonLook::Pressed);
    if (changesSize(ball.kind)) rebuildBallImages();
    returnToPlay();
}

void stepBallKind(int step) {
    ball.kind = (ball.kind + step + ballKindCount) % ballKindCount;
    applyBallKind();
}

void buttonReleased(platform::Window window, platform::LParam lParam) {
    menu.subPointerX = platform::pointParamX(lParam);
    menu.subPointerY = platform::pointParamY(lParam);
    const int x = menu.subPointerX, y = menu.subPointerY;
    if (y > okTop && y < okBottom)
        playWithChosenBall(window);
    else if (y > arrowTop && y < arrowBottom && x > nextLeft && x < nextRight)
        stepBallKind(+1);
    else if (y > arrowTop && y < arrowBottom && x > previousLeft && x < nextLeft)
        stepBallKind(-1);
}

}  // namespace

// The preview turns by itself in the menu idle tick.
bool ballPageInput(platform::Window window, std::uint32_t message, platform::WParam, platform::LParam lParam) {
    switch (message) {
    case platform::WmPaint: paintPage(window, drawBallPage); return true;
    case platform::WmEraseBkgnd: return true;
    case platform::WmLButtonUp: buttonReleased(window, lParam); return true;
    default: return false;
    }
}
