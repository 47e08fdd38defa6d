// The HELP MENU and its seven topics: one page of text each, their links, the OK button and the link cursor.
#include "screens/help.h"

#include <span>
#include <string>

#include "files/number_fields.h"
#include "files/options_file.h"
#include "platform/clock.h"
#include "screens/list_pages.h"
#include "state/menu_state.h"

namespace {

constexpr int pageWidth = 305, pageHeight = 300;
constexpr int lineX = 7;
constexpr int lineHeight = 17, lineWeight = 500;
constexpr platform::Colour lineColour = platform::rgb(84, 84, 190);
constexpr int topicX = 10;
// Rows below a topic's y that react to the pointer. Topics stand at least 25 apart, so 15 keeps
// their bands from overlapping, and the last one (225 to 240) ends above the OK button at 260.
constexpr int topicBandHeight = 15;
constexpr int topicHeight = 17, topicWeight = 500;
constexpr platform::Colour topicColour = platform::rgb(84, 84, 190);
constexpr platform::Colour helpTitleColour = platform::rgb(38, 117, 52);
// With helpOkButton.y at 260 this makes rows 261 to 294 the OK band, inside the 300-high page.
constexpr int okBandBottom = 295;
constexpr std::uint32_t topicOpenMs = 50;
constexpr std::uint32_t pressedOkMs = 200;

// One line of page text. Nothing here wraps text, so each break is made by hand, with y as the
// line's row in the window.
struct HelpLine {
    int y;
    const char* text;
};

// Lines step by 14 from 5, so the eighteenth stands at 243, and 243 plus the line height of 17
// just reaches the OK button at 260. Another line at this step would run into the button.
constexpr HelpLine howToPlayLines[] = {
    {5, "Swishbox is a Basketball shooting"},   {19, "game designed around a real life"},
    {33, "physics model incorporating wind,"},  {47, "gravity and accurate collision"},
    {61, "detection. The object of Swishbox"},  {75, "is to make baskets. You start by"},
    {89, "left clicking on the basketball."},   {103, "Drag the ball into the SHOT ZONE"},
    {117, "and aim the ball toward the hoop."}, {131, "You must release the ball before"},
    {145, "leaving the shot zone. If you "},    {159, "make a basket, your score increases."},
    {173, "You need to accomplish the goals"},  {187, "provided by the type of GAME you"},
    {201, "select. At any time you can transfer"}, {215, "your high scores to our web site,"},
    {229, "which keeps a top world wide"},      {243, "list. GOOD LUCK!"},
};

// Lines of one numbered item are 14 apart and a new item starts 18 below the last line, as from 65
// to 83.
constexpr HelpLine improveShotLines[] = {
    {5, "There are several things you can"},      {19, "do to improve your shot:"},
    {37, "1. Clean your mouse: remove the"},      {51, "   ball underneath the mouse and"},
    {65, "   clean the rollers of debree."},      {83, "2. Enter the OPTIONS menu and"},
    {97, "   experiment with the mouse slider"},  {111, "   Change the mouse sensitivity to"},
    {125, "   one that suits YOU."},              {143, "3. Clean your mouse pad (this can"},
    {157, "   make a big difference)."},          {175, "4. Minimize large programs, they"},
    {189, "   tend to do things while you play"}, {203, "   altering your 'shooting rythm'."},
    {221, "5. Practice, practice practice!"},
};

constexpr HelpLine internetLines[] = {
    {5, "If one of your high scores in any "}, {19, "of the 3 games is better than the "},
    {33, "lowest score on our internet "},      {47, "World Wide High Score list you "},
    {61, "can transfer your high scores to "},  {75, "our web site by clicking on "},
    {89, "'TRANSFER YOUR HIGH SCORES' from"},   {103, "the INTERNET menu. "},
};

constexpr HelpLine optionsLines[] = {
    {5, "The OPTIONS menu choice allows"},      {19, "you to configure sound, whether"},
    {33, "you want to be prompted for your"},   {47, "name and what key to press to hide"},
    {61, "or make Swishbox invisible. The"},    {75, "GAMES -> CUSTOMIZE menu allows"},
    {89, "you to customize: gravity, wind"},    {103, "the size of the ball, the height"},
    {117, "of the net, the shot zone and the"}, {131, "speed of the ball. Moving the"},
    {145, "slider to the right increases"},     {159, "the value and left decreases it."},
    {173, "In the case of wind, the slider"},   {187, "direction reflects the wind"},
    {201, "direction."},
};

// The step of 28 from 117 to 145 leaves one line empty between the two subjects.
constexpr HelpLine desktopVideoLines[] = {
    {5, "Swishbox supports any setting of"},      {19, "over 256 colors and 800x600. To"},
    {33, "change your settings, right click"},    {47, "on the desktop and press the display"},
    {61, "tab. If your resolution is less than"}, {75, "800x600 you won't be able to make"},
    {89, "the 3 point shots. If the colors"},     {103, "are set at 256 or less the ball"},
    {117, "will look washed out."},               {145, "To make a Desktop Icon, right click"},
    {159, "on your Desktop. Select NEW "},        {173, "followed by SHORTCUT. Select"},
    {187, "BROWSE and find the directory you "},  {201, "stored Swishbox then press NEXT"},
    {215, "and finally press FINISH. Your icon"}, {229, "will appear where you right clicked."},
};

constexpr HelpLine shotZoneLines[] = {
    {5, "You can find the shot zones by "},      {19, "dragging the ball around the outer"},
    {33, "perimeter of the screen. When a red"}, {47, "line appears over the ball, this"},
    {61, "indicates the 2 point zone. When"},    {75, "a blue line appears this shows the"},
    {89, "3 point line. If you make a shot "},   {103, "when RELEASING the ball behind"},
    {117, "one of the lines you score the"},     {131, "points equal to the line you"},
    {145, "were behind."},
};

void drawHelpOkButton() { drawPushButton(helpOkButton, ButtonLook::Resting); }

// The page is being painted already, so the move asks for no repaint.
void beginPage(platform::Window window) {
    platform::moveWindow(window, menu.windowX, menu.windowY, pageWidth, pageHeight, false);
    drawMenuPanel(pageWidth, pageHeight);
}

// The panel goes first because text and button are drawn on top of it. The span carries the
// table's length, so tables of different sizes share this path.
void drawTextPage(platform::Window window, std::span<const HelpLine> lines) {
    beginPage(window);
    for (const HelpLine& line : lines) drawCourierText(lineX, line.y, lineColour, line.text, lineHeight, lineWeight, false);
    drawHelpOkButton();
}

void drawAboutLines() {
    constexpr platform::Colour versionColour = platform::rgb(200, 0, 0);
    drawCourierText(10, 10, platform::rgb(0, 0, 0), "Swishbox", 35, 900, false);
    drawCourierText(176, 20, versionColour, "v", lineHeight, lineWeight, false);
    // The number shown is the options file's version constant, so changing that constant changes
    // this page too. The string is kept in a variable because the next line uses its c_str().
    const std::string version = fieldString(formatHundredths(optionsFileVersion));
    drawCourierText(179, 20, versionColour, version.c_str(), lineHeight, lineWeight, false);
}

void setArrowCursor() { platform::setCursor(platform::loadArrowCursor()); }

// Gives the index into helpTopics for a window row, or -1. Both bounds are exclusive: y 126 to 139
// gives 2, while 125 and 140 give -1. The column isn't looked at, so a link reacts across the full
// page width.
int topicAt(int y) {
    for (int i = 0; i < helpTopicCount; ++i)
        if (y > helpTopics[i].y && y < helpTopics[i].y + topicBandHeight) return i;
    return -1;
}

bool onOkButton(int y) { return y > helpOkButton.y && y < okBandBottom; }

// The hand is shown once per hover: the next cursor request outside a link gets the arrow again.
void setLinkCursor() {
    // The flag comes from helpPageHover, which also posts the cursor message that leads here.
    if (menu.linkHover) {
        platform::setCursor(platform::loadCursor(windows.instance, "HARROW"));
        menu.linkHover = 0;
    } else {
        setArrowCursor();
    }
}

// Blocks for 200 ms with the button pressed. The callers have already switched the menu page and
// posted the paint, but that message waits until the handler returns, so the old page stays
// visible with its pressed button.
void pressOkAndWait() {
    drawPushButton(helpOkButton, ButtonLook::Pressed);
    setArrowCursor();
    platform::sleepMs(pressedOkMs);
}

// Draws nothing itself: the menu state is switched first, so that the posted paint, handled after
// the short sleep, finds the new topic in place.
void openTopic(platform::Window window, int topic) {
    showHelpTopic(topic);
    platform::postMessage(window, platform::WmPaint, 0, 0);
    setArrowCursor();
    platform::sleepMs(topicOpenMs);
}

void helpBackToTop(platform::Window window) {
    showMenuPage(MenuPage::Top);
    platform::postMessage(window, platform::WmPaint, 0, 0);
    pressOkAndWait();
}

// Closing goes back one level at a time: a topic returns to the HELP MENU, and only helpBackToTop
// leaves help.
void topicBackToHelp(platform::Window window) {
    showMenuPage(MenuPage::Help);
    platform::postMessage(window, platform::WmPaint, 0, 0);
    pressOkAndWait();
}

// Works on rows alone. The topic bands and the OK band don't overlap, so the order of the two
// tests doesn't change the result; a click in neither only records the pointer.
void helpPageClick(platform::Window window, platform::LParam lParam) {
    menu.pointerX = platform::pointParamX(lParam);
    menu.pointerY = platform::pointParamY(lParam);
    if (int topic = topicAt(menu.pointerY); topic >= 0) openTopic(window, topic);
    else if (onOkButton(menu.pointerY)) helpBackToTop(window);
}

void helpPageHover(platform::Window window, platform::LParam lParam) {
    menu.pointerX = platform::pointParamX(lParam);
    menu.pointerY = platform::pointParamY(lParam);
    // Cleared on each move, so leaving a link drops a hover that no cursor request has used up
    // yet.
    menu.linkHover = 0;
    if (topicAt(menu.pointerY) >= 0) {
        menu.linkHover = 1;
        // Posted by hand because Windows sends its own cursor request before the mouse move, when
        // the flag for this position isn't set yet.
        platform::postMessage(window, platform::WmSetCursor, 0, 0);
    }
}

// Gives paintPage a plain function to call. activeHelpTopic() is -1 away from a topic page, which
// is no valid index, so this may run only while menu.page is MenuPage::HelpTopic.
void drawActiveTopic(platform::Window window) { helpTopics[activeHelpTopic()].draw(window); }

}  // namespace

void drawHelpPage(platform::Window window) {
    beginListPage(window, pageWidth, pageHeight);
    drawCourierText(20, 10, helpTitleColour, "HELP MENU", 35, 900, false);
    // Labels are drawn at the same y that topicAt tests, so moving a topic in the table moves its
    // link and its click band together.
    for (const HelpTopic& topic : helpTopics)
        drawCourierText(topicX, topic.y, topicColour, topic.label, topicHeight, topicWeight, true);
    drawHelpOkButton();
}

// HelpTopic::draw takes only the window, so each text page needs a function of its own to bind its
// table.
void drawHelpHowToPlay(platform::Window window) { drawTextPage(window, howToPlayLines); }
void drawHelpImproveShot(platform::Window window) { drawTextPage(window, improveShotLines); }
void drawHelpInternet(platform::Window window) { drawTextPage(window, internetLines); }
void drawHelpOptions(platform::Window window) { drawTextPage(window, optionsLines); }
void drawHelpDesktopVideo(platform::Window window) { drawTextPage(window, desktopVideoLines); }
void drawHelpShotZone(platform::Window window) { drawTextPage(window, shotZoneLines); }

// Not a text table like the other topics, since its lines differ in size and colour and one is
// formatted at run time.
void drawHelpAbout(platform::Window window) {
    beginPage(window);
    drawAboutLines();
    drawHelpOkButton();
}

// The position in this table is the topic number kept in menu.helpTopic, so reordering the rows
// renumbers the topics. A row left out would leave a null draw pointer at the end.
const HelpTopic helpTopics[helpTopicCount] = {
    {50, "How do I play Swishbox?", drawHelpHowToPlay},
    {100, "How Can I improve my Shot?", drawHelpImproveShot},
    {125, "Explain the INTERNET menus?", drawHelpInternet},
    {150, "Explain the OPTIONS/CUSTOMIZE menus?", drawHelpOptions},
    {175, "DESKTOP Icon & VIDEO settings", drawHelpDesktopVideo},
    {200, "Explain the SHOT ZONE", drawHelpShotZone},
    {225, "ABOUT SWISHBOX", drawHelpAbout},
};

// The page is tested first, so a number left in menu.helpTopic doesn't count while another page is
// up.
int activeHelpTopic() { return menu.page == MenuPage::HelpTopic ? menu.helpTopic : -1; }

bool helpPageInput(platform::Window window, std::uint32_t message, platform::WParam, platform::LParam lParam) {
    switch (message) {
    case platform::WmLButtonUp: helpPageClick(window, lParam); return true;
    case platform::WmMouseMove: helpPageHover(window, lParam); return true;
    case platform::WmSetCursor: setLinkCursor(); return true;
    case platform::WmPaint: paintPage(window, drawHelpPage); return true;
    // Reported as handled without drawing, so the system doesn't wipe the background before the
    // page paints its own panel.
    case platform::WmEraseBkgnd: return true;
    default: return false;
    }
}

bool helpTopicInput(platform::Window window, std::uint32_t message, platform::WParam, platform::LParam lParam) {
    switch (message) {
    case platform::WmPaint: paintPage(window, drawActiveTopic); return true;
    // Clicks outside the OK band are swallowed too: the result is true whether or not the page
    // closes.
    case platform::WmLButtonUp:
        if (onOkButton(platform::pointParamY(lParam))) topicBackToHelp(window);
        return true;
    case platform::WmSetCursor: setLinkCursor(); return true;
    case platform::WmEraseBkgnd: return true;
    default: return false;
    }
}
