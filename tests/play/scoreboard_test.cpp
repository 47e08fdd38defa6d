// The net's scoreboard: clock and score digits, the name line, the wind gauge, in both display modes.
#include "platform/window.h"
#include "play/display.h"
#include "play/scoreboard.h"
#include "play_fixture.h"
#include "ui/primitives.h"

namespace {

// Draws the scoreboard and the net, then reads pixels and recorded texts back to see what was
// shown. Tests set the game's records, choose a display mode with useDisplay and call a drawing
// function. The pixel helpers take coordinates relative to the net and ask netPlace for the window
// and offset, so one set of expected positions serves both modes. Digits are recognised by the
// solid colour the fixture painted for each.
constexpr platform::Colour black = platform::rgb(0, 0, 0);
constexpr platform::Colour gaugeGreen = platform::rgb(25, 200, 25);

class ScoreboardTest : public PlayTest {
protected:
    // Full screen hides the net's window and spreads the ball's window over the work area, since
    // the net is then drawn there. Going back to the net window doesn't undo this, so tests that
    // use both modes take the net window first.
    static void useDisplay(DisplayMode display) {
        setDisplay(display);
        if (display == DisplayMode::FullScreen) {
            platform::showWindow(windows.net, platform::ShowCommand::Hide);
            platform::moveWindow(windows.ball, 0, 0, screen.workRight, screen.workBottom, true);
        }
    }
    static std::uint32_t netColourAt(DisplayMode display, int x, int y) {
        NetPlace place = netPlace(display);
        return windowColour(place.window, place.x + x, place.y + y);
    }
    static int digitAt(DisplayMode display, int x, int y) {
        // Samples the middle of a 16 x 22 digit cell, whose top-left corner is at (x, y).
        std::uint32_t colour = netColourAt(display, x + 8, y + 11);
        for (int d = 0; d < 10; ++d)
            if (colour == digitColour(d)) return d;
        // No digit has this colour: nothing was drawn here, or something else covers it.
        return -1;
    }
    // Counts over the gauge's rows 44 to 54 and the columns from left up to but not including
    // right.
    static int greenPixels(DisplayMode display, int left, int right) {
        int count = 0;
        for (int x = left; x < right; ++x)
            for (int y = 44; y < 55; ++y) count += netColourAt(display, x, y) == gaugeGreen;
        return count;
    }
};

struct BoardCase {
    int seconds, score1, score2;
    int clock[4];
    int first[2], second[2];
};

class BoardTest : public ScoreboardTest, public ::testing::WithParamInterface<std::tuple<DisplayMode, BoardCase>> {};

// The clock drops whole hours, the scores show modulo 100.
TEST_P(BoardTest, ClockAndScoresShowAsDigits) {
    auto [display, c] = GetParam();
    useDisplay(display);
    game.clockSeconds = c.seconds;
    players[0].score = c.score1;
    players[1].score = c.score2;
    drawScoreboard();
    // The digits of a pair stand 16 px apart, one cell's width; between minutes and seconds 6 px
    // stay free.
    const int clockX[4] = {45, 61, 83, 99};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(digitAt(display, clockX[i], 20), c.clock[i]) << "clock digit " << i;
    EXPECT_EQ(digitAt(display, 10, 34), c.first[0]);
    EXPECT_EQ(digitAt(display, 26, 34), c.first[1]);
    EXPECT_EQ(digitAt(display, 120, 34), c.second[0]);
    EXPECT_EQ(digitAt(display, 136, 34), c.second[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Values, BoardTest,
    ::testing::Combine(::testing::Values(DisplayMode::NetWindow, DisplayMode::FullScreen),
                       ::testing::Values(BoardCase{0, 0, 0, {0, 0, 0, 0}, {0, 0}, {0, 0}},
                                         BoardCase{65, 7, 23, {0, 1, 0, 5}, {0, 7}, {2, 3}},
                                         BoardCase{3599, 99, 100, {5, 9, 5, 9}, {9, 9}, {0, 0}},
                                         BoardCase{3600, 123, 5, {0, 0, 0, 0}, {2, 3}, {0, 5}},
                                         BoardCase{3725, 1201, 40, {0, 2, 0, 5}, {0, 1}, {4, 0}})));

TEST_F(ScoreboardTest, NameLineShowsWhoseTurnItIsInTheirColour) {
    // 300 - 256 leaves the red of 44 expected below.
    players[1].red = 300;   // only the low byte counts
    players[1].green = 10;
    players[1].blue = 20;
    // The current player counts from 1, so 2 means players[1].
    game.currentPlayer = 2;
    drawScoreboard();
    const sim::TextEvent& name = sim::records().texts.back();
    EXPECT_EQ(name.window, "Swishbox Net");
    EXPECT_EQ(name.text, players[1].name);
    EXPECT_EQ(name.x, 5);
    EXPECT_EQ(name.y, 3);
    EXPECT_EQ(name.colour, platform::rgb(44, 10, 20));
    EXPECT_EQ(netColourAt(DisplayMode::NetWindow, 156, 19), black);   // the old line is cleared
}

TEST_F(ScoreboardTest, FullScreenTextsAreShiftedByTheNetsPlace) {
    useDisplay(DisplayMode::FullScreen);
    drawNet();
    std::vector<sim::TextEvent> texts = sim::records().texts;
    // The count is exact, so any further text recorded during set-up or by drawNet would break
    // this test and shift the indexes below.
    ASSERT_EQ(texts.size(), 3u);   // label, name, and the name again with the scoreboard
    for (const sim::TextEvent& text : texts) EXPECT_EQ(text.window, "Swishbox");
    EXPECT_EQ(texts[0].text, "<-Wind->");
    EXPECT_EQ(texts[0].x, net.left + 52);
    EXPECT_EQ(texts[0].y, net.top + 41);
    EXPECT_EQ(texts[0].face, "Courier New");
    EXPECT_EQ(texts[0].colour, platform::rgb(200, 50, 50));
    EXPECT_EQ(texts[1].x, net.left + 5);
    EXPECT_EQ(texts[1].y, net.top + 3);
}

TEST_F(ScoreboardTest, NetPictureIsLaidThroughItsMask) {
    for (DisplayMode display : {DisplayMode::NetWindow, DisplayMode::FullScreen}) {
        useDisplay(display);
        drawNet();
        EXPECT_EQ(netColourAt(display, 80, 200), netColour);
        // The last pixel of the 162 x 372 picture, which shows that the copy reaches its far
        // corner.
        EXPECT_EQ(netColourAt(display, 161, 371), netColour);
    }
}

// Wind 6 lights column 81 alone and wind 5 lights none; wind 100 reaches column 114, which makes
// 34 columns.
struct GaugeCase {
    float wind;
    int lastGreenX;   // 80: no bar
};

class GaugeTest : public ScoreboardTest, public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(GaugeTest, WindGaugeGrowsRightFromX81) {
    settings.wind.cur = GetParam().wind;
    drawNet();
    int last = GetParam().lastGreenX;
    // Nothing may be green beyond the last column. With 80 as the last, this range starts at 81
    // and covers the bar's whole place.
    EXPECT_EQ(greenPixels(DisplayMode::NetWindow, last + 1, 160), 0);
    if (last > 80) {
        EXPECT_GT(greenPixels(DisplayMode::NetWindow, last, last + 1), 0);
    }
    // The left side stays empty as well, so a leftward wind shows no bar on either side.
    EXPECT_EQ(greenPixels(DisplayMode::NetWindow, 0, 81), 0);
}

INSTANTIATE_TEST_SUITE_P(Winds, GaugeTest,
                         ::testing::Values(GaugeCase{100, 114}, GaugeCase{6, 81}, GaugeCase{5, 80}, GaugeCase{0, 80},
                                           GaugeCase{-100, 80}));

TEST_F(ScoreboardTest, TheNetWindowGivesTheFocusBackToTheBall) {
    platform::setFocus(windows.net);
    drawNet();
    EXPECT_EQ(sim::focusWindow(), windows.ball);
    useDisplay(DisplayMode::FullScreen);
    // In full screen the focus is expected to stay where it was put, unlike in the net window mode
    // above.
    platform::setFocus(windows.net);
    drawNet();
    EXPECT_EQ(sim::focusWindow(), windows.net);
}

TEST_F(ScoreboardTest, DigitOutsideZeroToNineDrawsNothing) {
    // A valid digit goes first, so that a later call that drew or cleared anything would change
    // the pixel checked at the cell's middle, (99 + 8, 20 + 11).
    drawDigit(99, 20, 4);
    drawDigit(99, 20, 10);
    drawDigit(99, 20, -1);
    EXPECT_EQ(netColourAt(DisplayMode::NetWindow, 107, 31), digitColour(4));
}

TEST_F(ScoreboardTest, WorkTextGoesIntoTheMenuBufferInTheHeadlineFont) {
    drawWorkText(12, 34, platform::rgb(1, 2, 3), "HIGH SCORES");
    const sim::TextEvent& text = sim::records().texts.back();
    // An empty window name marks text drawn into a memory context and not on a window.
    EXPECT_EQ(text.window, "");
    EXPECT_EQ(text.face, "Times New Roman");
    EXPECT_EQ(text.height, 40);
    EXPECT_EQ(text.x, 12);
    EXPECT_EQ(text.y, 34);
    EXPECT_EQ(text.text, "HIGH SCORES");
}

}  // namespace
