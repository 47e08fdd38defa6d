// The flight step on the virtual clock: settling, bounce sounds, drag and wind, walls and the ceiling.
#include <algorithm>
#include <cmath>
#include <vector>

#include "files/transfer.h"
#include "platform/clock.h"
#include "play/flight.h"
#include "play_fixture.h"

namespace {

// Flies the ball step by step on a clock that moves only in sleeps, and judges it by the ball's
// state and the recorded sounds. A test places the ball with launch, then sets any field that
// launch resets, and lets nextFrame sleep 15 ms and step, or sleeps and steps itself. Window tops
// grow downward, while ball heights grow upward from the work area's bottom at 738. Where bounces
// are followed over many frames, a changed launchTickY marks one, because the vertical segment
// restarts there.
constexpr int floorWindowY = 738 - 51;   // the window's top when the ball lies on the floor

class FlightTest : public PlayTest {
protected:
    // Runs frames until the ball rests; returns how many it took, or -1.
    static int flyUntilRest(int maxFrames) {
        // Counting starts at 1, so a ball at rest after the first frame gives 1, and a result
        // above 0 means it settled. A limit of 600 covers 9 virtual seconds.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            nextFrame();
            if (ball.atRest == 1) return frame;
        }
        return -1;
    }
};

TEST_F(FlightTest, DropFromRestBouncesLowerEachTimeAndSettlesInPlace) {
    launch(300, 100, 0, 0);
    // Cleared before the flight, so the 1 expected afterwards must come from this rest.
    ball.restRefreshArmed = 0;   // acknowledged after the last rest
    int highestAfterBounce[2] = {-1, -1};   // the two highest tops reached after the first and second bounce
    int bounces = 0;
    Tick lastBounce = ball.launchTickY;
    for (int frame = 0; frame < 4000 && ball.atRest == 0; ++frame) {
        nextFrame();
        EXPECT_EQ(ball.windowX, 300);
        EXPECT_LE(ball.windowY, floorWindowY);
        if (ball.launchTickY != lastBounce) {
            lastBounce = ball.launchTickY;
            ++bounces;
        }
        // The frame of a bounce already counts for the new bounce. The peak goes into slot 0 while
        // bounces is 1 and into slot 1 while it is 2; later bounces are left out.
        if (bounces >= 1 && bounces <= 2) {
            int height = screen.workBottom - ball.windowY;
            highestAfterBounce[bounces - 1] = std::max(highestAfterBounce[bounces - 1], height);
        }
    }
    ASSERT_EQ(ball.atRest, 1);
    EXPECT_EQ(ball.restRefreshArmed, 1);
    EXPECT_GE(bounces, 3);
    EXPECT_LT(highestAfterBounce[0], 738 - 100);
    EXPECT_LT(highestAfterBounce[1], highestAfterBounce[0]);
    EXPECT_GE(ball.windowY, floorWindowY - 5);
    EXPECT_EQ(ball.vx, 0.0f);
}

// The bounces draw from a generator of their own: a filler drawn before a drop leaves every bounce as it was.
TEST_F(FlightTest, OtherDrawsLeaveTheBouncesAsTheyWere) {
    std::vector<float> plain, afterFiller;
    for (std::vector<float>* speeds : {&plain, &afterFiller}) {
        // Both rounds start from the same seed; otherwise the second drop would carry on the first
        // one's sequence and could differ without any filler.
        flightRandom.engine.seed(7);
        if (speeds == &afterFiller) makeClipboardText();
        launch(300, 100, 0, 0);
        Tick lastBounce = ball.launchTickY;
        for (int frame = 0; frame < 4000 && ball.atRest == 0; ++frame) {
            nextFrame();
            if (ball.launchTickY != lastBounce) speeds->push_back(ball.launchVY);
            lastBounce = ball.launchTickY;
        }
    }
    // Two empty lists would compare equal, so enough bounces are required first.
    EXPECT_GE(plain.size(), 3u);
    EXPECT_EQ(plain, afterFiller);
}

TEST_F(FlightTest, SlowRollOnTheFloorStopsAndRestsWhereItIs) {
    // At 100 px/s a 15 ms frame covers 1.5 px, so the 3 px tolerance allows about two frames of
    // rolling.
    launch(300, floorWindowY, 100, 0);
    ASSERT_GT(flyUntilRest(10), 0);
    EXPECT_EQ(ball.vx, 0.0f);
    EXPECT_NEAR(ball.windowX, 300, 3);
}

TEST_F(FlightTest, LoudBouncesSoundUntilTheFirstSoftOne) {
    launch(300, 100, 0, 0);
    Tick lastBounce = ball.launchTickY;
    bool softSeen = false;
    int loudHeard = 0;
    for (int frame = 0; frame < 4000 && ball.atRest == 0; ++frame) {
        std::size_t before = sim::records().sounds.size();
        nextFrame();
        // Skips frames that started no new vertical segment, and segments with no upward speed,
        // which are no rebounds.
        if (ball.launchTickY == lastBounce || ball.launchVY <= 0) continue;
        lastBounce = ball.launchTickY;
        bool loud = std::fabs(ball.launchVY) >= 61;
        bool heard = sim::records().sounds.size() > before;
        // For rebounds of 400, 50 and 70 in turn, only the 400 may sound: 50 is under 61 and also
        // silences the 70 after it.
        EXPECT_EQ(heard, loud && !softSeen) << "bounce at rebound " << ball.launchVY;
        if (heard) ++loudHeard;
        if (!loud) softSeen = true;
    }
    EXPECT_GE(loudHeard, 2);
    EXPECT_TRUE(softSeen);
    for (const std::string& name : sounds()) EXPECT_EQ(name, "BOUNCE");
}

struct KindSound {
    int kind;
    int soundOption;
    const char* expected;   // null: silence
};

class BounceSoundTest : public PlayTest, public ::testing::WithParamInterface<KindSound> {};

TEST_P(BounceSoundTest, EachBallKindHasItsOwnFloorSound) {
    ball.kind = GetParam().kind;
    options.sound = GetParam().soundOption;
    // One px above the floor at 1000 px/s downward, the ball would cover about 15 px in the frame,
    // so this one step has to bounce.
    launch(300, floorWindowY - 1, 0, -1000);
    nextFrame();
    ASSERT_GT(ball.launchVY, 61.0f);   // the step bounced, loud
    if (GetParam().expected) EXPECT_EQ(sounds(), std::vector<std::string>{GetParam().expected});
    else EXPECT_TRUE(sounds().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, BounceSoundTest,
                         ::testing::Values(KindSound{0, 1, "BOUNCE"}, KindSound{1, 1, "BOUNCE"}, KindSound{2, 1, "MARBLE"},
                                           KindSound{3, 1, "BEACHB"}, KindSound{4, 1, "TENNIS"}, KindSound{5, 1, "RIM"},
                                           KindSound{6, 1, "EYE"}, KindSound{7, 1, "EARTH"}, KindSound{8, 1, "LAUGH"},
                                           KindSound{9, 1, nullptr}, KindSound{0, 0, nullptr}));

TEST_F(FlightTest, ArmedGateStaysSilentOnLoudBounces) {
    launch(300, floorWindowY - 1, 0, -1000);
    // Set after launch, which puts the count back to 0.
    ball.bounceSoundCount = 3;   // after an all-net three
    nextFrame();
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(ball.bounceSoundCount, 3);
}

TEST_F(FlightTest, SoftBounceSilencesTheRestOfTheFlight) {
    launch(300, floorWindowY, 0, -50);
    nextFrame();
    ASSERT_LT(ball.launchVY, 61.0f);
    EXPECT_EQ(ball.bounceSoundCount, -1);
    // Kept aside because the next launch resets the count to 0, which would make it a new flight
    // with its sounds back.
    int count = ball.bounceSoundCount;
    launch(300, floorWindowY - 1, 0, -1000);
    ball.bounceSoundCount = count;   // the same flight, coming down hard again
    nextFrame();
    EXPECT_GT(ball.launchVY, 61.0f);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(FlightTest, DragSlowsTheBallAndPositionUsesTheLastStepsSpeed) {
    launch(50, 200, 700, 400);
    platform::sleepMs(1000);
    stepFlight();
    // The one-second step divides the speed by 1.3, leaving about 538.5 px/s. Had the position
    // used that speed, the window would stand near 588, not 750.
    EXPECT_NEAR(ball.vx, 700 / 1.3f, 0.01f);
    EXPECT_EQ(ball.windowX, 750);   // 700 px/s held over the whole second of the segment
    // Rise plus starting height minus fall: 400 + 538 - 416.5 = 521.5, so the top is at 216.5 and
    // needs a tolerance for whole pixels.
    float height = 400 * 1.0f + (738 - 200) - 833 * 0.5f;
    EXPECT_NEAR(ball.windowY, 738 - height, 1);
}

struct WindCase {
    float wind;
    bool moves;
    bool settles;
};

class WindTest : public FlightTest, public ::testing::WithParamInterface<WindCase> {};

// Above 40 the wind pushes even a stopped ball; a leftward wind never moves it.
TEST_P(WindTest, WindAgainstAStoppedBall) {
    physics.wind = GetParam().wind;
    launch(500, 400, 0, 0);
    int frames = flyUntilRest(600);
    EXPECT_EQ(frames > 0, GetParam().settles);
    EXPECT_EQ(ball.windowX != 500, GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(Winds, WindTest,
                         ::testing::Values(WindCase{0, false, true}, WindCase{-100, false, true}, WindCase{39, false, true},
                                           WindCase{50, true, false}, WindCase{100, true, false}));

// Equal bounds pin one fixed factor, 0.8; the bounds 0.35 and 0.54 admit a rebound that varies.
struct WallCase {
    const char* name;
    int windowX, windowY;
    float vx;
    float lowestFactor, highestFactor;   // of the speed at the wall, sign reversed
};

class WallTest : public PlayTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallTest, SideWallsReverseTheBallFromItsLastPlace) {
    const WallCase& c = GetParam();
    launch(c.windowX, c.windowY, c.vx, 0);
    platform::sleepMs(15);
    Tick now = platform::tickCount();
    // Drag acts before the wall does: 800 / 1.0045 is about 796.4, and a factor of 0.8 then sends
    // the ball back at about 637.
    float speedAtWall = c.vx / (0.0075f * 0.6f + 1);
    stepFlight();
    float factor = -ball.vx / speedAtWall;
    EXPECT_GE(factor, c.lowestFactor - 1e-4f);
    EXPECT_LE(factor, c.highestFactor + 1e-4f);
    EXPECT_EQ(ball.launchVX, ball.vx);
    // The step's sideways movement is dropped, so the new segment starts where the ball last
    // stood.
    EXPECT_EQ(ball.windowX, c.windowX);
    EXPECT_EQ(ball.launchTickX, now);
    EXPECT_EQ(shot.touched, 1);
    EXPECT_EQ(ball.backspin, 0);
}

INSTANTIATE_TEST_SUITE_P(Walls, WallTest,
                         ::testing::Values(WallCase{"RightLowFast", 960, 500, 800, 0.35f, 0.54f},
                                           WallCase{"RightHighFast", 960, 100, 800, 0.8f, 0.8f},
                                           WallCase{"RightLowSlow", 966, 500, 190, 0.8f, 0.8f},
                                           WallCase{"LeftFast", 5, 100, -800, 0.35f, 0.54f},
                                           WallCase{"LeftSlow", 1, 500, -180, 0.8f, 0.8f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlightTest, FloorAndWallInOneStepRestartBothSegments) {
    launch(960, floorWindowY - 1, 800, -1000);
    platform::sleepMs(15);
    Tick now = platform::tickCount();
    stepFlight();
    EXPECT_EQ(ball.launchTickX, now);
    EXPECT_EQ(ball.launchTickY, now);
    EXPECT_GT(ball.launchVY, 0.0f);
    EXPECT_LT(ball.vx, 0.0f);
}

TEST_F(FlightTest, HardThrowTurnsBackAtTheCeiling) {
    // With the fall of 833 t²/2 used in the drag test and no ceiling, this throw would climb about
    // 2400 px. The bounds below demand a turn 271 to 300 px above the screen's top.
    launch(300, floorWindowY, 0, 2000);
    int highest = floorWindowY;
    bool fallingAgain = false;
    for (int frame = 0; frame < 200 && !fallingAgain; ++frame) {
        int before = ball.windowY;
        nextFrame();
        highest = std::min(highest, ball.windowY);
        // A larger top means falling, and a highest top below 0 shows that the ball had left the
        // screen first.
        fallingAgain = ball.windowY > before && highest < 0;
    }
    EXPECT_TRUE(fallingAgain);
    EXPECT_GE(highest, -300);
    EXPECT_LT(highest, -270);
}

}  // namespace
