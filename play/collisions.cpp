// The ball against the rim and the board: contact bounces, the hop off the rim, and the drop through the ring.
#include "play/collisions.h"

#include <cmath>

#include "play/basket.h"
#include "play/game_sound.h"
#include "play/play_clock.h"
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
    Tick now = playTick();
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

bool isPointInside(int point, int cx, int cy) {
    int dx = cx - net.contact[point].x;
    int dy = cy - net.contact[point].height;
    return float(ball.radius) > std::sqrt(float(dx * dx + dy * dy));
}

// y is the height of the ball's top edge there, taken against the previous step's.
bool isDroppingThroughRing(int cx, int cy, float y) {
    const ContactPoint& front = net.contact[1];
    const ContactPoint& back = net.contact[2];
    bool betweenRimEnds = front.x + ball.radius <= cx && cx <= back.x - ball.radius;
    bool justBelowRimLine = front.height - ball.radius < cy && cy < front.height;
    bool descending = float(ball.lastStepY) > y;
    return betweenRimEnds && justBelowRimLine && descending;
}

int centreX(float x) { return int(float(ball.radius) + x); }
int centreY(float y) { return int(y - float(ball.radius)); }

// What the ball meets with its top-left corner at (x, y up).
struct Meeting {
    bool point[4] = {};
    bool basket = false;
};

Meeting meetingAt(float x, float y) {
    Meeting meeting;
    for (int i = 1; i <= 3; ++i) meeting.point[i] = isPointInside(i, centreX(x), centreY(y));
    meeting.basket = isDroppingThroughRing(centreX(x), centreY(y), y);
    return meeting;
}

bool meetsAnything(const Meeting& m) { return m.basket || m.point[1] || m.point[2] || m.point[3]; }

// The step's own place still shows all of it: the ball did not pass through anything on the way.
bool stillMetAtEnd(const Meeting& m, const Meeting& atEnd) {
    if (m.basket && !atEnd.basket) return false;
    for (int i = 1; i <= 3; ++i)
        if (m.point[i] && !atEnd.point[i]) return false;
    return true;
}

void scoreBasket() {
    shot.scored = 1;
    playBasket();
    resolveShot();
}

// The centre stays where the step found it, even after a bounce moves the ball.
void meetNet(int cx, int cy) {
    for (int i = 1; i <= 3; ++i)
        if (isPointInside(i, cx, cy)) bounceOffPoint(i, cx - net.contact[i].x, cy - net.contact[i].height);
    if (isDroppingThroughRing(cx, cy, ball.y)) scoreBasket();
}

}  // namespace

// A fast ball can cross a rim end, the board or the ring between two frames: its path from where the window still
// shows it is followed a pixel at a time, and the first place that meets something decides, unless the step's own
// place meets the same.
void checkNetContact() {
    const float toX = ball.x, toY = ball.y;
    const float fromX = float(ball.windowX), fromY = float(screen.workBottom - ball.windowY);
    const Meeting atEnd = meetingAt(toX, toY);
    const int samples = int(std::ceil(std::hypot(toX - fromX, toY - fromY)));
    for (int k = 1; k < samples; ++k) {
        const float share = float(k) / float(samples);
        const float x = fromX + (toX - fromX) * share, y = fromY + (toY - fromY) * share;
        const Meeting meeting = meetingAt(x, y);
        if (!meetsAnything(meeting)) continue;
        if (stillMetAtEnd(meeting, atEnd)) break;
        ball.x = x;
        ball.y = y;
        meetNet(centreX(x), centreY(y));
        return;
    }
    meetNet(centreX(toX), centreY(toY));
}

void bounceOffContact(int dx, int dy) {
    float angle = std::atan2(float(dy), float(dx == 0 ? 1 : dx));
    ball.vy = physics.gravity * ball.stepTime + ball.launchVY;
    float speed = std::sqrt(ball.vx * ball.vx + ball.vy * ball.vy);
    Tick now = playTick();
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
