// The title screen: the logo laid over the desktop through its mask, with the version beside it, and its input.
#include "screens/title.h"

#include <string>

#include "files/number_fields.h"
#include "files/options_file.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "play/play_clock.h"
#include "play/return_to_play.h"
#include "state/menu_state.h"
#include "state/state.h"
#include "ui/menu_text.h"
#include "ui/primitives.h"

namespace {

using platform::Rop;

// The band under the picture is never drawn: it shows the desktop like the rest of the window.
constexpr int bandBelowTitle = 80;
constexpr int versionX = 300, versionY = 38;
constexpr platform::Colour versionColour = platform::rgb(128, 0, 0);
constexpr platform::Rect picture = {58, 53, 238, 176};   // open on every side
constexpr std::uint32_t desktopRepaintMs = 200;

// The title shows the same version as the options file it writes.
std::string versionText() {
    const FieldText version = formatHundredths(optionsFileVersion);
    return std::string("v").append(version.begin(), version.end());
}

void overlay(platform::Dc window, platform::Bitmap picture, platform::Size size, Rop rop) {
    platform::Dc dc = platform::createCompatibleDC(nullptr);
    platform::Bitmap previous = platform::selectBitmap(dc, picture);
    platform::bitBlt(window, 0, 0, size.width, size.height, dc, 0, 0, rop);
    platform::selectBitmap(dc, previous);
    platform::deleteDC(dc);
}

bool onTitlePicture(int x, int y) { return x > picture.left && x < picture.right && y > picture.top && y < picture.bottom; }

bool isQuitKey(platform::WParam key) { return key == platform::VkEscape || key == platform::VkF12; }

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
    showMenuPage(MenuPage::Top);
    menu.restoreBallImage = 1;
    modes.menu = 0;
    ball.launchTickX = ball.launchTickY = playTick();
    platform::showWindow(windows.net, platform::ShowCommand::Show);
}

void playFromTitle(platform::Window window) {
    collapseForDesktop(window);
    leaveTitle();
    platform::moveWindow(window, ball.windowX, ball.windowY, ball.diameter, ball.diameter, true);
    returnToPlay();
}

}  // namespace

// The pictures are loaded for each drawing: start-up shows the title before the other pictures exist.
void drawTitle() {
    platform::Bitmap title = platform::loadBitmap(windows.instance, "TITLE");
    platform::Bitmap mask = platform::loadBitmap(windows.instance, "TITLMASK");
    const platform::Size size = platform::bitmapSize(title);
    platform::moveWindow(windows.ball, screen.workRight / 2 - size.width / 2, screen.workBottom / 2 - size.height / 2,
                         size.width, size.height + bandBelowTitle, true);
    platform::Dc dc = platform::getDC(windows.ball);
    overlay(dc, mask, size, Rop::DSna);
    overlay(dc, title, size, Rop::SrcPaint);
    platform::releaseDC(windows.ball, dc);
    platform::deleteBitmap(mask);
    platform::deleteBitmap(title);
    drawMenuText(versionX, versionY, versionColour, versionText().c_str());
    if (menu.page == MenuPage::Title) {
        modes.menu = 1;
        menu.restoreBallImage = 0;
    }
    platform::validateRect(windows.ball, nullptr);
}

bool titleInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    switch (message) {
    case platform::WmPaint: paintPage(window, redrawTitle); return true;
    case platform::WmSetCursor: platform::setCursor(platform::loadArrowCursor()); return true;
    case platform::WmLButtonUp:
        if (onTitlePicture(platform::pointParamX(lParam), platform::pointParamY(lParam))) playFromTitle(window);
        return true;
    case platform::WmKeyDown:
        // Not taken but passed on: the top page, now up, gets the same key and returns to play.
        if (isQuitKey(wParam)) {
            leaveTitle();
            menu.pending = MenuAction::PassOn;
            platform::postMessage(windows.net, platform::WmPaint, 0, 0);
        }
        return false;
    default: return false;
    }
}
