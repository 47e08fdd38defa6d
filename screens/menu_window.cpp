// The menu window procedure: every message of menu mode, offered to the pages in their fixed order.
#include "screens/menu_window.h"

#include "core/state.h"
#include "menus/page_input.h"
#include "menus/screen_handlers.h"
#include "menus/sub_screen.h"

namespace {

struct MenuPage {
    bool (*isUp)();
    ScreenInput input;
};

bool anyHelpTopicUp() { return activeHelpTopic() >= 0; }

// Flags are read again for each page, so a page that turns on a later one without taking the message passes
// it on (Escape on the title reaches the top page that leaving the title turned on).
const MenuPage menuPages[] = {
    {[] { return menu.titleShown != 0; }, titleInput},
    {[] { return menu.topPage != 0; }, topPageInput},
    {[] { return menu.gamesPage != 0; }, gamesPageInput},
    {[] { return menu.standardPage != 0; }, standardPageInput},
    {[] { return menu.playerNamePage != 0; }, playerNamePageInput},
    {[] { return menu.internetPage != 0; }, internetPageInput},
    {[] { return menu.customizePage != 0; }, customizeScreenInput},
    {[] { return menu.helpPage != 0; }, helpPageInput},
    {anyHelpTopicUp, helpTopicInput},
};

// The ball's picture leaves the window before the first page draws over it.
void restoreBallImage(platform::Window window) {
    platform::Dc dc = platform::getDC(window);
    platform::bitBlt(dc, 0, 0, ball.diameter, ball.diameter, gdi.underBallDC, 0, 0, platform::Rop::SrcCopy);
    platform::releaseDC(window, dc);
    menu.restoreBallImage = 0;
}

}  // namespace

void menuWindowProc(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    if (menu.restoreBallImage) restoreBallImage(window);
    for (const MenuPage& page : menuPages)
        if (page.isUp() && page.input(window, message, wParam, lParam)) return;
    subScreenProc(window, message, wParam, lParam);
}
