// The ball's flight: closed-form segments under gravity, drag and wind, with floor, ceiling and wall bounces.
#include "play/flight.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "play/collisions.h"
#include "play/game_sound.h"
#include "play/play_clock.h"
#include "play/scoring.h"
#include "state/state.h"

namespace {

constexpr float ceilingAboveWorkArea = 300;
constexpr float settleBand = 5;
constexpr float settleSpeed = 40;
constexpr float loudBounceSpeed = 60;
constexpr float stopSpeedX = 130;
constexpr float stopSpeedY = 30;
constexpr float windThatKeepsPushing = 40;
constexpr float fastWallSpeed = 200;
constexpr int nearNetMargin = 20;
// The speed tests were set for a work area 1024 wide (85 px a metre) under standard gravity.
constexpr float tunedPixelsPerMetre = 85;
constexpr float tunedGravity = 9.8f * tunedPixelsPerMetre;

// The speed tests compare whole pixels per second, as the truncated figures do.
float wholeMagnitude(float v) { return std::trunc(std::fabs(v)); }

float secondsSince(Tick start, Tick now) { return float(now - start) / 1000.0f; }

// A vertical speed test scales with the gravity in force: with frames of a fixed length, the figure left after a
// floor bounce grows with gravity, and a fixed limit would keep a ball on a wide screen, or a heavy ball, bouncing
// for ever.
float verticalLimit(float tuned) { return tuned * std::fabs(physics.gravity) / tunedGravity; }

// Horizontal speeds scale with the screen, as throws do.
float horizontalLimit(float tuned) { return tuned * screen.pixelsPerMetre / tunedPixelsPerMetre; }

const char* bounceSoundOf(int kind) {
    static const char* const sounds[] = {"BOUNCE", "BOUNCE", "MARBLE", "BEACHB", "TENNIS", "RIM", "EYE", "EARTH", "LAUGH"};
    if (kind < 0 || kind > 8) return nullptr;
    return sounds[kind];
}

int drawForFlight(int count) { return std::uniform_int_distribution<int>(0, count - 1)(flightRandom.engine); }

void bounceVertical() {
    float v = ball.launchVY + physics.gravity * ball.stepTime;
    double r = double(drawForFlight(30)) / 100.0;
    ball.launchVY = float(-(0.5 + r) * v);
    ball.y = float(ball.lastStepY);
    ball.launchY = ball.y;
    ball.launchTickY = playTick();
    ball.backspin = 0;
}

void bounceSideWall() {
    bool highOnTheRight = ball.y > float(net.elevation + net.height - 20) && ball.x > 100;
    if (!highOnTheRight && wholeMagnitude(ball.vx) > fastWallSpeed) {
        double r = double(drawForFlight(20)) / 100.0;
        ball.vx = float(-(0.35 + r) * ball.vx);
    } else {
        ball.vx = float(-0.8 * ball.vx);
    }
    ball.launchVX = ball.vx;
    shot.touched = 1;
    ball.launchTickX = playTick();
    ball.x = float(ball.lastStepX);
    ball.launchX = ball.x;
    ball.backspin = 0;
}

float screenY() { return float(screen.workBottom) - ball.y; }

bool isSettling() {
    return ball.vx == 0.0f && screenY() >= float(screen.workBottom - ball.diameter) - settleBand &&
           wholeMagnitude(ball.vy) <= verticalLimit(settleSpeed);
}

void updateVertical() {
    if (isSettling()) {
        if (ball.atRest == 0) {
            ball.atRest = 1;
            ball.restRefreshArmed = 1;
        }
        // The ball comes to rest at the height of the screen row it is drawn on.
        ball.y = float(screen.workBottom) - screenY();
        return;
    }
    float t = ball.stepTime;
    ball.vy = ball.launchVY - physics.gravity * t;
    ball.y = ball.launchVY * t + ball.launchY + physics.gravity * t * t / 2;
}

// A loud bounce sounds only until the first soft one after a launch.
void soundFloorBounce() {
    if (wholeMagnitude(ball.launchVY) > loudBounceSpeed) {
        const char* sound = bounceSoundOf(ball.kind);
        if (ball.bounceSoundCount == 0 && sound) playBallSound(sound);
    } else {
        ball.bounceSoundCount -= 1;
    }
}

bool isShotTrackedGame() {
    return game.type == int(GameType::ConsecutiveShots) || game.type == int(GameType::TwoPlayer);
}

void bounceOnFloor() {
    bounceVertical();
    if (isShotTrackedGame() && shot.underWay == 1) resolveShot();
    soundFloorBounce();
}

void updateHorizontal() {
    float t = ball.elapsedX;
    ball.stepTime = t;
    ball.x = ball.vx * t + ball.launchX;
    ball.vx = ball.launchVX / (t / 2 * physics.drag + 1) + t * physics.wind;
    if (ball.x > float(screen.workRight - ball.diameter) - 5) bounceSideWall();
    if (ball.x < 0) bounceSideWall();
    if (wholeMagnitude(ball.vx) < horizontalLimit(stopSpeedX) && wholeMagnitude(ball.vy) < verticalLimit(stopSpeedY) &&
        physics.wind <= windThatKeepsPushing)
        ball.vx = 0;
}

bool isNearNet() {
    return ball.x + float(ball.diameter) > float(screen.workRight - net.width - nearNetMargin) &&
           ball.y - float(ball.diameter) < float(net.elevation + net.height + nearNetMargin) &&
           ball.y > float(net.elevation - nearNetMargin);
}

// A fast ball may cross the net's box between two frames without ending a step near it; the window still shows
// where the previous step left it.
bool pathNearNet() {
    const float fromX = float(ball.windowX), fromY = float(screen.workBottom - ball.windowY);
    return std::max(fromX, ball.x) + float(ball.diameter) > float(screen.workRight - net.width - nearNetMargin) &&
           std::min(fromY, ball.y) - float(ball.diameter) < float(net.elevation + net.height + nearNetMargin) &&
           std::max(fromY, ball.y) > float(net.elevation - nearNetMargin);
}

void finishStep() {
    ball.lastStepX = int(ball.x);
    ball.lastStepY = int(ball.y);
    ball.windowX = int(ball.x);
    ball.windowY = int(screenY());
}

}  // namespace

void stepFlight() {
    ball.prevWindowX = int(ball.x);
    ball.prevWindowY = int(screenY());
    Tick now = playTick();
    ball.elapsedX = secondsSince(ball.launchTickX, now);
    ball.elapsedY = secondsSince(ball.launchTickY, now);
    ball.stepTime = ball.elapsedY;

    updateVertical();
    if (ball.y < float(ball.diameter)) bounceOnFloor();
    if (ball.y > float(screen.workBottom) + ceilingAboveWorkArea) bounceVertical();
    if (ball.vx != 0.0f || physics.wind >= windThatKeepsPushing) updateHorizontal();

    ball.nearNet = isNearNet() ? 1 : 0;
    if (ball.nearNet || pathNearNet()) checkNetContact();
    finishStep();
}

float gravityTimes(double factor) { return float(-9.8 * screen.pixelsPerMetre * factor); }
