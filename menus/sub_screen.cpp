// The sub-screen procedure: the screens with their own input, offered each message in their fixed order.
#include "menus/sub_screen.h"

#include "core/state.h"
#include "menus/screen_handlers.h"
#include "screens/game_over.h"

namespace {

// A message is offered to the screens whose flag is set, in table order, until one reports it as
// handled. The table holds pointers to the flags, so each test reads the current state.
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

bool isMouseMessage(std::uint32_t message) {
    return message == platform::WmMouseMove || message == platform::WmLButtonDown || message == platform::WmLButtonUp;
}

}  // namespace

void subScreenProc(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    // The pointer position is stored before any screen is asked, so handlers find it up to date;
    // for other messages the last position stays.
    if (isMouseMessage(message)) {
        menu.subPointerX = platform::pointParamX(lParam);
        menu.subPointerY = platform::pointParamY(lParam);
    }
    for (const SubScreen& subScreen : subScreens)
        if (*subScreen.flag && subScreen.input(window, message, wParam, lParam)) return;
}
