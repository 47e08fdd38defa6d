// The menu procedure: the saved ball picture, the page graph walked click by click, the exits and the cursors.
#include <string>
#include <vector>

#include "files/site.h"
#include "files/transfer.h"
#include "platform/common/point_param.h"
#include "screens/help.h"
#include "screens/menu_window.h"
#include "tests/screens/menu_fixture.h"
#include "ui/primitives.h"

namespace {

// Walks the menu procedure through its pages with clicks, keys and mouse moves on the hand-built
// fixture, and checks page, window size, sounds, texts and waits. SetUp routes messages to
// menuWindowProc and opens the top page at (100, 80). click posts a message and also handles the
// repaint that follows; clickTakes calls the procedure directly, leaves the repaint queued and
// returns the simulated time spent. Several tests set menu.page by hand to start from a given
// page.
class MenuWindowTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Comes after the base SetUp, which clears the route, and before openMenu, whose paint
        // needs it.
        route = menuWindowProc;
        ball.windowX = 100;
        ball.windowY = 80;
        openMenu();
    }
    // As a right click on the ball opens it.
    void openMenu() {
        modes.menu = 1;
        // Unlike openScreen, asks for the ball picture to be taken off, so the paint sent below
        // does that first.
        menu.restoreBallImage = 1;
        menu.page = MenuPage::Top;
        send(platform::WmPaint, 0, 0);
    }
    // The click straight to the procedure, without handling the repaint it asks for.
    static std::uint32_t clickTakes(int x, int y) {
        // The clock moves only in sleeps and waits, so the difference is exactly the time the
        // procedure paused.
        const std::uint32_t start = now();
        menuWindowProc(windows.ball, platform::WmLButtonUp, 0, platform::makePointParam(x, y));
        return now() - start;
    }
    static void expectPage(int width, int height) {
        const platform::Rect rect = ballRect();
        EXPECT_EQ(rect.left, 100);
        EXPECT_EQ(rect.top, 80);
        EXPECT_EQ(rect.right - rect.left, width);
        EXPECT_EQ(rect.bottom - rect.top, height);
    }
};

TEST_F(MenuWindowTest, FirstMessageTakesTheBallPictureOffTheWindow) {
    EXPECT_EQ(menu.restoreBallImage, 0);
    // SetUp's paint has already used up the request, so it is made again, this time with a mouse
    // move as the first message.
    modes.menu = 1;
    menu.restoreBallImage = 1;
    platform::moveWindow(windows.ball, 100, 80, 160, 300, false);
    menuWindowProc(windows.ball, platform::WmMouseMove, 0, 0);
    EXPECT_EQ(pixel(0, 0), underBallColour);
    EXPECT_EQ(pixel(50, 50), underBallColour);
    // The ball window is 51 pixels wide, so columns and rows 0 to 50 are covered and (51, 51) is
    // the first point outside.
    EXPECT_NE(pixel(51, 51), underBallColour);
    EXPECT_EQ(menu.restoreBallImage, 0);
}

TEST_F(MenuWindowTest, ChosenRowIsHighlightedPressedAndLeadsToItsPage) {
    expectPage(160, 300);
    mark();
    click(150, 30);
    const std::vector<sim::TextEvent> texts = textEventsSinceMark();
    ASSERT_FALSE(texts.empty());
    // The first text after the click is the chosen row drawn again in the highlight colour; the
    // new page's captions follow it, which is why the later comparison starts at the second.
    EXPECT_EQ(texts[0].text, "GAMES");
    EXPECT_EQ(texts[0].colour, highlightColour);
    EXPECT_EQ(texts[0].x, 50);
    EXPECT_EQ(texts[0].y, 20);
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"BUTTON"});
    EXPECT_EQ(menu.page, MenuPage::Games);
    expectPage(175, 175);
    const std::vector<std::string> drawn = textsSinceMark();
    EXPECT_EQ(std::vector<std::string>(drawn.begin() + 1, drawn.end()),
              (std::vector<std::string>{"STANDARD", "2 PLAYER", "CUSTOMIZE", "LAST MENU"}));
}

TEST_F(MenuWindowTest, ClickBetweenBandsIsTakenAndDoesNothing) {
    // 45, 47 and 50 lie between the rows clicked elsewhere at 30 and 60, 170 between those at 140
    // and 190, and 10 and 295 beyond the first and last. A wait of 0 shows that no row was
    // pressed.
    for (int y : {45, 47, 50, 170, 10, 295}) {
        mark();
        EXPECT_EQ(clickTakes(80, y), 0u) << "y " << y;
        EXPECT_TRUE(soundsSinceMark().empty());
        EXPECT_TRUE(textsSinceMark().empty());
        EXPECT_EQ(menu.page, MenuPage::Top);
    }
}

TEST_F(MenuWindowTest, AnyXChoosesTheRowOfItsY) {
    // 65000 is far outside the page, which is 160 wide, and reads as -536 when taken as a signed
    // 16-bit number.
    click(65000, 100);
    EXPECT_EQ(menu.page, MenuPage::Internet);
    expectPage(310, 255);
}

// Each arrow of the graph: from the top page through the click rows, with the page that comes up and its size.
TEST_F(MenuWindowTest, PageGraphLeadsThereAndBackAgain) {
    struct Step { int y; MenuPage page; int topic; int width, height; };
    // Each row starts on the page the row before it opened, so the order is part of the test: y 30
    // opens GAMES from the top page, and the same y there opens STANDARD. Topic -1 means that no
    // help topic is up.
    const Step steps[] = {
        {30, MenuPage::Games, -1, 175, 175},     {30, MenuPage::Standard, -1, 220, 175},
        {150, MenuPage::Games, -1, 175, 175},    {150, MenuPage::Top, -1, 160, 300},
        {110, MenuPage::Internet, -1, 310, 255}, {230, MenuPage::Top, -1, 160, 300},
        {190, MenuPage::Help, -1, 305, 300},     {60, MenuPage::HelpTopic, 0, 305, 300},
        {270, MenuPage::Help, -1, 305, 300},     {230, MenuPage::HelpTopic, 6, 305, 300},
        {270, MenuPage::Help, -1, 305, 300},     {275, MenuPage::Top, -1, 160, 300},
    };
    for (const Step& step : steps) {
        click(20, step.y);
        EXPECT_EQ(menu.page, step.page) << "after y " << step.y;
        EXPECT_EQ(activeHelpTopic(), step.topic) << "after y " << step.y;
        expectPage(step.width, step.height);
    }
}

TEST_F(MenuWindowTest, TopRowsOpenTheirScreens) {
    struct Row { int y; MenuPage page; };
    for (const Row& row : {Row{60, MenuPage::Options}, Row{140, MenuPage::HighScores}}) {
        // Starts at 3 so that the 1 read after the loop must come from opening HIGH SCORES, the
        // last row clicked.
        menu.highScoreCategory = 3;
        // A pressed row costs 300 ms, and opening these two screens 100 more.
        EXPECT_EQ(clickTakes(20, row.y), 300u + 100u);
        EXPECT_EQ(menu.page, row.page);
        menu.page = MenuPage::Top;
    }
    EXPECT_EQ(menu.highScoreCategory, 1);
}

TEST_F(MenuWindowTest, GameRowsSetTheTypeAndTheNextScreen) {
    struct Case { int y; int askName; GameType type; MenuPage next; std::uint32_t wait; };
    // With askName on, a game row leads to the name page, otherwise to the intro. The waits add to
    // the row's 300 ms: 400 for the clock game with a name asked, 500 without.
    const Case cases[] = {
        {20, 1, GameType::TwoMinClock, MenuPage::PlayerName, 100},
        {60, 1, GameType::ConsecutiveShots, MenuPage::PlayerName, 200},
        {100, 1, GameType::GameTo21, MenuPage::PlayerName, 100},
        {20, 0, GameType::TwoMinClock, MenuPage::GameIntro, 200},
        {60, 0, GameType::ConsecutiveShots, MenuPage::GameIntro, 200},
        {100, 0, GameType::GameTo21, MenuPage::GameIntro, 200},
    };
    for (const Case& c : cases) {
        menu = {};
        menu.page = MenuPage::Standard;
        options.askName = c.askName;
        // Cleared so that the type left by the case before cannot pass for this one.
        game.type = 0;
        EXPECT_EQ(clickTakes(20, c.y), 300u + c.wait) << "y " << c.y;
        EXPECT_EQ(game.type, int(c.type));
        EXPECT_EQ(menu.page, c.next);
    }
}

// A desktop where no browser starts: each INTERNET row still asks for its page, and a warning says it did not open.
class NoBrowserMenuTest : public MenuWindowTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, which hands desktop to the simulation.
        desktop.browserFails = true;
        MenuWindowTest::SetUp();
    }
};

TEST_F(NoBrowserMenuTest, EachInternetRowWarnsThatItsPageDidNotOpen) {
    click(20, 100);
    ASSERT_EQ(menu.page, MenuPage::Internet);
    for (int y : {20, 100, 140, 180}) {
        mark();
        // The request is recorded even though no browser starts, so a URL and the warning are both
        // expected.
        const std::uint32_t taken = clickTakes(20, y);
        EXPECT_EQ(urlsSinceMark().size(), 1u) << "row at " << y;
        EXPECT_TRUE(drewText("Can't open the Web Page!!")) << "row at " << y;
        EXPECT_TRUE(drewText("Is a Web Browser set up?")) << "row at " << y;
        EXPECT_GE(taken, 3000u) << "the warning stays up as the options screen's do";
        // clickTakes left the repaint queued; handling it here shows that the INTERNET page is
        // still up after the warning.
        pump();
        EXPECT_EQ(menu.page, MenuPage::Internet);
    }
    openScreen(MenuPage::HighScores);
    mark();
    click(395, 375);
    EXPECT_EQ(urlsSinceMark().size(), 1u);
    EXPECT_TRUE(drewText("Can't open the Web Page!!")) << "the high-score screen's Transfer";
}

TEST_F(MenuWindowTest, GamesRowsForTwoPlayersAndCustomize) {
    menu.page = MenuPage::Games;
    // Starts at 2 so that the 1 read at the end must have been written by the rows clicked.
    game.currentPlayer = 2;
    EXPECT_EQ(clickTakes(20, 60), 300u);
    EXPECT_EQ(menu.page, MenuPage::ScoreLimit);
    EXPECT_EQ(game.type, int(GameType::TwoPlayer));
    menu.page = MenuPage::Games;
    // Both flags start at the opposite of what CUSTOMIZE must leave: 0 becomes 1 and 1 becomes 0.
    menu.skipFirstDrag = 0;
    menu.ballSizeChanged = 1;
    EXPECT_EQ(clickTakes(20, 100), 300u + 300u);
    EXPECT_EQ(menu.page, MenuPage::Customize);
    EXPECT_EQ(menu.skipFirstDrag, 1);
    EXPECT_EQ(menu.ballSizeChanged, 0);
    menu.page = MenuPage::Games;
    clickTakes(20, 20);
    EXPECT_EQ(game.currentPlayer, 1);
}

TEST_F(MenuWindowTest, InternetRowsOpenTheSiteAndTransferTheScores) {
    click(20, 100);
    ASSERT_EQ(menu.page, MenuPage::Internet);
    struct Row { int y; std::string url; bool transfers; };
    const Row rows[] = {
        {20, sitePageUrl("HighScor.htm"), false},
        {100, siteHomeUrl(), false},
        {140, sitePageUrl("Transfer.htm"), true},
        {180, sitePageUrl("FeedTop.htm"), false},
    };
    for (const Row& row : rows) {
        mark();
        click(20, row.y);
        // Comparing whole lists also proves that the row opened just one page.
        EXPECT_EQ(urlsSinceMark(), std::vector<std::string>{row.url});
        EXPECT_FALSE(drewText("Can't open the Web Page!!"));
        EXPECT_EQ(clipboardSinceMark().size(), row.transfers ? 1u : 0u);
        EXPECT_EQ(menu.page, MenuPage::Internet);
        expectPage(310, 255);
    }
    // The address depends on whether a site is configured. If so, only the ending and the single
    // slash before the page name are checked; if not, the full file address in the installed
    // folder is.
    if (*configuredSiteUrl) {
        EXPECT_TRUE(rows[2].url.ends_with("/Transfer.htm")) << rows[2].url;
        EXPECT_EQ(rows[2].url.find("//Transfer.htm"), std::string::npos) << rows[2].url;
    } else {
        EXPECT_EQ(rows[2].url, "file://" + std::string(installedPages) + "/Transfer.htm");
        EXPECT_EQ(rows[1].url, "file://" + std::string(installedPages) + "/index.html") << "a folder would show as a listing";
    }
    const std::string sent = sim::records().clipboard.back().text;
    // The text is made anew for the comparison, so characters 7 to 19, which differ from one
    // making to the next, are left out.
    EXPECT_EQ(sent.substr(0, 7), "&KWZ211");
    EXPECT_EQ(sent.substr(20), makeClipboardText().substr(20)) << "all but the random filler";
    mark();
    // y 60 lies between the rows at 20 and 100: no wait, no page.
    EXPECT_EQ(clickTakes(20, 60), 0u);
    EXPECT_TRUE(urlsSinceMark().empty());
}

TEST_F(MenuWindowTest, ResumeAndEscapeReturnToPlayWithTheTopPageLeftOn) {
    // The 0 stands for a click on the RESUME row at y 270; the other two are sent as key presses.
    // The menu is opened again each time because the exit before closed it.
    for (platform::WParam exitKey : {platform::WParam(0), platform::WParam(platform::VkEscape), platform::WParam(platform::VkF12)}) {
        openMenu();
        if (exitKey) key(exitKey);
        else click(20, 270);
        EXPECT_EQ(modes.menu, 0);
        EXPECT_EQ(menu.page, MenuPage::Top);
        EXPECT_TRUE(sim::windowVisible(windows.net));
        // The window is back from the page's width of 160 to the ball's 51.
        EXPECT_EQ(ballRect().right - ballRect().left, 51);
    }
}

TEST_F(MenuWindowTest, OtherKeysLeaveTheMenuUp) {
    key('A');
    EXPECT_EQ(modes.menu, 1);
    EXPECT_EQ(menu.page, MenuPage::Top);
}

TEST_F(MenuWindowTest, QuitSavesTheOptionsAndClosesTheWindow) {
    mark();
    click(20, 230);
    EXPECT_EQ(modes.menu, 0);
    EXPECT_EQ(sim::findWindow("Swishbox"), nullptr);
    bool saved = false;
    // mark() keeps no count for files, so the whole record is searched for a write.
    for (const sim::FileEvent& file : sim::records().files) saved = saved || file.write;
    EXPECT_TRUE(saved);
}

TEST_F(MenuWindowTest, HandShowsOnlyOverHelpTopics) {
    click(20, 190);
    ASSERT_EQ(menu.page, MenuPage::Help);
    // Moving over a topic sets the hand, and WM_SETCURSOR puts the arrow back. The topics here are
    // those near y 55 and y 239; y 80 falls between topics, so the arrow stays.
    send(platform::WmMouseMove, 0, platform::makePointParam(200, 55));
    EXPECT_EQ(sim::cursorName(), "HARROW");
    send(platform::WmSetCursor, 0, 0);
    EXPECT_EQ(sim::cursorName(), "arrow");
    send(platform::WmMouseMove, 0, platform::makePointParam(200, 80));
    send(platform::WmSetCursor, 0, 0);
    EXPECT_EQ(sim::cursorName(), "arrow");
    send(platform::WmMouseMove, 0, platform::makePointParam(10, 239));
    EXPECT_EQ(sim::cursorName(), "HARROW");
}

TEST_F(MenuWindowTest, HelpOkShowsThePressedButton) {
    click(20, 190);
    mark();
    EXPECT_EQ(clickTakes(150, 280), 200u);
    // The page has already changed to Top, but its repaint is still queued, so the window shows
    // the pressed half of the button.
    EXPECT_EQ(pixel(110, 260), pressedFaceColour);
    const std::vector<sim::TextEvent> texts = textEventsSinceMark();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].colour, pressedCaptionColour);
    EXPECT_EQ(menu.page, MenuPage::Top);
    EXPECT_EQ(sim::cursorName(), "arrow");
}

// Only a page that leaves the message and asks for it hands the message on to the page it opened (the title's
// Escape, in the title tests).
TEST_F(MenuWindowTest, AMessageGoesOnToTheOpenedPageOnlyWhenPassedOn) {
    // The point (20, 30) is a row on both pages: had GAMES been given the same click, STANDARD
    // would be up now.
    click(20, 30);
    EXPECT_EQ(menu.page, MenuPage::Games) << "the GAMES page never saw the click that opened it";

    openMenu();
    // Set by hand to ask for the hand-over; the top page takes the click all the same, so GAMES
    // must not see it and the request must be cleared.
    menu.pending = MenuAction::PassOn;
    clickTakes(20, 30);
    EXPECT_EQ(menu.page, MenuPage::Games) << "a taken message goes no further";
    EXPECT_EQ(menu.pending, MenuAction::None) << "the hand-over lasts one message";
}

TEST_F(MenuWindowTest, TopPageShowsTheArrow) {
    // Starts from the hand, so the arrow read afterwards can only come from the message.
    platform::setCursor(platform::loadCursor(windows.instance, "HARROW"));
    send(platform::WmSetCursor, 0, 0);
    EXPECT_EQ(sim::cursorName(), "arrow");
}

}  // namespace
