// The basket animation: its sound, its pace, its last frame, and the ball dropped out of the net.
#include <filesystem>
#include <string>

#include "platform/clock.h"
#include "platform/raster/raster.h"
#include "play/basket.h"
#include "play/display.h"
#include "play_fixture.h"

namespace {

// The basket animation runs on a simulated desktop and clock, so its timing is exact and its
// result can be read from pixels, window events and the ball's fields. The first test sets up a
// display mode, lets playBasket run to its end and inspects what it left behind. The second needs
// the frames in between, and since playBasket returns after the animation is over, it loads a
// script of timed screenshots beforehand. Both depend on the shared net, ball and window state
// that enterDisplay prepares.
constexpr int dropX = 862 + 60;
// Heights count up from the bottom of the 738 px area and window positions count down from its
// top: a height of 205 + 60 = 265 becomes 738 - 265 = 473.
constexpr int dropWindowY = 738 - 205 - 60;

// The parameters are the display mode and the sound option. The frame test also uses this class
// but through TEST_F, so it has no parameters and must not call GetParam.
class BasketTest : public PlayTest, public ::testing::WithParamInterface<std::tuple<DisplayMode, int>> {
protected:
    static void enterDisplay(DisplayMode display) {
        if (display == DisplayMode::FullScreen) {
            setDisplay(DisplayMode::FullScreen);
            platform::showWindow(windows.net, platform::ShowCommand::Hide);
            // On the full screen the ball window covers the work area and the ball is a square
            // drawn inside it; otherwise the window is the ball's own 51 px square.
            platform::moveWindow(windows.ball, 0, 0, screen.workRight, screen.workBottom, true);
        } else {
            platform::moveWindow(windows.ball, 930, 200, 51, 51, true);
        }
        // Previous and current positions agree, so the ball starts without a pending move.
        ball.windowX = ball.prevWindowX = 930;
        ball.windowY = ball.prevWindowY = 200;
    }
    static std::vector<sim::WindowEvent> ballWindowEvents() {
        std::vector<sim::WindowEvent> events;
        for (const sim::WindowEvent& event : sim::records().windows)
            if (event.window == "Swishbox") events.push_back(event);
        return events;
    }
};

// The last frame: net picture 0 over the backdrop, no ball.
void expectLastFrame(DisplayMode display) {
    NetPlace place = netPlace(display);
    // The swinging part is 95 x 125 px at (40, 238) within the net. Its upper 79 rows hold the net
    // picture; the 46 below must be plain backdrop again after the ball has passed. Every fourth
    // pixel is enough.
    for (int y = 238; y < 238 + 125; y += 4) {
        std::uint32_t expected = y < 238 + 79 ? netPictureColour(0) : backdropColour;
        for (int x = 40; x < 40 + 95; x += 4)
            ASSERT_EQ(PlayTest::windowColour(place.window, place.x + x, place.y + y), expected) << x << ", " << y;
    }
}

// At rest 60 px in from the net's left and up from its bottom; the flight step turns the height into a screen y.
void expectBallDroppedOutOfTheNet() {
    EXPECT_EQ(ball.windowX, dropX);
    EXPECT_EQ(ball.windowY, dropWindowY);
    EXPECT_EQ(ball.prevWindowX, dropX);
    EXPECT_EQ(ball.prevWindowY, dropWindowY);
    EXPECT_EQ(ball.x, float(dropX));
    EXPECT_EQ(ball.y, float(205 + 60));
    EXPECT_EQ(ball.launchY, float(205 + 60));
    EXPECT_EQ(ball.vx, 0.0f);
    EXPECT_EQ(ball.vy, 0.0f);
    EXPECT_EQ(ball.launchVY, 0.0f);
    // Holds because the simulated clock stands still between the end of playBasket and this check.
    EXPECT_EQ(ball.launchTickX, platform::tickCount());
    EXPECT_EQ(ball.launchTickY, platform::tickCount());
}

// What lies under the ball's new square, for the next frame's erase.
void expectUnderBallSaved(int windowX, int windowY) {
    for (int i = 0; i < 51; i += 10) {
        // The bitmap is 101 pixels wide, so i * 101 + i walks down the diagonal of the ball's 51
        // px square.
        std::uint32_t under = raster::bitmapPixels(gdi.underBallBitmap).pixels[i * 101 + i];
        EXPECT_EQ(under, sim::windowPixel(windows.ball, windowX + i, windowY + i));
    }
}

TEST_P(BasketTest, SwishPlaysElevenPacedFramesAndDropsTheBallBelowTheNet) {
    auto [display, sound] = GetParam();
    enterDisplay(display);
    options.sound = sound;
    std::size_t eventsBefore = ballWindowEvents().size();
    std::uint32_t start = sim::elapsedMs();
    playBasket();

    EXPECT_EQ(sim::elapsedMs() - start, 550u);   // 50 ms for each of 11 frames, the last frame shown at once
    EXPECT_EQ(sounds(), sound ? std::vector<std::string>{"GOAL"} : std::vector<std::string>{});
    expectLastFrame(display);
    expectBallDroppedOutOfTheNet();
    platform::Rect rect = rectOf(windows.ball);
    if (display == DisplayMode::FullScreen) {
        // The window already covers the area, so dropping the ball must not move or resize it.
        EXPECT_EQ(ballWindowEvents().size(), eventsBefore);
        EXPECT_EQ(rect.right - rect.left, screen.workRight);
        expectUnderBallSaved(dropX, dropWindowY);
        return;
    }
    EXPECT_EQ(rect.left, dropX);
    EXPECT_EQ(rect.top, dropWindowY);
    EXPECT_EQ(rect.right - rect.left, 51);
    EXPECT_EQ(sim::focusWindow(), windows.ball);
    std::vector<sim::WindowEvent> events = ballWindowEvents();
    // Also guards the index below, which would wrap around with fewer than two events.
    ASSERT_GE(events.size(), eventsBefore + 2);
    const sim::WindowEvent& collapse = events[events.size() - 2];   // the ball shows only inside the animation
    EXPECT_EQ(collapse.width, 0);
    EXPECT_EQ(collapse.height, 0);
    // Here the window itself has moved to the drop position, so the ball's square starts at its
    // origin.
    expectUnderBallSaved(0, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, BasketTest,
                         ::testing::Combine(::testing::Values(DisplayMode::NetWindow, DisplayMode::FullScreen),
                                            ::testing::Values(1, 0)));

// Screenshots taken halfway through each frame's 50 ms show the frames one by one.
TEST_F(BasketTest, FramesSwingTheNetOverTheFallingBall) {
    enterDisplay(DisplayMode::NetWindow);
    const support::TestFolder frames;
    const std::filesystem::path& dir = frames.path;
    sim::Script script;
    std::uint32_t start = sim::elapsedMs();
    for (int i = 0; i <= 11; ++i) {
        sim::ScriptEvent shot;
        shot.atMs = start + 50 * std::uint32_t(i) + 25;
        shot.action = sim::ScriptAction::Shot;
        shot.file = dir / ("frame" + std::to_string(i) + ".png");
        script.events.push_back(shot);
    }
    sim::loadScript(script);
    playBasket();
    platform::sleepMs(50);   // until the last shot, of the final frame
    const int left = net.left + 40, top = net.top + 238;
    for (int i = 0; i <= 11; ++i) {
        platform::Bitmap frame = platform::loadImageFile((dir / ("frame" + std::to_string(i) + ".png")).string().c_str());
        ASSERT_NE(frame, nullptr) << i;
        int picture = i < 11 ? net.swishFrames[i] : 0;
        EXPECT_EQ(bitmapColour(frame, left + 70, top + 40), netPictureColour(picture)) << "frame " << i;
        for (int y = 79; y < 125; ++y) {
            bool ballThere = i < 11 && y >= 7 * i && y < 7 * i + 51;
            EXPECT_EQ(bitmapColour(frame, left + 45, top + y), ballThere ? ballColour : backdropColour)
                << "frame " << i << " row " << y;
        }
        platform::deleteBitmap(frame);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
