// The tip ticker: the 50-ms gate, the slide-in and scroll, the opening sequence and the message texts.
#include <algorithm>
#include <string>

#include "files/site.h"
#include "platform/clock.h"
#include "play/display.h"
#include "play/ticker.h"
#include "play_fixture.h"

namespace {

constexpr const char* welcomeLine = "Welcome to Swishbox by Pelkor Inc.";
constexpr const char* openingHint = "To activate the menu, right click on the BALL or NET";
constexpr const char* standardGamesText = "High Scores are recorded for STANDARD games only";
constexpr platform::Colour black = platform::rgb(0, 0, 0);

class TickerTest : public PlayTest {
protected:
    // Each pass moves the clock by exactly the 50 ms of the gate, so no step is dropped and count
    // is the number of pixels that the text advances.
    static void steps(DisplayMode display, int count) {
        setDisplay(display);
        for (int i = 0; i < count; ++i) {
            platform::sleepMs(50);
            tickerStep(0);
        }
    }
    // The box must show strip columns first.. first + 149, right-aligned when fewer show.
    void expectBoxShowsStrip(DisplayMode display, int first, int width) {
        NetPlace place = netPlace(display);
        bool anyText = false;
        for (int column = 0; column < width; ++column) {
            for (int row = 0; row < 14; ++row) {
                std::uint32_t strip = bitmapColour(bitmaps.digits, first + column, 25 + row);
                // The box's last column is place.x + 154, and the text grows leftwards from there:
                // a width of 1 fills just that column, a width of 150 starts at place.x + 5.
                int boxX = place.x + 155 - width + column;
                ASSERT_EQ(windowColour(place.window, boxX, place.y + 55 + row), strip) << column << ", " << row;
                anyText = anyText || strip != black;
            }
        }
        // Two black areas would also match, so a wider slice must contain some lit pixel. A narrow
        // one may lie in the blank edge of the first letter and is let off.
        if (width >= 20) {
            EXPECT_TRUE(anyText);
        }
    }
};

TEST_F(TickerTest, MessageWithin50MsOfTheLastStepIsDropped) {
    tickerStep(0);
    platform::sleepMs(30);
    tickerStep(12);
    // visibleWidth is the width that the next step will draw: the first step drew 1 column and
    // left 2. The call after 30 ms must change neither this nor the text.
    EXPECT_EQ(ticker.visibleWidth, 2);
    EXPECT_TRUE(textsOn("") == std::vector<std::string>{welcomeLine});
    // The dropped call did not restart the gate, so 30 plus 20 ms since the first step is enough.
    platform::sleepMs(20);
    tickerStep(12);
    EXPECT_EQ(textsOn("").back(), "- WOW!! NICE SHOT ...ALL NET");
    // The new message starts its own slide-in at one column, so the width is 2 again and not 3.
    EXPECT_EQ(ticker.visibleWidth, 2);
    EXPECT_EQ(ticker.offset, 0);
}

class TickerPlaceTest : public TickerTest, public ::testing::WithParamInterface<DisplayMode> {};

// 150 steps slide the text in from the right; then it scrolls one pixel per step.
TEST_P(TickerPlaceTest, TextSlidesInThenScrolls) {
    DisplayMode display = GetParam();
    // In full screen the strip is drawn in the ball window, which has to cover the work area for
    // the box to lie inside it.
    if (display == DisplayMode::FullScreen) {
        platform::showWindow(windows.net, platform::ShowCommand::Hide);
        platform::moveWindow(windows.ball, 0, 0, screen.workRight, screen.workBottom, true);
    }
    setDisplay(display);
    tickerStep(5);
    expectBoxShowsStrip(display, 0, 1);
    NetPlace place = netPlace(display);
    // This pixel lies just left of the single column shown so far, where no text has arrived yet.
    EXPECT_EQ(windowColour(place.window, place.x + 153, place.y + 60), black);   // the box was cleared
    steps(display, 149);
    expectBoxShowsStrip(display, 0, 150);
    steps(display, 10);
    expectBoxShowsStrip(display, 10, 150);
    // Each display keeps its own ticker record, so running one must leave the other at its
    // starting values.
    TickerRecord& other = display == DisplayMode::FullScreen ? ticker : tickerFullScreen;
    EXPECT_EQ(other.visibleWidth, 1);
    EXPECT_EQ(other.lastTick, 0u);
}

INSTANTIATE_TEST_SUITE_P(Displays, TickerPlaceTest, ::testing::Values(DisplayMode::NetWindow, DisplayMode::FullScreen));

TEST_F(TickerTest, OpeningLinesComeOnceThenRandomTips) {
    std::vector<std::string> tips;
    for (int n = 0; n <= 10; ++n) tips.push_back(tickerMessageText(n));
    tickerStep(0);
    // Together with the first call this makes 650 steps, one full cycle. The last of them resets
    // the record and asks for a new text, but the next step is the one that draws it, so a single
    // text has been shown so far.
    steps(DisplayMode::NetWindow, 649);
    EXPECT_EQ(ticker.needText, 1);
    EXPECT_EQ(ticker.offset, 0);
    EXPECT_EQ(ticker.visibleWidth, 1);
    EXPECT_EQ(ticker.scrolling, 0);
    EXPECT_EQ(textsOn("").size(), 1u);
    steps(DisplayMode::NetWindow, 650);
    steps(DisplayMode::NetWindow, 650 * 3);
    std::vector<std::string> shown = textsOn("");
    // The steps add up to 3250, which is five cycles of 650: the two opening lines and three tips.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0], welcomeLine);
    EXPECT_EQ(shown[1], openingHint);
    for (std::size_t i = 2; i < shown.size(); ++i)
        EXPECT_NE(std::find(tips.begin(), tips.end(), shown[i]), tips.end()) << shown[i];
}

TEST_F(TickerTest, ExplicitMessageInterruptsTheOpeningWithoutUsingItUp) {
    tickerStep(5);
    steps(DisplayMode::NetWindow, 649);
    // The first 650 steps belong to the explicit message; this one step more draws the next text,
    // which must still be the welcome line.
    steps(DisplayMode::NetWindow, 1);
    std::vector<std::string> shown = textsOn("");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], standardGamesText);
    EXPECT_EQ(shown[1], welcomeLine);
}

struct TextCase {
    int n;
    std::string text;
};

class TickerTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TickerTextTest, MessageNumbersGiveTheirTexts) {
    EXPECT_EQ(tickerMessageText(GetParam().n), GetParam().text);
}

// Numbers without a text of their own, such as 11 and -3, fall back to the text of number 0.
INSTANTIATE_TEST_SUITE_P(
    Numbers, TickerTextTest,
    ::testing::Values(TextCase{0, "To activate the menu, right click on the net or ball"},
                      TextCase{11, "To activate the menu, right click on the net or ball"},
                      TextCase{-3, "To activate the menu, right click on the net or ball"},
                      TextCase{5, standardGamesText}, TextCase{12, "- WOW!! NICE SHOT ...ALL NET"},
                      TextCase{13, "Hey you're only one away from tieing high score... Nervous?"},
                      TextCase{10, "To improve your shot try cleaning your mouse and mouse pad."}));

// The host of the configured address, or the installed pages' name when the build names no address.
std::string siteName() {
    const std::string url = configuredSiteUrl;
    if (url.empty()) return "Swishbox Home";
    const std::string host = url.substr(url.find("://") + 3);
    // If no slash follows the host, find returns npos and substr takes the rest of the string.
    return host.substr(0, host.find('/'));
}

TEST(TickerSiteTextTest, SiteMessagesEndWithTheSiteNameAndNoAddress) {
    const std::string name = siteName();
    std::string ending;
    ending.reserve(name.size() + 1);
    // The leading space makes the name a separate word, so a longer name that merely ends the same
    // way does not pass.
    ending.push_back(' ');
    ending.append(name);
    for (int n : {3, 4, 6}) {
        const std::string text = tickerMessageText(n);
        EXPECT_TRUE(text.ends_with(ending)) << text;
        // A slash would come from a scheme or a path, so its absence shows that the bare name was
        // used.
        EXPECT_EQ(text.find('/'), std::string::npos) << text;
    }
}

}  // namespace
