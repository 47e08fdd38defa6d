// The menu window procedure: every message of menu mode, offered to the screen of the page up.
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

// The sub-screens read the pointer from menu.subPointerX/Y, kept before they see a mouse message; a mouse message
// a list page leaves is kept there too.
struct MenuScreen {
    MenuPage page;
    ScreenInput input;
    bool readsSubPointer;
};

const MenuScreen menuScreens[] = {
    {MenuPage::Title, titleInput, false},
    {MenuPage::Top, topPageInput, false},
    {MenuPage::Games, gamesPageInput, false},
    {MenuPage::Standard, standardPageInput, false},
    {MenuPage::PlayerName, playerNamePageInput, false},
    {MenuPage::Internet, internetPageInput, false},
    {MenuPage::Customize, customizeScreenInput, false},
    {MenuPage::Help, helpPageInput, false},
    {MenuPage::HelpTopic, helpTopicInput, false},
    {MenuPage::NameEntry, nameEntryInput, true},
    {MenuPage::Options, optionsScreenInput, true},
    {MenuPage::HighScores, highScoreScreenInput, true},
    {MenuPage::GameOver, gameOverInput, true},
    {MenuPage::GameIntro, gameIntroInput, true},
    {MenuPage::ScoreLimit, scoreLimitInput, true},
    {MenuPage::TwoPlayerNames, twoPlayerNamesInput, true},
    {MenuPage::Ball, ballPageInput, true},
};

const MenuScreen& screenUp() {
    for (const MenuScreen& screen : menuScreens)
        if (screen.page == menu.page) return screen;
    return menuScreens[0];
}

// The ball's picture leaves the window before the first page draws over it.
void restoreBallImage() {
    restoreUnderBall(0, 0);
    menu.restoreBallImage = 0;
}

bool isMouseMessage(std::uint32_t message) {
    return message == platform::WmMouseMove || message == platform::WmLButtonDown || message == platform::WmLButtonUp;
}

bool offerToScreenUp(platform::Window window, std::uint32_t message, platform::WParam wParam,
                     platform::LParam lParam) {
    const MenuScreen& screen = screenUp();
    if (!screen.readsSubPointer && screen.input(window, message, wParam, lParam)) return true;
    if (isMouseMessage(message)) {
        menu.subPointerX = platform::pointParamX(lParam);
        menu.subPointerY = platform::pointParamY(lParam);
    }
    return screen.readsSubPointer && screen.input(window, message, wParam, lParam);
}

}  // namespace

void menuWindowProc(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    if (menu.restoreBallImage) restoreBallImage();
    const bool taken = offerToScreenUp(window, message, wParam, lParam);
    const bool passOn = menu.pending == MenuAction::PassOn;
    menu.pending = MenuAction::None;
    if (!taken && passOn) offerToScreenUp(window, message, wParam, lParam);
}
