// The menu window procedure: every message of menu mode, offered to the pages, then the sub-screens, in their fixed order.
#include "screens/menu_window.h"

#include "play/compose.h"
#include "screens/ball_page.h"
#include "screens/customize.h"
#include "screens/game_intro.h"
#include "screens/game_over.h"
#include "screens/help.h"
#include "screens/high_score_screen.h"
#include "screens/list_pages.h"
#include "screens/name_entry.h"
#include "screens/options.h"
#include "screens/player_names.h"
#include "screens/score_limit.h"
#include "screens/title.h"
#include "state/state.h"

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

struct SubScreen {
    int* flag;
    ScreenInput input;
};

const SubScreen subScreens[] = {
    {&menu.nameEntry, nameEntryInput},
    {&menu.optionsPage, optionsScreenInput},
    {&menu.highScorePage, highScoreScreenInput},
    {&game.overPending, gameOverInput},
    {&menu.gameIntro, gameIntroInput},
    {&menu.scoreLimitPage, scoreLimitInput},
    {&menu.twoPlayerNamesPage, twoPlayerNamesInput},
    {&menu.ballPage, ballPageInput},
};

// The ball's picture leaves the window before the first page draws over it.
void restoreBallImage() {
    restoreUnderBall(0, 0);
    menu.restoreBallImage = 0;
}

bool isMouseMessage(std::uint32_t message) {
    return message == platform::WmMouseMove || message == platform::WmLButtonDown || message == platform::WmLButtonUp;
}

void subScreenProc(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    if (isMouseMessage(message)) {
        menu.subPointerX = platform::pointParamX(lParam);
        menu.subPointerY = platform::pointParamY(lParam);
    }
    for (const SubScreen& subScreen : subScreens)
        if (*subScreen.flag && subScreen.input(window, message, wParam, lParam)) return;
}

}  // namespace

void menuWindowProc(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    if (menu.restoreBallImage) restoreBallImage();
    for (const MenuPage& page : menuPages)
        if (page.isUp() && page.input(window, message, wParam, lParam)) return;
    subScreenProc(window, message, wParam, lParam);
}
