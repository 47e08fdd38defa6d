// SET SCORE LIMIT: the points a two-player game is played to, shown in scoreboard digits and set with a slider.
#include "screens/score_limit.h"

#include "platform/clock.h"
#include "state/menu_state.h"
#include "state/state.h"
#include "ui/menu_pictures.h"
#include "ui/primitives.h"

namespace {

// Lets the players choose a limit from 2 to 98 by dragging a slider, then moves on to the names or
// straight to the introduction. The limit lives in game.targetScore: a drag writes it and redraws
// digits and knob at once, while a full paint works the knob's place back from it. The two
// conversions must therefore stay each other's inverse, or the knob would jump at the next paint.
constexpr int pageWidth = 200, pageHeight = 155;
constexpr platform::Rect digitPlate = {80, 40, 120, 70};
constexpr int tensX = 82, onesX = 101, digitY = 43;
constexpr int digitWidth = 16, digitHeight = 22;
constexpr int sliderX = 40, sliderY = 75;
constexpr int dragLeft = 51, dragRight = 149, dragTop = 75, dragBottom = 99;
constexpr int lowestLimit = 2, limitSteps = 97, dragTravel = 98;
constexpr int knobOffset = 10;
constexpr PushButton okButton = {57, 110, 90, 115, "OK", 16};
constexpr int okBandTop = 110, okBandBottom = 145;
constexpr std::uint32_t pressedOkMs = 200;

void drawDigitCell(int x, int digit) {
    platform::Dc dc = platform::getDC(windows.ball);
    // The digit pictures stand side by side, 16 pixels each, so digit 7 is copied from x 112.
    platform::bitBlt(dc, x, digitY, digitWidth, digitHeight, gdi.digitsDC, digitWidth * digit, 0,
                     platform::Rop::SrcCopy);
    platform::releaseDC(windows.ball, dc);
}

void drawLimitDigits() {
    drawDigitCell(tensX, game.targetScore / 10 % 10);
    drawDigitCell(onesX, game.targetScore % 10);
}

// Centred where a drag sets the limit: 2 at window x 52, 98 at 148.
int knobForLimit() {
    // The default limit 21 gives 19 / 97 * 98 + 2 = 21.2, cut to 21; adding 10 makes 31, just what
    // a drag at window x 71 passes to the slider.
    return int(float(game.targetScore - lowestLimit) / float(limitSteps) * float(dragTravel) + float(lowestLimit)) +
           knobOffset;
}

void mouseMoved(platform::WParam buttons, platform::LParam lParam) {
    // The left button must be down alone: with Shift or Ctrl held as well, the move is ignored.
    if (buttons != platform::MkLButton) return;
    menu.subPointerX = platform::pointParamX(lParam);
    menu.subPointerY = platform::pointParamY(lParam);
    const int x = menu.subPointerX, y = menu.subPointerY;
    if (y <= dragTop || y >= dragBottom || x <= dragLeft || x >= dragRight) return;
    // Multiplies before dividing to keep the fraction until the end: x 100 gives 49 * 97 / 98 =
    // 48, and adding 2 makes 50.
    game.targetScore = (x - dragLeft) * limitSteps / dragTravel + lowestLimit;
    drawLimitDigits();
    drawSlider(sliderX, sliderY, x - sliderX);
}

// With PROMPT FOR NAME off the game starts without asking for names.
void confirmLimit(platform::Window window) {
    drawPushButton(okButton, ButtonLook::Pressed);
    showMenuPage(options.askName ? MenuPage::TwoPlayerNames : MenuPage::GameIntro);
    // Only queued here, so the pressed OK stays up through the pause before the next page paints.
    platform::postMessage(window, platform::WmPaint, 0, 0);
    platform::sleepMs(pressedOkMs);
}

}  // namespace

void drawScoreLimitPage(platform::Window window) {
    platform::moveWindow(window, menu.windowX, menu.windowY, pageWidth, pageHeight, true);
    drawMenuPanel(pageWidth, pageHeight);
    drawMenuText(30, 20, labelColour, "SET SCORE LIMIT :");
    fillMenuRect(digitPlate, platform::rgb(0, 0, 0));
    drawLimitDigits();
    drawSlider(sliderX, sliderY, knobForLimit());
    drawPushButton(okButton, ButtonLook::Resting);
}

bool scoreLimitInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    switch (message) {
    case platform::WmPaint: paintPage(window, drawScoreLimitPage); return true;
    case platform::WmEraseBkgnd: return true;
    case platform::WmMouseMove: mouseMoved(wParam, lParam); return true;
    case platform::WmLButtonUp: {
        const int y = platform::pointParamY(lParam);
        // Only the height counts: a release at any x with y from 111 to 144 confirms.
        if (y > okBandTop && y < okBandBottom) confirmLimit(window);
        return true;
    }
    default: return false;
    }
}
