// Moving the menu between its pages, and the calls by which play opens and closes it.
#include "state/menu_state.h"

void showMenuPage(MenuPage page) {
    menu.page = page;
    menu.overlay = MenuOverlay::None;
    menu.optionsSized = 0;
    menu.helpTopic = 0;
}

void showHelpTopic(int topic) {
    showMenuPage(MenuPage::HelpTopic);
    menu.helpTopic = topic;
}

void openMenuAt(MenuPage page) {
    showMenuPage(page);
    menu.restoreBallImage = 1;
}

void menuClosed() { menu.restoreBallImage = 1; }
