// The input of the title screen and the four list pages.
#include "menus/page_input.h"

#include <span>

#include "core/state.h"
#include "screens/title.h"
#include "screens/list_pages.h"
#include "menus/pages.h"
#include "menus/primitives.h"
#include "platform/clock.h"
#include "play/return_to_play.h"

namespace {

constexpr std::uint32_t desktopRepaintMs = 200;

bool isQuitKey(platform::WParam key) { return key == platform::VkEscape || key == platform::VkF12; }

void setArrowCursor() { platform::setCursor(platform::loadArrowCursor()); }

// Stepping aside lets the desktop repaint what the title covered before anything is laid over it again.
void collapseForDesktop(platform::Window window) {
    platform::moveWindow(window, 0, 0, 0, 0, true);
    platform::sleepMs(desktopRepaintMs);
}

void redrawTitle(platform::Window window) {
    collapseForDesktop(window);
    drawTitle();
}

void leaveTitle() {
    menu.gamesPage = 0;
    menu.topPage = 1;
    menu.restoreBallImage = 1;
    menu.titleShown = 0;
    modes.menu = 0;
    ball.launchTickX = ball.launchTickY = platform::tickCount();
    platform::showWindow(windows.net, platform::ShowCommand::Show);
}

bool onTitlePicture(int x, int y) { return x > 58 && x < 238 && y > 53 && y < 176; }

void playFromTitle(platform::Window window) {
    collapseForDesktop(window);
    leaveTitle();
    platform::moveWindow(window, ball.windowX, ball.windowY, ball.diameter, ball.diameter, true);
    returnToPlay();
}

void chooseRow(platform::Window window, const MenuRow& row) {
    drawMenuText(rowLabelX, row.buttonY + rowLabelDrop, highlightColour, row.label);
    pressItemButton(rowButtonX, row.buttonY);
    row.choose(window);
}

// A click anywhere on a list page is taken, whether or not it chose a row.
bool listPageInput(platform::Window window, std::uint32_t message, platform::LParam lParam,
                   std::span<const MenuRow> rows, void (*draw)(platform::Window)) {
    if (message == platform::WmPaint) {
        paintPage(window, draw);
        return true;
    }
    if (message != platform::WmLButtonUp) return false;
    menu.pointerX = platform::pointParamX(lParam);
    menu.pointerY = platform::pointParamY(lParam);
    if (const MenuRow* row = rowAt(rows, menu.pointerY)) chooseRow(window, *row);
    return true;
}

}  // namespace

bool titleInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    switch (message) {
    case platform::WmPaint: paintPage(window, redrawTitle); return true;
    case platform::WmSetCursor: setArrowCursor(); return true;
    case platform::WmLButtonUp:
        if (onTitlePicture(platform::pointParamX(lParam), platform::pointParamY(lParam))) playFromTitle(window);
        return true;
    case platform::WmKeyDown:
        // Not taken: the top page, now on, gets the same key and returns to play.
        if (isQuitKey(wParam)) {
            leaveTitle();
            platform::postMessage(windows.net, platform::WmPaint, 0, 0);
        }
        return false;
    default: return false;
    }
}

bool topPageInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    if (message == platform::WmSetCursor) {
        setArrowCursor();
        return true;
    }
    if (message == platform::WmKeyDown) {
        if (isQuitKey(wParam)) returnToPlay();
        return false;
    }
    return listPageInput(window, message, lParam, topPageRows(), drawTopPage);
}

bool gamesPageInput(platform::Window window, std::uint32_t message, platform::WParam, platform::LParam lParam) {
    return listPageInput(window, message, lParam, gamesPageRows(), drawGamesPage);
}

// The class never erases, so taking the erase request changes nothing but keeps it from the screens below.
bool standardPageInput(platform::Window window, std::uint32_t message, platform::WParam, platform::LParam lParam) {
    if (message == platform::WmEraseBkgnd) return true;
    return listPageInput(window, message, lParam, standardPageRows(), drawStandardPage);
}

bool internetPageInput(platform::Window window, std::uint32_t message, platform::WParam, platform::LParam lParam) {
    return listPageInput(window, message, lParam, internetPageRows(), drawInternetPage);
}
