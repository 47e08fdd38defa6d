// The list pages and help pages as drawn, the rows' hit bands, and where the menu opens beside the ball.
#include <cctype>
#include <string>
#include <vector>

#include "files/site.h"
#include "screens/help.h"
#include "screens/list_pages.h"
#include "tests/screens/menu_fixture.h"
#include "ui/primitives.h"

namespace {

// Calls the page drawing functions, row lookup, address building and menu placing directly,
// without the menu procedure. The set-up stores a menu place of (200, 120), which the list and
// help pages take as their corner, while the top page works out its place from the ball first.
// Each drawing is checked by the window's rectangle, the recorded texts and a few pixels. The row
// tables serve both drawing and hit testing, so the tests compare what is drawn with the same
// tables.
class PagesTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        menu.windowX = 200;
        menu.windowY = 120;
    }
    static void expectWindow(int x, int y, int width, int height) {
        const platform::Rect rect = ballRect();
        EXPECT_EQ(rect.left, x);
        EXPECT_EQ(rect.top, y);
        EXPECT_EQ(rect.right - rect.left, width);
        EXPECT_EQ(rect.bottom - rect.top, height);
    }
};

const char* labelAt(std::span<const MenuRow> rows, int y) {
    // In a gap there is no row, and the empty label lets the cases compare text without testing
    // for null.
    const MenuRow* row = rowAt(rows, y);
    return row ? row->label : "";
}

TEST(MenuRowsTest, BandsAreOpenAndTheirGapsSelectNothing) {
    struct Case { int y; const char* label; };
    // Both ends of a band are left out: GAMES has its button at 10 and takes 11 to 44. Bands
    // differ in height, as HIGH SCORES takes 131 to 169 and leaves only 170 free before HELP.
    // 65535 is the largest y a message can carry.
    const Case topCases[] = {
        {10, ""}, {11, "GAMES"}, {44, "GAMES"}, {45, ""}, {47, ""}, {50, ""}, {51, "OPTIONS"},
        {131, "HIGH SCORES"}, {169, "HIGH SCORES"}, {170, ""}, {171, "HELP"}, {209, "HELP"},
        {246, ""}, {284, "RESUME"}, {285, ""}, {0, ""}, {65535, ""},
    };
    for (const Case& c : topCases) EXPECT_STREQ(labelAt(topPageRows(), c.y), c.label) << "y " << c.y;
    // The INTERNET page has no row in the place around y 50, so the second entry of its table
    // starts only at 91.
    for (int y : {46, 49, 60, 85}) EXPECT_STREQ(labelAt(internetPageRows(), y), "") << "y " << y;
    EXPECT_STREQ(labelAt(internetPageRows(), 91), internetPageRows()[1].label);
    EXPECT_STREQ(labelAt(gamesPageRows(), 164), "LAST MENU");
    EXPECT_STREQ(labelAt(gamesPageRows(), 165), "");
    EXPECT_STREQ(labelAt(standardPageRows(), 60), "CONSECUTIVE SHOTS");
}

TEST(SiteTest, VisitRowNamesTheConfiguredHostInCapitalsOrTheInstalledPages) {
    const std::string label = internetPageRows()[1].label;
    if (!*configuredSiteUrl) {
        EXPECT_EQ(label, "VISIT SWISHBOX HOME");
        return;
    }
    ASSERT_EQ(label.rfind("VISIT ", 0), 0u);
    // Cuts off the 6 characters of the leading word and its blank.
    std::string host = label.substr(6);
    ASSERT_FALSE(host.empty());
    EXPECT_EQ(host.find('/'), std::string::npos);
    for (char& c : host) {
        // The character functions need a value in the unsigned char range; a negative char would
        // be undefined.
        EXPECT_FALSE(std::islower(static_cast<unsigned char>(c)));
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    // The search starts at the scheme's slashes, so the label must begin with the host itself and
    // not with a later part of the address.
    EXPECT_NE(std::string(configuredSiteUrl).find("://" + host), std::string::npos);
}

TEST(SiteTest, FoldersBecomeFileAddressesWithTheirOtherCharactersEscaped) {
    struct Case { const char* folder; const char* address; };
    // Blank, #, ? and % become %20, %23, %3F and %25, and each byte of a UTF-8 letter is escaped
    // by itself. A closing slash is dropped. With a drive letter the backslashes turn into
    // slashes, the colon stays and a third slash goes in front.
    const Case cases[] = {
        {"/usr/share/swishbox/site", "file:///usr/share/swishbox/site"},
        {"/home/ann/my games/box#2?/site/", "file:///home/ann/my%20games/box%232%3F/site"},
        {"/opt/zo\xc3\xab/100%/site", "file:///opt/zo%C3%AB/100%25/site"},
        {"C:\\Program Files\\Swishbox\\site", "file:///C:/Program%20Files/Swishbox/site"},
    };
    for (const Case& c : cases) EXPECT_EQ(fileAddress(c.folder), c.address) << c.folder;
}

TEST_F(PagesTest, MenuOpensBesideTheBallInEachQuarterWithinItsTwoLimits) {
    struct Case { int bx, by; int x, y; };
    // Past the centre the page's size is taken off the ball's place: 700 - 160 = 540 and 500 - 300
    // = 200. From 1000 that gives 840, which is cut to 714, so that a page 310 wide still ends at
    // 1024.
    const Case cases[] = {
        {100, 100, 100, 100},   // up left: down and to the right of the ball
        {700, 500, 540, 200},   // down right
        {100, 500, 100, 200},   // down left
        {700, 100, 540, 100},   // up right
        {100, 3, 100, 10},      // never above y 10
        {1000, 100, 714, 100},  // never right of the widest page
        {900, 600, 714, 300},
        {512, 100, 33, 44},     // on a centre line: where it stood the last time
        {100, 369, 33, 44},
        {512, 369, 33, 44},
    };
    for (const Case& c : cases) {
        // A place that none of the computed cases gives, so a kept place can be told from a new
        // one.
        menu.windowX = 33;
        menu.windowY = 44;
        ball.windowX = c.bx;
        ball.windowY = c.by;
        placeMenuByBall();
        EXPECT_EQ(menu.windowX, c.x) << c.bx << "," << c.by;
        EXPECT_EQ(menu.windowY, c.y) << c.bx << "," << c.by;
    }
    // The ball is on the centre line, so the old place is kept, yet both limits still apply to it:
    // 900 becomes 714 and 2 becomes 10.
    menu.windowX = 900;
    menu.windowY = 2;
    ball.windowX = 512;
    placeMenuByBall();
    EXPECT_EQ(menu.windowX, 714);
    EXPECT_EQ(menu.windowY, 10);
}

TEST_F(PagesTest, ListPagesTakeTheirSizeAtTheMenuPlaceWithButtonsAndLabels) {
    struct Page {
        void (*draw)(platform::Window);
        int width, height;
        std::span<const MenuRow> rows;
    };
    const Page pages[] = {
        {drawGamesPage, 175, 175, gamesPageRows()},
        {drawStandardPage, 220, 175, standardPageRows()},
        {drawInternetPage, 310, 255, internetPageRows()},
    };
    for (const Page& page : pages) {
        mark();
        page.draw(windows.ball);
        expectWindow(200, 120, page.width, page.height);
        const std::vector<sim::TextEvent> texts = textEventsSinceMark();
        // Has to stop the test on a mismatch, because the loop indexes both lists with the same
        // number.
        ASSERT_EQ(texts.size(), page.rows.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, page.rows[i].label);
            EXPECT_EQ(texts[i].x, 50);
            // A label is drawn 10 below the top of its button, so the row at 10 has its text at
            // 20.
            EXPECT_EQ(texts[i].y, page.rows[i].buttonY + 10);
            EXPECT_EQ(texts[i].colour, labelColour);
            EXPECT_EQ(pixel(10, page.rows[i].buttonY), restingItemColour);
        }
        EXPECT_EQ(pixel(page.width - 1, page.height - 1), platform::rgb(120, 24, 24));
    }
    // Relies on the INTERNET page being last in the table, so that it is still on the window here.
    EXPECT_EQ(pixel(10, 50), panelColour) << "the INTERNET page's empty row";
}

TEST_F(PagesTest, TopPagePlacesItselfFirst) {
    // Down and right of the centre, so the page must move to (540, 200) and not use the stored
    // (200, 120).
    ball.windowX = 700;
    ball.windowY = 500;
    mark();
    drawTopPage(windows.ball);
    expectWindow(540, 200, 160, 300);
    EXPECT_EQ(textsSinceMark(),
              (std::vector<std::string>{"GAMES", "OPTIONS", "INTERNET", "HIGH SCORES", "HELP", "QUIT", "RESUME"}));
    EXPECT_EQ(pixel(10, 250), restingItemColour);
}

TEST_F(PagesTest, HelpMenuListsTheTopicsAsUnderlinedLinksAboveItsOk) {
    mark();
    drawHelpPage(windows.ball);
    expectWindow(200, 120, 305, 300);
    const std::vector<sim::TextEvent> texts = textEventsSinceMark();
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts[0].text, "HELP MENU");
    EXPECT_EQ(texts[0].height, 35);
    EXPECT_EQ(texts[0].colour, platform::rgb(38, 117, 52));
    // The first topic stands 50 above the second and the others follow in steps of 25.
    const int topicYs[] = {50, 100, 125, 150, 175, 200, 225};
    for (int i = 0; i < helpTopicCount; ++i) {
        // The title is text 0, so topic i is text i + 1 and OK comes last.
        EXPECT_EQ(texts[i + 1].text, helpTopics[i].label);
        EXPECT_EQ(texts[i + 1].y, topicYs[i]);
        EXPECT_EQ(texts[i + 1].x, 10);
        EXPECT_EQ(texts[i + 1].colour, platform::rgb(84, 84, 190));
    }
    EXPECT_EQ(texts[1].text, "How do I play Swishbox?");
    EXPECT_EQ(texts[7].text, "ABOUT SWISHBOX");
    EXPECT_EQ(texts[8].text, "OK");
    EXPECT_EQ(pixel(110, 260), restingFaceColour);
}

TEST_F(PagesTest, HelpTopicPagesFollowTheMenuPlaceWithoutAskingForRepaint) {
    struct Topic { int lines; const char* first; const char* last; int lastY; };
    // The lines start at y 5 and mostly step by 14, so the 18 lines of the first topic end at 5 +
    // 17 * 14 = 243.
    const Topic topics[helpTopicCount] = {
        {18, "Swishbox is a Basketball shooting", "list. GOOD LUCK!", 243},
        {15, "There are several things you can", "5. Practice, practice practice!", 221},
        {8, "If one of your high scores in any ", "the INTERNET menu. ", 103},
        {15, "The OPTIONS menu choice allows", "direction.", 201},
        {16, "Swishbox supports any setting of", "will appear where you right clicked.", 229},
        {11, "You can find the shot zones by ", "were behind.", 145},
        {3, "Swishbox", " 3.07", 20},
    };
    for (int i = 0; i < helpTopicCount; ++i) {
        platform::moveWindow(windows.ball, 0, 0, 10, 10, false);
        // Clears what the move left to repaint, so any update area found later was asked for by
        // the drawing itself. A paint that asks for another paint would never come to rest.
        platform::validateRect(windows.ball, nullptr);
        mark();
        helpTopics[i].draw(windows.ball);
        expectWindow(200, 120, 305, 300);
        EXPECT_FALSE(platform::getUpdateRect(windows.ball, nullptr)) << "topic " << i;
        const std::vector<sim::TextEvent> texts = textEventsSinceMark();
        ASSERT_EQ(int(texts.size()), topics[i].lines + 1) << "topic " << i;
        EXPECT_EQ(texts.front().text, topics[i].first);
        // OK is the last text, so the topic's final line is the one before it.
        EXPECT_EQ(texts[texts.size() - 2].text, topics[i].last);
        EXPECT_EQ(texts[texts.size() - 2].y, topics[i].lastY);
        EXPECT_EQ(texts.back().text, "OK");
        EXPECT_EQ(pixel(110, 260), restingFaceColour);
    }
}

TEST_F(PagesTest, ShotTipsStepFurtherBeforeEachNumberedTip) {
    drawHelpImproveShot(windows.ball);
    std::vector<int> ys;
    for (const sim::TextEvent& text : textEventsSinceMark())
        if (text.text != "OK") ys.push_back(text.y);
    // A line steps by 14, but by 18 before each of the five tips: 19 to 37, 65 to 83, 125 to 143,
    // 157 to 175 and 203 to 221.
    EXPECT_EQ(ys, (std::vector<int>{5, 19, 37, 51, 65, 83, 97, 111, 125, 143, 157, 175, 189, 203, 221}));
    for (const sim::TextEvent& text : textEventsSinceMark()) {
        if (text.text == "OK") continue;
        EXPECT_EQ(text.x, 7);
        EXPECT_EQ(text.height, 17);
        EXPECT_EQ(text.colour, platform::rgb(84, 84, 190));
    }
}

}  // namespace
