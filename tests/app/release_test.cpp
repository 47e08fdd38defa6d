// The throw: speeds from the five mouse samples, the per-axis limit, and the refusal of a release on the rim.
#include <gtest/gtest.h>


#include "app/startup.h"
#include "platform/window.h"
#include "play/ball_input.h"
#include "state/state.h"
#include "tests/app/desktop_fixture.h"
#include "tests/support/run_game.h"

namespace {

struct Sample {
    int x, y;
    Tick tick;
};

// The desktop with the two windows, the pictures and the defaults as start-up leaves them, the ball held.
class ReleaseTest : public ::testing::Test {
protected:
    void startOn(int workHeight) {
        sim::reset(desktopConfig(folder.path, false, workHeight));
        resetGameState();
        ASSERT_TRUE(createWindows(platform::programInstance(), platform::ShowCommand::ShowNormal));
        settings.mouseSensitivity.cur = 7.0f;
        physics.throwFactor = 7.0f;
        initAssetsAndState();
        ball.dragging = 1;
    }

    // Index 0 newest, as the frame tick leaves them; the ball window sits on the newest sample.
    void holdAt(const Sample (&samples)[5]) {
        for (int i = 0; i < 5; ++i) {
            trail.x[i] = samples[i].x;
            trail.y[i] = samples[i].y;
            trail.tick[i] = samples[i].tick;
        }
        ball.windowX = ball.prevWindowX = samples[0].x;
        ball.windowY = ball.prevWindowY = samples[0].y;
        platform::moveWindow(windows.ball, ball.windowX, ball.windowY, ball.diameter, ball.diameter, true);
    }

    support::TestFolder folder;
};

TEST_F(ReleaseTest, SpeedComesFromTheNewestAndOldestSampleOnly) {
    startOn(738);
    // The middle samples are wild on purpose: only samples 0 and 4 count.
    holdAt({{300, 400, 5060}, {10, 700, 5045}, {600, 5, 5030}, {90, 90, 5015}, {260, 430, 5000}});
    releaseBall();
    EXPECT_EQ(ball.dragging, 0);
    EXPECT_EQ(ball.backspin, 1);
    // 40 px in 60 ms to the right, 30 px up; 85 px a metre at 1024 wide, times the sensitivity 7.
    EXPECT_FLOAT_EQ(ball.launchVX, 40.0f / 60 * 85 * 7);
    EXPECT_FLOAT_EQ(ball.launchVY, 30.0f / 60 * 85 * 7);
    EXPECT_EQ(ball.releaseX, 313);
    EXPECT_EQ(ball.releaseY, 738 - 413);
    EXPECT_FLOAT_EQ(ball.launchX, 300);
    EXPECT_FLOAT_EQ(ball.launchY, 738 - 400);
}

TEST_F(ReleaseTest, EachAxisIsClampedToTheSpeedLimitOnItsOwn) {
    struct Case {
        int dx, dy;              // pixels over 60 ms
        float expectX, expectY;  // launch speeds, upward positive
    };
    const float limit = 1300;
    const float perPixel = 1.0f / 60 * 85 * 7;
    const Case cases[] = {
        {300, 0, limit, 0},
        {-300, 0, -limit, 0},
        {0, -300, 0, limit},
        {0, 300, 0, -limit},
        {300, -300, limit, limit},          // a diagonal throw beats the limit
        {-180, 60, -limit, -60 * perPixel},  // only the fast axis is cut
        {20, -130, 20 * perPixel, 130 * perPixel},
    };
    startOn(738);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "move " << c.dx << ", " << c.dy);
        const int x = 500, y = 300;
        holdAt({{x + c.dx, y + c.dy, 9060}, {x, y, 9045}, {x, y, 9030}, {x, y, 9015}, {x, y, 9000}});
        releaseBall();
        EXPECT_FLOAT_EQ(ball.launchVX, c.expectX);
        EXPECT_FLOAT_EQ(ball.launchVY, c.expectY);
    }
}

TEST_F(ReleaseTest, ABallPickedUpFromTheFloorIsThrownNotLaidDown) {
    startOn(738);
    ball.vx = 0;
    ball.vy = 0;
    ball.atRest = 0;
    const int y = 738 - 51;
    holdAt({{400, y, 7060}, {380, y, 7045}, {360, y, 7030}, {340, y, 7015}, {320, y, 7000}});
    releaseBall();
    EXPECT_EQ(ball.atRest, 0);
    EXPECT_FLOAT_EQ(ball.vx, 80.0f / 60 * 85 * 7);
}

class RimRefusalTest : public ReleaseTest, public ::testing::WithParamInterface<int> {};

// Whatever the height of the work area, the refused ball falls from rest just left of the net, level with the rim.
TEST_P(RimRefusalTest, AReleaseOverTheFrontOfTheRimDropsTheBallBesideTheNet) {
    const int workHeight = GetParam();
    startOn(workHeight);
    const int rimX = 1024 - 162 + 47;
    const int rimY = workHeight - (205 + 372 - 234);
    ASSERT_EQ(net.contact[1].x, rimX);
    const int x = rimX - 30, y = rimY - 20;   // the front of the rim inside the ball's square
    holdAt({{x, y, 7060}, {x - 60, y, 7045}, {x - 120, y, 7030}, {x - 180, y, 7015}, {x - 240, y, 7000}});
    releaseBall();
    EXPECT_EQ(ball.windowX, 1024 - 162 - 51);
    EXPECT_EQ(ball.windowY, 343);
    EXPECT_FLOAT_EQ(ball.launchVX, 0);
    EXPECT_FLOAT_EQ(ball.launchVY, 0);
    EXPECT_EQ(ball.atRest, 0);
    const platform::Rect window = sim::windowRect(windows.ball);
    EXPECT_EQ(window.left, 1024 - 162 - 51);
    EXPECT_EQ(window.top, 343);
    EXPECT_EQ(window.right - window.left, 51);
    EXPECT_EQ(window.bottom - window.top, 51);
}

INSTANTIATE_TEST_SUITE_P(WorkAreaHeights, RimRefusalTest, ::testing::Values(738, 900));

TEST_F(ReleaseTest, AReleaseBesideTheRimIsAThrow) {
    startOn(738);
    const int rimY = 738 - 343;
    // Just far enough left that the front of the rim stays outside the square.
    const int x = 862 + 47 - 51, y = rimY - 20;
    holdAt({{x, y, 7060}, {x - 60, y, 7045}, {x - 120, y, 7030}, {x - 180, y, 7015}, {x - 240, y, 7000}});
    releaseBall();
    EXPECT_EQ(ball.windowX, x);
    EXPECT_FLOAT_EQ(ball.launchVX, 1300);
}

}  // namespace
