// The five list pages of the menu and where the menu stands on the screen.
#include "menus/pages.h"

#include <span>

#include "core/state.h"
#include "screens/list_pages.h"
#include "menus/primitives.h"
#include "screens/help.h"

namespace {

// A page is drawn whole each time: the window is moved and sized, the panel fills it, and the
// buttons and texts go on top. The list pages take their rows from the same tables that the clicks
// are matched against, so a button and its band move together.
constexpr int topWidth = 160, topHeight = 300;
constexpr int gamesWidth = 175, gamesHeight = 175;
constexpr int standardWidth = 220, standardHeight = 175;
constexpr int internetWidth = 310, internetHeight = 255;
constexpr int helpWidth = 305, helpHeight = 300;
constexpr int lowestMenuTop = 10;

constexpr int topicX = 10;
constexpr int topicHeight = 17, topicWeight = 500;
constexpr platform::Colour topicColour = platform::rgb(84, 84, 190);
constexpr platform::Colour helpTitleColour = platform::rgb(38, 117, 52);

void beginPage(platform::Window window, int width, int height) {
    platform::moveWindow(window, menu.windowX, menu.windowY, width, height, true);
    drawMenuPanel(width, height);
}

void drawListPage(platform::Window window, int width, int height, std::span<const MenuRow> rows) {
    beginPage(window, width, height);
    for (const MenuRow& row : rows) {
        drawItemButton(rowButtonX, row.buttonY);
        drawMenuText(rowLabelX, row.buttonY + rowLabelDrop, labelColour, row.label);
    }
}

}  // namespace

void placeMenuByBall() {
    const int halfWidth = screen.workRight / 2, halfHeight = screen.workBottom / 2;
    const int bx = ball.windowX, by = ball.windowY;
    // On a work area of 1920 by 1040 a ball at (1000, 600) is right of 960 and below 520, so the
    // menu goes to (840, 300). If either coordinate equals its half, neither is recomputed.
    if (bx != halfWidth && by != halfHeight) {
        menu.windowX = bx < halfWidth ? bx : bx - topWidth;
        menu.windowY = by < halfHeight ? by : by - topHeight;
    }
    if (menu.windowY < lowestMenuTop) menu.windowY = lowestMenuTop;
    // The limit uses the widest page, not the top page, because the other pages open at the same
    // corner without placing it again: a ball at x 1800 gives 1640, pulled back to 1610.
    if (menu.windowX > screen.workRight - widestListPage) menu.windowX = screen.workRight - widestListPage;
}

void drawTopPage(platform::Window window) {
    // This must come first, since beginPage moves the window to the position set here.
    placeMenuByBall();
    drawListPage(window, topWidth, topHeight, topPageRows());
}

void drawGamesPage(platform::Window window) { drawListPage(window, gamesWidth, gamesHeight, gamesPageRows()); }

void drawStandardPage(platform::Window window) {
    drawListPage(window, standardWidth, standardHeight, standardPageRows());
}

void drawInternetPage(platform::Window window) {
    drawListPage(window, internetWidth, internetHeight, internetPageRows());
}

void drawHelpPage(platform::Window window) {
    beginPage(window, helpWidth, helpHeight);
    drawCourierText(20, 10, helpTitleColour, "HELP MENU", 35, 900, false);
    for (const HelpTopic& topic : helpTopics)
        drawCourierText(topicX, topic.y, topicColour, topic.label, topicHeight, topicWeight, true);
    drawHelpOkButton();
}
