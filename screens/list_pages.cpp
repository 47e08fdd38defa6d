// The four list pages of the menu (top, GAMES, STANDARD, INTERNET): their rows, drawing and input, and where the
// menu stands on the screen.
#include "screens/list_pages.h"

#include <string>

#include "files/options_file.h"
#include "files/site.h"
#include "files/transfer.h"
#include "platform/clock.h"
#include "play/return_to_play.h"
#include "state/menu_state.h"
#include "state/state.h"
#include "ui/boxes.h"
#include "ui/primitives.h"

namespace {

// Draws four menu pages from tables of rows and runs the handler of the row where the left button
// is released. A page's input function passes the message to listPageInput, which paints the page,
// or stores the pointer, finds the row with rowAt and hands it to chooseRow. A handler typically
// switches menu.page, posts a paint and waits briefly, so the new page is drawn by a later
// message. The pages share menu.windowX and menu.windowY, which are worked out when the top page
// is drawn; the other three open at the place it left.
constexpr int topWidth = 160, topHeight = 300;
constexpr int gamesWidth = 175, gamesHeight = 175;
constexpr int standardWidth = 220, standardHeight = 175;
constexpr int internetWidth = 310, internetHeight = 255;
constexpr int browserWarningX = 39, browserWarningY = 97;
constexpr int lowestMenuTop = 10;
constexpr std::uint32_t nextPageMs = 100;
constexpr std::uint32_t introPageMs = 200;
constexpr std::uint32_t customizePageMs = 300;
constexpr std::uint32_t resumeMs = 50;

// The posted repaint draws the new page after this message; the wait lets it come up before anything else.
void showNextPage(platform::Window window, std::uint32_t waitMs) {
    platform::postMessage(window, platform::WmPaint, 0, 0);
    platform::sleepMs(waitMs);
}

// The page is switched here and the paint is merely queued, so by the time the paint is dispatched
// menu.page already names the new page and that page's screen receives it.
void leaveTopPageFor(platform::Window window, MenuPage page) {
    showMenuPage(page);
    showNextPage(window, nextPageMs);
}

void openGames(platform::Window window) { leaveTopPageFor(window, MenuPage::Games); }
void openOptions(platform::Window window) { leaveTopPageFor(window, MenuPage::Options); }
void openInternet(platform::Window window) { leaveTopPageFor(window, MenuPage::Internet); }
void openHelp(platform::Window window) { leaveTopPageFor(window, MenuPage::Help); }

void openHighScores(platform::Window window) {
    // Opening from this row starts at category 1, whatever category was viewed before.
    menu.highScoreCategory = 1;
    leaveTopPageFor(window, MenuPage::HighScores);
}

void quit(platform::Window window) {
    // Menu mode must be off before the close message is handled: while modes.menu is on, messages
    // go to menuWindowProc, and the top page does not take WmClose, so the close would be ignored.
    modes.menu = 0;
    platform::postMessage(window, platform::WmClose, 0, 0);
}

void resume(platform::Window) {
    // Leaves the row just pressed in view for 50 ms before play takes the window back.
    platform::sleepMs(resumeMs);
    returnToPlay();
}

void openStandard(platform::Window window) {
    showMenuPage(MenuPage::Standard);
    showNextPage(window, nextPageMs);
    // The name screen's keepName writes to players[currentPlayer - 1], so a standard game has to
    // start from player 1 for the name to reach the first record.
    game.currentPlayer = 1;
}

void openTwoPlayer(platform::Window window) {
    // Posting before the page changes is harmless, since the queued paint is handled after this
    // handler returns, when menu.page is already ScoreLimit.
    platform::postMessage(window, platform::WmPaint, 0, 0);
    showMenuPage(MenuPage::ScoreLimit);
    game.type = int(GameType::TwoPlayer);
}

void openCustomize(platform::Window window) {
    showMenuPage(MenuPage::Customize);
    showNextPage(window, customizePageMs);
    // Both flags start afresh at each opening, whatever an earlier visit to CUSTOMIZE left in
    // them.
    menu.ballSizeChanged = 0;
    menu.skipFirstDrag = 1;
}

void gamesBackToTop(platform::Window window) {
    // The paint that follows runs placeMenuByBall again, so going back can move the window to a
    // new place beside the ball.
    showMenuPage(MenuPage::Top);
    showNextPage(window, nextPageMs);
}

// With PROMPT FOR NAME on the player confirms the name first; the introduction needs longer to come up.
void startStandardRow(platform::Window window, GameType type) {
    const bool askName = options.askName != 0;
    showMenuPage(askName ? MenuPage::PlayerName : MenuPage::GameIntro);
    // With askName on, GAME TO 21 waits 100 ms and CONSECUTIVE SHOTS 200 ms; with it off, all
    // three games wait 200 ms.
    const bool longWait = !askName || type == GameType::ConsecutiveShots;
    showNextPage(window, longWait ? introPageMs : nextPageMs);
    game.type = int(type);
}

void chooseTwoMinClock(platform::Window window) { startStandardRow(window, GameType::TwoMinClock); }
void chooseConsecutiveShots(platform::Window window) { startStandardRow(window, GameType::ConsecutiveShots); }
void chooseGameTo21(platform::Window window) { startStandardRow(window, GameType::GameTo21); }

void standardBackToGames(platform::Window window) {
    showMenuPage(MenuPage::Games);
    showNextPage(window, nextPageMs);
}

// The INTERNET page stays up while the browser opens the link; where none could be started, a warning says so.
void warnUnlessOpened(platform::Window window, bool opened) {
    if (!opened) showBrowserWarning(window, browserWarningX, browserWarningY);
}

void openWorldHighScores(platform::Window window) {
    // menu.page is left alone, so this paint redraws the INTERNET page itself and puts the
    // highlighted label and pressed button back to rest.
    showNextPage(window, nextPageMs);
    warnUnlessOpened(window, openSitePage("HighScor.htm"));
}

void visitSite(platform::Window window) {
    showNextPage(window, nextPageMs);
    warnUnlessOpened(window, openSiteHome());
}

void transferToSite(platform::Window window) {
    showNextPage(window, nextPageMs);
    // The transfer runs before the browser is started, and the page opens whatever came of it,
    // since the warning depends on the browser alone.
    transferScores();
    warnUnlessOpened(window, openSitePage("Transfer.htm"));
}

void contactSite(platform::Window window) {
    showNextPage(window, nextPageMs);
    warnUnlessOpened(window, openSitePage("FeedTop.htm"));
}

void internetBackToTop(platform::Window window) {
    showMenuPage(MenuPage::Top);
    showNextPage(window, nextPageMs);
}

const char* visitLabel() {
    // internetRows keeps the bare pointer from c_str(), so the string must outlive this call; as a
    // static it is built once, while the table is being initialised, and is not changed
    // afterwards.
    static const std::string label = "VISIT " + siteHostInCapitals();
    return label.c_str();
}

// HIGH SCORES reaches to 170 and HELP starts past it, so a click at 170 chooses neither.
const MenuRow topRows[] = {
    {"GAMES", 10, 45, openGames},
    {"OPTIONS", 50, 85, openOptions},
    {"INTERNET", 90, 125, openInternet},
    {"HIGH SCORES", 130, 170, openHighScores},
    {"HELP", 170, 210, openHelp},
    {"QUIT", 210, 245, quit},
    {"RESUME", 250, 285, resume},
};

// Bands are open at both ends and leave gaps: a release at y 45 through 50 chooses nothing, while
// 51 through 84 choose 2 PLAYER.
const MenuRow gamesRows[] = {
    {"STANDARD", 10, 45, openStandard},
    {"2 PLAYER", 50, 85, openTwoPlayer},
    {"CUSTOMIZE", 90, 125, openCustomize},
    {"LAST MENU", 130, 165, gamesBackToTop},
};

// Not in the order of the game type numbers.
const MenuRow standardRows[] = {
    {"2 MIN CLOCK", 10, 45, chooseTwoMinClock},
    {"CONSECUTIVE SHOTS", 50, 85, chooseConsecutiveShots},
    {"GAME TO 21", 90, 125, chooseGameTo21},
    {"LAST MENU", 130, 165, standardBackToGames},
};

// The row at 50 is left empty.
const MenuRow internetRows[] = {
    {"TOP WORLD WIDE HIGH SCORES", 10, 45, openWorldHighScores},
    {visitLabel(), 90, 125, visitSite},
    {"TRANSFER YOUR HIGH SCORES", 130, 165, transferToSite},
    {"CONTACT US (HAVE A SUGGESTION)", 170, 205, contactSite},
    {"LAST MENU", 210, 245, internetBackToTop},
};

// The panel comes first because it would cover rows already drawn. A row with buttonY 50 gets its
// button at y 50 and its label at y 60.
void drawListPage(platform::Window window, int width, int height, std::span<const MenuRow> rows) {
    beginListPage(window, width, height);
    for (const MenuRow& row : rows) {
        drawItemButton(rowButtonX, row.buttonY);
        drawMenuText(rowLabelX, row.buttonY + rowLabelDrop, labelColour, row.label);
    }
}

bool isQuitKey(platform::WParam key) { return key == platform::VkEscape || key == platform::VkF12; }

// The highlight and the pressed button are drawn before the handler runs, because the handler may
// change the page or leave the menu. Nothing here undoes them; the next paint of the page does.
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
    // Acting on the release means that button-down and move messages return false here, and
    // menuWindowProc then stores their position in menu.subPointerX and menu.subPointerY.
    if (message != platform::WmLButtonUp) return false;
    menu.pointerX = platform::pointParamX(lParam);
    menu.pointerY = platform::pointParamY(lParam);
    if (const MenuRow* row = rowAt(rows, menu.pointerY)) chooseRow(window, *row);
    return true;
}

}  // namespace

// Drawing and input both take their rows from these functions, so what is shown and what can be
// clicked stay in step. The spans view static tables and remain valid while the program runs.
std::span<const MenuRow> topPageRows() { return topRows; }
std::span<const MenuRow> gamesPageRows() { return gamesRows; }
std::span<const MenuRow> standardPageRows() { return standardRows; }
std::span<const MenuRow> internetPageRows() { return internetRows; }

const MenuRow* rowAt(std::span<const MenuRow> rows, int y) {
    // With both comparisons strict, y 209 on the top page gives HELP, 211 gives QUIT, and 210, the
    // end of one band and the start of the next, gives null.
    for (const MenuRow& row : rows)
        if (y > row.buttonY && y < row.bandBottom) return &row;
    return nullptr;
}

void beginListPage(platform::Window window, int width, int height) {
    // The window takes its new size before the panel is drawn, as drawing outside the old client
    // area would be clipped.
    platform::moveWindow(window, menu.windowX, menu.windowY, width, height, true);
    drawMenuPanel(width, height);
}

void placeMenuByBall() {
    const int halfWidth = screen.workRight / 2, halfHeight = screen.workBottom / 2;
    const int bx = ball.windowX, by = ball.windowY;
    // With a work area of 1920 by 1040 the halves are 960 and 520. A ball at (300, 200) puts the
    // menu at (300, 200); one at (1500, 800) puts it at (1340, 500), a page width left and a page
    // height up.
    if (bx != halfWidth && by != halfHeight) {
        menu.windowX = bx < halfWidth ? bx : bx - topWidth;
        menu.windowY = by < halfHeight ? by : by - topHeight;
    }
    // The limits below apply even when the ball is on a centre line and the old place was kept.
    if (menu.windowY < lowestMenuTop) menu.windowY = lowestMenuTop;
    // The limit uses the widest page, not the top page's 160, because later pages open at the same
    // x. With workRight 1920, a ball at x 1800 gives 1640, which is pulled back to 1610 so that
    // the 310 wide INTERNET page fits.
    if (menu.windowX > screen.workRight - widestListPage) menu.windowX = screen.workRight - widestListPage;
}

void drawTopPage(platform::Window window) {
    // Must come before drawListPage, which moves the window to the place computed here. It runs at
    // every paint of this page.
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

bool topPageInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    if (message == platform::WmSetCursor) {
        platform::setCursor(platform::loadArrowCursor());
        return true;
    }
    // Returns false even when the key has ended the menu, so the key counts as untaken;
    // menuWindowProc offers it a second time only if menu.pending was set to PassOn.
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
