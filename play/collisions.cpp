// The ball against the rim and the board: contact bounces, the hop off the rim, and the drop through the ring.
#include "play/collisions.h"

#include <cmath>

#include "platform/clock.h"
#include "play/basket.h"
#include "play/game_sound.h"
#include "play/scoring.h"
#include "state/state.h"

namespace {

constexpr int frontRim = 1;
constexpr float hopSpeedUp = 150;
constexpr float hopSpeedAcross = 30;
constexpr int silentRimDiameter = 75;   // larger balls hit the rim without a sound
constexpr double keptSpeed = 0.7;

// A bounce too weak to clear the rim would leave the ball lying on it.
void hopOffRim(int point) {
    Tick now = platform::tickCount();
    ball.launchVY = hopSpeedUp;
    ball.y = float(ball.lastStepY);
    ball.launchY = ball.y;
    ball.launchTickY = now;
    ball.backspin = 0;
    ball.launchTickX = now;
    if (point == frontRim) {
        bool centreInFront = float(net.contact[frontRim].x) >= ball.x + float(ball.radius);
        ball.vx = centreInFront ? -hopSpeedAcross : hopSpeedAcross;
        ball.x = float(ball.lastStepX);
    } else {
        ball.vx = -hopSpeedAcross;
        ball.x = float(ball.lastStepX - 2);
    }
    ball.launchVX = ball.vx;
    ball.launchX = ball.x;
}

void bounceOffPoint(int point, int dx, int dy) {
    bool falling = float(ball.lastStepY) >= ball.y;
    bounceOffContact(dx, dy);
    if (ball.vy < hopSpeedUp && falling) hopOffRim(point);
    if (ball.diameter < silentRimDiameter) playBallSound("RIM");
    shot.touched = 1;
}

bool isDroppingThroughRing(int cx, int cy) {
    const ContactPoint& front = net.contact[1];
    const ContactPoint& back = net.contact[2];
    bool betweenRimEnds = front.x + ball.radius <= cx && cx <= back.x - ball.radius;
    bool justBelowRimLine = front.height - ball.radius < cy && cy < front.height;
    bool descending = float(ball.lastStepY) > ball.y;
    return betweenRimEnds && justBelowRimLine && descending;
}

void scoreBasket() {
    shot.scored = 1;
    playBasket();
    resolveShot();
}

}  // namespace

void checkNetContact() {
    // The centre stays where the step found it, even after a bounce moves the ball.
    int cx = int(float(ball.radius) + ball.x);
    int cy = int(ball.y - float(ball.radius));
    for (int i = 1; i <= 3; ++i) {
        int dx = cx - net.contact[i].x;
        int dy = cy - net.contact[i].height;
        float distance = std::sqrt(float(dx * dx + dy * dy));
        if (float(ball.radius) > distance) bounceOffPoint(i, dx, dy);
    }
    if (isDroppingThroughRing(cx, cy)) scoreBasket();
}

void bounceOffContact(int dx, int dy) {
    float angle = std::atan2(float(dy), float(dx == 0 ? 1 : dx));
    ball.vy = physics.gravity * ball.stepTime + ball.launchVY;
    float speed = std::sqrt(ball.vx * ball.vx + ball.vy * ball.vy);
    Tick now = platform::tickCount();
    ball.vx = float(std::cos(angle) * speed * keptSpeed);
    ball.launchVX = ball.vx;
    ball.launchTickX = now;
    ball.x = float(ball.lastStepX);
    ball.launchX = ball.x;
    ball.vy = float(std::sin(angle) * speed * keptSpeed);
    ball.launchVY = ball.vy;
    ball.y = float(ball.lastStepY);
    ball.launchY = ball.y;
    ball.launchTickY = now;
}
