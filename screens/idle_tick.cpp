// The menu-mode idle tick: the ball preview turns, the high-score list rolls and its lamps blink.
#include "screens/idle_tick.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/window.h"
#include "screens/ball_page.h"
#include "screens/high_score_screen.h"

namespace {

constexpr int lampFrames = 4;
constexpr int lampWidth = 80, lampHeight = 74;
constexpr int leftLampX = 5, rightLampX = 415, lampY = 100;

bool rollRuns() { return menu.page == MenuPage::HighScores && menu.overlay != MenuOverlay::ResetConfirm; }

void copyLamp(platform::Dc dc, int frame, int x) {
    platform::bitBlt(dc, x, lampY, lampWidth, lampHeight, gdi.spriteDC, frame * lampWidth, 0, platform::Rop::SrcCopy);
}

// The lamps change only in a tick that also rolled the list, so they stop with it.
void blinkLamps() {
    const Tick now = platform::tickCount();
    if (now - menuIdle.lampTick <= lampStepMs) return;
    menuIdle.lampTick = now;
    if (++menuIdle.lampFrame >= lampFrames) menuIdle.lampFrame = 0;
    platform::selectBitmap(gdi.spriteDC, bitmaps.lights);
    platform::Dc dc = platform::getDC(windows.ball);
    copyLamp(dc, menuIdle.lampFrame, leftLampX);
    copyLamp(dc, menuIdle.lampFrame + lampFrames, rightLampX);
    platform::releaseDC(windows.ball, dc);
}

// Ticks until a step `period` after `since` is due (the comparisons are "more than").
std::uint32_t untilDue(Tick now, Tick since, Tick period) {
    const Tick passed = now - since;
    return passed > period ? 0 : period + 1 - passed;
}

}  // namespace

void menuIdleTick() {
    const Tick now = platform::tickCount();
    if (menu.page == MenuPage::Ball && now - menuIdle.animationTick > previewStepMs) {
        menuIdle.animationTick = platform::tickCount();
        spinBallPreview(windows.ball);
    }
    if (rollRuns() && now - menuIdle.animationTick > rollStepMs) {
        menuIdle.animationTick = platform::tickCount();
        scrollHighScores(windows.ball);
        blinkLamps();
    }
}

std::uint32_t menuIdleWaitMs() {
    const Tick now = platform::tickCount();
    std::uint32_t wait = platform::waitForever;
    if (menu.page == MenuPage::Ball) wait = std::min(wait, untilDue(now, menuIdle.animationTick, previewStepMs));
    if (rollRuns()) wait = std::min(wait, untilDue(now, menuIdle.animationTick, rollStepMs));
    return wait;
}
