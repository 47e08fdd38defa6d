// Contacts with the rim and the board, the hop off the rim, and the drop through the ring.
#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "play/collisions.h"
#include "play/flight.h"
#include "play_fixture.h"

namespace {

// With the default net on 1024 x 738: front rim (909, 343), back rim (989, 343), board (1006, 349).
constexpr int ringCentreX = 949;
// A height above the bottom of the area, as are the centre heights in the cases below: 366 is 23
// px above the rim and 340 is 3 px below it.
constexpr int rimHeight = 343;

// Other sounds may be present too, unlike the checks that compare the full list.
bool heard(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

class CollisionTest : public PlayTest {};

// dx and dy lead from the contact point to the ball's centre, with y upwards. The vertical speed
// at contact is launchVY plus gravity over stepTime.
struct ContactCase {
    int dx, dy;
    float vx, launchVY, stepTime;
};

class BounceOffContactTest : public PlayTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(BounceOffContactTest, SendsTheBallAwayFromThePointAtSeventyPercent) {
    const ContactCase& c = GetParam();
    ball.vx = c.vx;
    ball.launchVY = c.launchVY;
    ball.stepTime = c.stepTime;
    ball.lastStepX = 900;
    ball.lastStepY = 370;
    // Moves the clock on, so that the launch ticks can match the present time below just by being
    // set again.
    platform::sleepMs(40);
    Tick now = platform::tickCount();
    float vy = c.launchVY + physics.gravity * c.stepTime;
    float speed = std::sqrt(c.vx * c.vx + vy * vy);
    bounceOffContact(c.dx, c.dy);
    // In the first case the ball comes in at 600 and must leave at 420. The incoming direction has
    // no effect; the line from the point to the centre alone sets the new one.
    EXPECT_NEAR(std::hypot(ball.vx, ball.vy), 0.7f * speed, 0.01f);
    EXPECT_NEAR(std::atan2(ball.vy, ball.vx), std::atan2(float(c.dy), float(c.dx)), 1e-4f);
    EXPECT_EQ(ball.launchVX, ball.vx);
    EXPECT_EQ(ball.launchVY, ball.vy);
    // The new flight starts at the last step's position, from the present tick.
    EXPECT_EQ(ball.x, 900.0f);
    EXPECT_EQ(ball.launchY, 370.0f);
    EXPECT_EQ(ball.launchTickX, now);
    EXPECT_EQ(ball.launchTickY, now);
}

// The directions cover both signs of dx and of dy, and a level contact. In the last case the ball
// has no launch speed, so its whole speed comes from gravity.
INSTANTIATE_TEST_SUITE_P(Directions, BounceOffContactTest,
                         ::testing::Values(ContactCase{-4, 23, 0, -600, 0}, ContactCase{20, -5, 300, 0, 0.2f},
                                           ContactCase{-10, -10, -200, 400, 0.1f}, ContactCase{15, 0, 0, 0, 0.5f}));

// Straight above the point the angle is taken as if the centre were one pixel to its right.
TEST_F(CollisionTest, CentreExactlyAboveThePointBouncesSlightlyForward) {
    // Sets the speeds again on each call, because the first bounce overwrites them.
    auto bounce = [](int dx) {
        ball.vx = 0;
        ball.launchVY = -300;
        ball.stepTime = 0;
        bounceOffContact(dx, 17);
        return std::pair{ball.vx, ball.vy};
    };
    auto straightAbove = bounce(0);
    auto oneToTheRight = bounce(1);
    // The speed after the bounce is 0.7 * 300 = 210, and the direction (1, 17) gives about 12 of
    // that to vx.
    EXPECT_GT(straightAbove.first, 1.0f);
    EXPECT_FLOAT_EQ(straightAbove.first, oneToTheRight.first);
    EXPECT_FLOAT_EQ(straightAbove.second, oneToTheRight.second);
}

// A positive fallenBy means the ball is on its way down, a negative one that it is rising. The hop
// values are not read when hops is false.
struct RimCase {
    const char* name;
    int cx, cy;
    int fallenBy;
    float launchVY;
    bool hops;
    float hopVX;
    int hopShift;   // of x from the last step's
};

class RimTest : public PlayTest, public ::testing::WithParamInterface<RimCase> {};

TEST_P(RimTest, WeakBounceOnTheWayDownHopsOffTheRim) {
    const RimCase& c = GetParam();
    placeCentre(c.cx, c.cy, c.fallenBy);
    ball.vx = 0;
    ball.launchVY = c.launchVY;
    ball.stepTime = 0.015f;
    ball.backspin = 1;
    // Kept from before the call, so the expected launch point does not depend on what the contact
    // code changes.
    int lastStepX = ball.lastStepX;
    checkNetContact();
    EXPECT_EQ(shot.touched, 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"RIM"});
    if (c.hops) {
        // A hop replaces the computed bounce with fixed speeds and ends the backspin; an ordinary
        // bounce leaves the spin alone.
        EXPECT_EQ(ball.launchVY, 150.0f);
        EXPECT_EQ(ball.vx, c.hopVX);
        EXPECT_EQ(ball.launchVX, c.hopVX);
        EXPECT_EQ(ball.launchX, float(lastStepX + c.hopShift));
        EXPECT_EQ(ball.y, float(ball.lastStepY));
        EXPECT_EQ(ball.backspin, 0);
    } else {
        EXPECT_NE(ball.launchVY, 150.0f);
        EXPECT_EQ(ball.launchX, float(lastStepX));
        EXPECT_EQ(ball.backspin, 1);
    }
}

// The centres lie 4 px to one side of a contact point and 23 px above it, about 23.3 px away and
// so within the radius of 25. At the front rim the side decides the hop: 905 is before 909 and
// goes back, 913 is past it and goes on over the ring.
INSTANTIATE_TEST_SUITE_P(
    Points, RimTest,
    ::testing::Values(RimCase{"BackRim", 985, 366, 1, 0, true, -30, -2}, RimCase{"Board", 1002, 372, 1, 0, true, -30, -2},
                      RimCase{"FrontRimCentreInFront", 905, 366, 1, 0, true, -30, 0},
                      RimCase{"FrontRimCentreOverRing", 913, 366, 1, 0, true, 30, 0},
                      RimCase{"StrongBounce", 905, 366, 1, -600, false, 0, 0},
                      RimCase{"WeakBounceRising", 985, 366, -1, 0, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct RimSoundCase {
    int diameter;
    int soundOption;
    bool rings;
};

class RimSoundTest : public PlayTest, public ::testing::WithParamInterface<RimSoundCase> {};

TEST_P(RimSoundTest, OnlyBallsSmallerThan75RingTheRim) {
    ball.diameter = GetParam().diameter;
    // Whole-number division gives 37 for both 74 and 75, so those two cases differ in diameter
    // alone.
    ball.radius = ball.diameter / 2;
    options.sound = GetParam().soundOption;
    placeCentre(985, 366, 1);
    checkNetContact();
    // The touch counts even when no sound is played.
    EXPECT_EQ(shot.touched, 1);
    EXPECT_EQ(heard(sounds(), "RIM"), GetParam().rings);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RimSoundTest,
                         ::testing::Values(RimSoundCase{51, 1, true}, RimSoundCase{74, 1, true},
                                           RimSoundCase{75, 1, false}, RimSoundCase{51, 0, false}));

struct RingCase {
    int cx, cy;
    int fallenBy;
    bool scores;
};

class RingTest : public PlayTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(RingTest, BasketNeedsTheWholeBallBetweenTheRimEndsGoingDownJustBelowTheLine) {
    const RingCase& c = GetParam();
    placeCentre(c.cx, c.cy, c.fallenBy);
    checkNetContact();
    EXPECT_EQ(shot.scored, c.scores ? 1 : 0);
    EXPECT_EQ(heard(sounds(), "GOAL"), c.scores);
}

// The ball's radius is 25, so its centre must lie from 909 + 25 = 934 to 989 - 25 = 964; one pixel
// beyond either fails. Going down, a centre at 319, 24 px below the rim, still scores, while 318
// does not, nor does one exactly at the rim's height.
INSTANTIATE_TEST_SUITE_P(Places, RingTest,
                         ::testing::Values(RingCase{ringCentreX, 340, 1, true}, RingCase{ringCentreX, 340, 0, false},
                                           RingCase{ringCentreX, 340, -1, false}, RingCase{934, 340, 1, true},
                                           RingCase{964, 340, 1, true}, RingCase{933, 340, 1, false},
                                           RingCase{965, 340, 1, false}, RingCase{ringCentreX, rimHeight, 1, false},
                                           RingCase{ringCentreX, 319, 1, true}, RingCase{ringCentreX, 318, 1, false}));

TEST_F(CollisionTest, BallRisingThroughTheRingScoresOnlyOnTheWayBackDown) {
    int top = 250 + ball.radius;   // the centre starts 93 px below the rim line
    // The launch takes the window's corner, so the centre moves left by the radius and the top's
    // height of 275 becomes 738 - 275 = 463.
    launch(ringCentreX - ball.radius, 738 - top, 0, 500);
    bool rising = true;
    // The frame limit ends the loop if no basket is ever counted.
    for (int frame = 0; frame < 200 && shot.scored == 0; ++frame) {
        nextFrame();
        // The vertical speed at this frame's time, from the same launch values the flight uses;
        // above zero the ball is still climbing.
        rising = ball.launchVY + physics.gravity * ball.elapsedY > 0;
        if (rising) {
            ASSERT_EQ(shot.scored, 0) << "frame " << frame;
            ASSERT_EQ(shot.touched, 0);
        }
    }
    EXPECT_FALSE(rising);
    EXPECT_EQ(shot.scored, 1);
    EXPECT_EQ(shot.touched, 0);   // all net
}

}  // namespace
