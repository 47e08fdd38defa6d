// The rows of the four list pages: label, button, hit band and what choosing the row does.
#include "menus/page_rows.h"

#include <string>

#include "core/state.h"
#include "menus/site.h"
#include "platform/clock.h"
#include "play/return_to_play.h"
#include "records/transfer.h"

namespace {

// Each menu row ties a label and a vertical band to the function that runs when it is chosen. A
// move between pages clears one flag in menu, sets another and posts a paint, so the flags decide
// what is drawn next. The page accessors lend the tables out as spans, and rowAt turns a click's y
// into a row, whose function the caller then runs with the window.
constexpr std::uint32_t nextPageMs = 100;
constexpr std::uint32_t introPageMs = 200;
constexpr std::uint32_t customizePageMs = 300;
constexpr std::uint32_t resumeMs = 50;

// The posted repaint draws the new page after this message; the wait lets it come up before anything else.
void showNextPage(platform::Window window, std::uint32_t waitMs) {
    platform::postMessage(window, platform::WmPaint, 0, 0);
    platform::sleepMs(waitMs);
}

// page is the menu flag of the page to open, passed by reference so that one function serves five
// rows of the top page. Both flags change before the paint is posted.
void leaveTopPageFor(platform::Window window, int& page) {
    menu.topPage = 0;
    page = 1;
    showNextPage(window, nextPageMs);
}

void openGames(platform::Window window) { leaveTopPageFor(window, menu.gamesPage); }
void openOptions(platform::Window window) { leaveTopPageFor(window, menu.optionsPage); }
void openInternet(platform::Window window) { leaveTopPageFor(window, menu.internetPage); }
void openHelp(platform::Window window) { leaveTopPageFor(window, menu.helpPage); }

void openHighScores(platform::Window window) {
    // Set before the page comes up, so that its first paint already finds category 1.
    menu.highScoreCategory = 1;
    leaveTopPageFor(window, menu.highScorePage);
}

void quit(platform::Window window) {
    modes.menu = 0;
    platform::postMessage(window, platform::WmClose, 0, 0);
}

// No page flag changes here; after the short wait returnToPlay takes over.
void resume(platform::Window) {
    platform::sleepMs(resumeMs);
    returnToPlay();
}

void openStandard(platform::Window window) {
    menu.gamesPage = 0;
    menu.standardPage = 1;
    showNextPage(window, nextPageMs);
    game.currentPlayer = 1;
}

void openTwoPlayer(platform::Window window) {
    // The paint is only queued here and is handled after this function returns, when the score
    // limit flag is already set.
    platform::postMessage(window, platform::WmPaint, 0, 0);
    menu.gamesPage = 0;
    menu.scoreLimitPage = 1;
    game.type = int(GameType::TwoPlayer);
}

void openCustomize(platform::Window window) {
    menu.gamesPage = 0;
    menu.customizePage = 1;
    showNextPage(window, customizePageMs);
    menu.ballSizeChanged = 0;
    menu.skipFirstDrag = 1;
}

void gamesBackToTop(platform::Window window) {
    menu.gamesPage = 0;
    menu.topPage = 1;
    showNextPage(window, nextPageMs);
}

// With PROMPT FOR NAME on the player confirms the name first; the introduction needs longer to come up.
void startStandardRow(platform::Window window, GameType type) {
    menu.standardPage = 0;
    const bool askName = options.askName != 0;
    if (askName) menu.playerNamePage = 1;
    else menu.gameIntro = 1;
    // CONSECUTIVE SHOTS waits 200 ms either way; the other two wait 100 ms when the name page
    // comes first and 200 ms when the introduction does.
    const bool longWait = !askName || type == GameType::ConsecutiveShots;
    showNextPage(window, longWait ? introPageMs : nextPageMs);
    game.type = int(type);
}

// A row's function receives only the window, so each of these three supplies the game type for its
// row.
void chooseTwoMinClock(platform::Window window) { startStandardRow(window, GameType::TwoMinClock); }
void chooseConsecutiveShots(platform::Window window) { startStandardRow(window, GameType::ConsecutiveShots); }
void chooseGameTo21(platform::Window window) { startStandardRow(window, GameType::GameTo21); }

void standardBackToGames(platform::Window window) {
    menu.standardPage = 0;
    menu.gamesPage = 1;
    showNextPage(window, nextPageMs);
}

// The INTERNET page stays up while the browser opens the link.
void openWorldHighScores(platform::Window window) {
    showNextPage(window, nextPageMs);
    openSitePage("HighScor.htm");
}

void visitSite(platform::Window window) {
    showNextPage(window, nextPageMs);
    openSiteHome();
}

void transferToSite(platform::Window window) {
    showNextPage(window, nextPageMs);
    transferScores();
    openSitePage("Transfer.htm");
}

void contactSite(platform::Window window) {
    showNextPage(window, nextPageMs);
    openSitePage("FeedTop.htm");
}

void internetBackToTop(platform::Window window) {
    menu.internetPage = 0;
    menu.topPage = 1;
    showNextPage(window, nextPageMs);
}

const char* visitLabel() {
    // The row goes on using the text after this returns, so the string is static: built on the
    // first call and kept until the program ends. A plain local would leave the pointer dangling.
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

}  // namespace

// The spans refer to the tables themselves, which last as long as the program, so a row pointer
// taken from them stays valid.
std::span<const MenuRow> topPageRows() { return topRows; }
std::span<const MenuRow> gamesPageRows() { return gamesRows; }
std::span<const MenuRow> standardPageRows() { return standardRows; }
std::span<const MenuRow> internetPageRows() { return internetRows; }

// Both ends of a band are excluded and x is not looked at: on the top page 11 to 44 choose GAMES,
// while 45 to 50 fall between two rows and give null.
const MenuRow* rowAt(std::span<const MenuRow> rows, int y) {
    for (const MenuRow& row : rows)
        if (y > row.buttonY && y < row.bandBottom) return &row;
    return nullptr;
}
