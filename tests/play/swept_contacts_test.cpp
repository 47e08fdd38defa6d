// The ball's path between two frames against the rim ends, the board and the ring: nothing passes through them.
#include <algorithm>
#include <cmath>

#include "play/flight.h"
#include "play/net_geometry.h"
#include "play_fixture.h"

namespace {

constexpr int rimHeight = 205 + 372 - 234;
// The step tests whole-pixel centres: a path that comes this much closer than the radius is a contact for sure.
constexpr float pixelSlack = 1.5f;

struct Centre {
    float x, y;   // y up
};

Centre centreNow() {
    return {ball.x + float(ball.radius), ball.y - float(ball.radius)};
}

float distanceToPath(Centre from, Centre to, float px, float py) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float lengthSquared = dx * dx + dy * dy;
    float share = lengthSquared > 0 ? ((px - from.x) * dx + (py - from.y) * dy) / lengthSquared : 0;
    share = std::clamp(share, 0.0f, 1.0f);
    return std::hypot(from.x + share * dx - px, from.y + share * dy - py);
}

// What one frame's path went through without the step seeing it.
struct Misses {
    int points = 0;
    int ring = 0;
};

class PathTest : public PlayTest {
protected:
    // The records start-up makes on a work area of this size, with the net at its default height.
    static void useWorkArea(int width, int height) {
        screen.workRight = width;
        screen.workBottom = height;
        screen.pixelsPerMetre = float(width / 12);
        physics.gravity = float(-9.8 * screen.pixelsPerMetre);
        net.left = width - net.width;
        net.top = height - net.elevation - net.height;
        placeNetContacts();
    }

    static int ringCentreX() { return (net.contact[1].x + net.contact[2].x) / 2; }

    // One frame, and whether its path crossed a contact point or the ring with nothing happening.
    static void watchedFrame(Misses& misses) {
        const Centre from = centreNow();
        const int touchedBefore = shot.touched, scoredBefore = shot.scored;
        shot.touched = 0;
        nextFrame();
        const bool touched = shot.touched == 1, scored = shot.scored > scoredBefore;
        shot.touched |= touchedBefore;
        if (scored) return;   // the ball was taken out of the net
        const Centre to = centreNow();
        const float inside = float(ball.radius) - pixelSlack;
        for (int i = 1; i <= 3 && !touched; ++i)
            if (distanceToPath(from, to, float(net.contact[i].x), float(net.contact[i].height)) < inside) {
                ++misses.points;
                break;
            }
        if (!touched && to.y < from.y - 1 && pathCrossesTheRing(from, to)) ++misses.ring;
    }

    // Whether a falling path goes through where a centre scores: between the rim ends, just below the rim line.
    static bool pathCrossesTheRing(Centre from, Centre to) {
        const float left = float(net.contact[1].x + ball.radius) + pixelSlack;
        const float right = float(net.contact[2].x - ball.radius) - pixelSlack;
        const float top = float(rimHeight) - pixelSlack, bottom = float(rimHeight - ball.radius) + pixelSlack;
        for (int k = 0; k <= 100; ++k) {
            const float share = float(k) / 100;
            const float x = from.x + (to.x - from.x) * share, y = from.y + (to.y - from.y) * share;
            if (x >= left && x <= right && y > bottom && y < top) return true;
        }
        return false;
    }

    // A throw from (x, y) watched until it rests or has had three seconds.
    static Misses watchedThrow(int windowX, int windowY, float vx, float vy) {
        launch(windowX, windowY, vx, vy);
        shot.scored = 0;
        Misses misses;
        for (int frame = 0; frame < 200 && ball.atRest == 0; ++frame) watchedFrame(misses);
        return misses;
    }

    // A grid of throws from the shot zone at up to `topSpeed` along each axis; returns the throws that missed.
    static Misses throwGrid(float topSpeed) {
        Misses total;
        for (int windowX : {150, 300, 450})
            for (int windowY : {450, 600})
                for (float vx = 300; vx <= topSpeed; vx += 50)
                    for (float vy = -200; vy <= topSpeed; vy += 100) {
                        const Misses one = watchedThrow(windowX, windowY, vx, vy);
                        total.points += one.points > 0;
                        total.ring += one.ring > 0;
                    }
        return total;
    }
};

TEST_F(PathTest, NoThrowAtTheTopBallSpeedPassesThroughTheRimOrTheRing) {
    const Misses misses = throwGrid(2500);
    EXPECT_EQ(misses.points, 0);
    EXPECT_EQ(misses.ring, 0);
}

TEST_F(PathTest, NoThrowAtTheDefaultBallSpeedPassesThroughTheRimOrTheRing) {
    const Misses misses = throwGrid(1300);
    EXPECT_EQ(misses.points, 0);
    EXPECT_EQ(misses.ring, 0);
}

// Sampled at the frames alone, this throw from the zone passes 23.3 px from the back end of the rim, inside the
// 25-px radius, before it has bounced anywhere.
TEST_F(PathTest, AThrowGrazingTheBackRimTouchesIt) {
    const Misses misses = watchedThrow(350, 520, 420, 1070);
    EXPECT_EQ(misses.points, 0);
    ASSERT_FALSE(sounds().empty());
    EXPECT_EQ(sounds().front(), "RIM");
    EXPECT_EQ(shot.touched, 1);
}

struct WorkArea {
    int width, height;
};

class RingDropTest : public PathTest, public ::testing::WithParamInterface<WorkArea> {};

// Dropped from the top of the work area over the middle of the ring, the ball scores however fast it falls.
TEST_P(RingDropTest, ADropFromTheTopOfTheScreenScoresAllNet) {
    useWorkArea(GetParam().width, GetParam().height);
    launch(ringCentreX() - ball.radius, 0, 0, 0);
    Misses misses;
    for (int frame = 0; frame < 400 && shot.scored == 0 && ball.atRest == 0; ++frame) watchedFrame(misses);
    EXPECT_EQ(shot.scored, 1);
    EXPECT_EQ(shot.touched, 0);
    EXPECT_EQ(misses.ring, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RingDropTest,
                         ::testing::Values(WorkArea{640, 480}, WorkArea{1024, 738}, WorkArea{1680, 1050},
                                           WorkArea{1920, 1080}, WorkArea{2560, 1440}, WorkArea{3840, 2160},
                                           WorkArea{5120, 2880}, WorkArea{7680, 4320}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
