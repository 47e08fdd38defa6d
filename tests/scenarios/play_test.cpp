// Play on the simulated desktop: grab, drag and throw, a basket, no trace left, hide and show, quitting, a game.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/files.h"
#include "tests/scenarios/scenario.h"

namespace {

constexpr std::uint32_t settleMs = 9000;
constexpr int rimLeft = 1024 - 162 + 47, rimRight = 1024 - 162 + 127;
constexpr int rimScreenY = 738 - (205 + 372 - 234);

// The cursor's place that holds the ball window at (x, y).
platform::Point cursorFor(int x, int y) { return {x + 13, y + 13}; }

using Play = ScenarioTest;

// From the settled ball, the cursor carries it to (x, y), holds it still and lets go: a drop from rest.
std::uint32_t dropBallAt(Input& input, platform::Point from, int x, int y) {
    const platform::Point grab = cursorFor(from.x, from.y);
    const platform::Point to = cursorFor(x, y);
    input.moveTo(settleMs, grab.x, grab.y).button(settleMs + 20, true);
    const std::uint32_t arrived = input.glide(settleMs + 40, grab.x, grab.y, to.x, to.y, 30);
    input.button(arrived + 200, false);
    return arrived + 200;
}

TEST_F(Play, ABallDroppedThroughTheRingIsABasket) {
    writeOptions();
    const platform::Point rest = restingBall(settleMs);
    Input input;
    const int x = (rimLeft + rimRight) / 2 - 25;
    const std::uint32_t released = dropBallAt(input, rest, x, rimScreenY - 80);
    play(input, released + 4000);
    EXPECT_TRUE(soundPlayed("GOAL", tickAt(released)));
    EXPECT_GT(ball.windowY, rimScreenY) << "the ball drops out of the net";
    EXPECT_GT(ball.windowX + 51, rimLeft - 60);
}

TEST_F(Play, ABallReleasedOnTheRimFallsBesideTheNet) {
    writeOptions();
    const platform::Point rest = restingBall(settleMs);
    Input input;
    const std::uint32_t released = dropBallAt(input, rest, rimLeft - 25, rimScreenY - 25);
    play(input, released + 300);
    EXPECT_FALSE(soundPlayed("GOAL"));
    EXPECT_EQ(ball.launchVX, 0);
    EXPECT_EQ(ball.windowX, 1024 - 162 - 51);
    EXPECT_GT(ball.windowY, 343) << "it falls from the height of the rim";
}

// Only the ball's disc and the net window differ from the desktop picture, whatever the ball went through: a ghost
// of an old ball, in the ball window's corners or anywhere on the screen, shows.
void expectOnlyBallAndNetOverTheDesktop() {
    const std::vector<std::uint32_t> seen = sim::screenAsSeen();
    const platform::Rect netRect = sim::windowRect(windows.net);
    const bool netShown = sim::windowVisible(windows.net);
    const int r = ball.diameter / 2;
    const int cx = ball.windowX + r, cy = ball.windowY + r;
    int wrong = 0;
    for (int y = 0; y < 738; ++y)
        for (int x = 0; x < 1024; ++x) {
            const bool onNet = netShown && x >= netRect.left && x < netRect.right && y >= netRect.top && y < netRect.bottom;
            const bool onBall = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= (r + 1) * (r + 1);
            if (onNet || onBall || seen[std::size_t(y) * 1024 + x] == sim::desktopPixel(x, y)) continue;
            if (++wrong <= 5) ADD_FAILURE() << "trace at (" << x << ", " << y << ")";
        }
    EXPECT_EQ(wrong, 0);
}

struct Desktop {
    const char* name;
    bool composited;
    std::uint32_t repaintDelayMs;
};

class NoTrace : public ScenarioTest, public ::testing::WithParamInterface<Desktop> {};

TEST_P(NoTrace, DraggingThrowingAndSettlingLeaveTheDesktopAsItWas) {
    config.composited = GetParam().composited;
    config.desktopRepaintDelay = GetParam().repaintDelayMs;
    writeOptions();
    const platform::Point rest = restingBall(settleMs);
    const platform::Point grab = cursorFor(rest.x, rest.y);
    Input input;
    input.moveTo(settleMs, grab.x, grab.y).button(settleMs + 20, true);
    // Round the screen, over the net and against the edges, at several speeds.
    std::uint32_t t = input.glide(settleMs + 40, grab.x, grab.y, 300, 150, 25);
    t = input.glide(t, 300, 150, 940, 300, 30);
    t = input.glide(t, 940, 300, 1020, 700, 20);
    t = input.glide(t, 1020, 700, 5, 730, 60);
    t = input.glide(t, 5, 730, 200, 400, 15);
    t = input.glide(t, 200, 400, 500, 250, 6);
    // The fast cursor is ahead of the ball when the button goes up, which throws it all the same.
    input.button(t, false).moveTo(t + 20, 505, 247);
    play(input, t + 12000);
    EXPECT_EQ(ball.atRest, 1);
    expectOnlyBallAndNetOverTheDesktop();
}

INSTANTIATE_TEST_SUITE_P(Desktops, NoTrace,
                         ::testing::Values(Desktop{"Plain", false, 0}, Desktop{"SlowToRepaint", false, 7},
                                           Desktop{"Composited", true, 0}),
                         [](const auto& info) { return info.param.name; });

// A drag so fast that the cursor leaves the ball behind ends where the button goes up: the ball is thrown, not
// left following a cursor that has gone elsewhere, and the net takes the next click again.
TEST_F(Play, ABallLeftBehindByAFastDragIsThrownWhenTheButtonGoesUp) {
    writeOptions();
    const platform::Point rest = restingBall(settleMs);
    const platform::Point grab = cursorFor(rest.x, rest.y);
    Input input;
    input.moveTo(settleMs, grab.x, grab.y).button(settleMs + 20, true);
    const std::uint32_t t = input.glide(settleMs + 40, grab.x, grab.y, grab.x - 250, grab.y - 300, 3);
    // The one move after the release is the last: nothing else comes over the ball to end the drag.
    input.button(t, false).moveTo(t + 20, 40, 40);
    play(input, t + 9000);
    EXPECT_EQ(ball.dragging, 0);
    EXPECT_EQ(ball.atRest, 1);
    EXPECT_GT(ball.windowY, 600) << "on the floor, not by the cursor";
}

TEST_F(Play, TheHideKeyHidesTheGameAndShowsItAgainInEitherCase) {
    writeOptions();
    Input input;
    input.key(3000, 'H', true).key(6000, 'H', false);
    play(input, 8000);
    const std::vector<sim::WindowEvent> ball = support::windowEventsOf("Swishbox");
    const sim::WindowEvent* hidden = nullptr;
    const sim::WindowEvent* shown = nullptr;
    for (const sim::WindowEvent& event : ball) {
        if (!hidden && event.tick >= tickAt(3000) && event.width == 1 && event.height == 1) hidden = &event;
        if (hidden && !shown && event.tick >= tickAt(6000) && event.width == 51) shown = &event;
        // No frame runs while the game is hidden.
        if (hidden && event.tick > hidden->tick && event.tick < tickAt(6000)) ADD_FAILURE() << "moved while hidden";
    }
    ASSERT_NE(hidden, nullptr);
    ASSERT_NE(shown, nullptr);
    bool netHidden = false, netShownAgain = false;
    for (const sim::WindowEvent& event : support::windowEventsOf("Swishbox Net")) {
        if (event.tick >= tickAt(3000) && event.tick < tickAt(6000)) netHidden |= !event.visible;
        if (event.tick >= tickAt(6000)) netShownAgain |= event.visible;
    }
    EXPECT_TRUE(netHidden);
    EXPECT_TRUE(netShownAgain);
    EXPECT_EQ(modes.hidden, 0);
    EXPECT_TRUE(sim::windowVisible(windows.net));
}

// The hidden game is a 1 x 1 window at the corner; a right click there opens the menu, and RESUME plays on.
TEST_F(Play, AMenuOpenedWhileHiddenResumesIntoPlay) {
    writeOptions();
    Input input;
    input.key(3000, 'H', true).moveTo(4000, 0, 0).button(4020, true, true).button(4040, false, true);
    play(input, 5000);
    ASSERT_EQ(modes.menu, 1);
    ASSERT_EQ(menu.page, MenuPage::Top);
    const int resumeX = menu.windowX + 60, resumeY = menu.windowY + 265;
    input.moveTo(5000, resumeX, resumeY).button(5020, true).button(5040, false);
    play(input, 8000);
    EXPECT_EQ(modes.menu, 0);
    EXPECT_EQ(modes.hidden, 0);
    int movesAfterResume = 0;
    for (const sim::WindowEvent& event : support::windowEventsOf("Swishbox"))
        movesAfterResume += event.tick > tickAt(6000) && event.width > 0 && event.width < 100;   // not the menu
    EXPECT_GT(movesAfterResume, 10) << "the frames run again";
    EXPECT_TRUE(sim::windowVisible(windows.net));
}

class QuitKey : public ScenarioTest, public ::testing::WithParamInterface<platform::WParam> {};

TEST_P(QuitKey, WritesTheOptionsAndEndsWithExitCode0) {
    writeOptions();
    Input input;
    input.key(2500, GetParam());
    const sim::RunResult result = play(input, 10000);
    EXPECT_FALSE(result.quitAtDeadline);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(sim::records().exitCode, 0);
    bool saved = false;
    for (const sim::FileEvent& event : sim::records().files)
        saved |= event.name == platform::optionsFileName && event.write && event.tick >= tickAt(2500);
    EXPECT_TRUE(saved);
    EXPECT_LT(sim::elapsedMs(), 3000u);
}

INSTANTIATE_TEST_SUITE_P(Keys, QuitKey, ::testing::Values(platform::VkEscape, platform::VkF12),
                         [](const auto& info) { return info.param == platform::VkEscape ? "Escape" : "F12"; });

TEST_F(Play, ARightClickOnTheBallTurnsItIntoTheMenu) {
    writeOptions();
    const platform::Point rest = restingBall(settleMs);
    const platform::Point cursor = cursorFor(rest.x, rest.y);
    Input input;
    input.moveTo(settleMs, cursor.x, cursor.y).button(settleMs + 20, true, true).button(settleMs + 40, false, true);
    play(input, settleMs + 2000);
    EXPECT_EQ(modes.menu, 1);
    EXPECT_EQ(menu.page, MenuPage::Top);
    EXPECT_FALSE(sim::windowVisible(windows.net));
}

class HeldStillRelease : public ScenarioTest, public ::testing::WithParamInterface<bool> {};

// The button goes up with no move after it: the ball leaves at once with the speed of the last moves, on the live
// desktop and over the frozen one alike.
TEST_P(HeldStillRelease, ThrowsWithTheSpeedOfTheLastMoves) {
    writeOptions(GetParam());
    const platform::Point rest = restingBall(settleMs);
    ASSERT_EQ(modes.fullScreen, GetParam() ? 1 : 0);
    const platform::Point grab = cursorFor(rest.x, rest.y);
    Input input;
    input.moveTo(settleMs, grab.x, grab.y).button(settleMs + 20, true);
    const std::uint32_t up = input.glide(settleMs + 40, grab.x, grab.y, 400, 300, 10);
    input.button(up, false);
    play(input, up + 150);
    EXPECT_EQ(ball.dragging, 0);
    EXPECT_EQ(ball.releaseX, 400);
    EXPECT_GT(ball.launchVX, 100);
    EXPECT_GT(ball.launchVY, 100);
    EXPECT_GT(ball.windowX, 400 - 13 + 20) << "the ball has flown on from the release";
}

INSTANTIATE_TEST_SUITE_P(Displays, HeldStillRelease, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FullScreen" : "Desktop"; });

// How many pixels of the ball's square at (x, y) differ between two screens.
int squareDifference(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after, int x, int y) {
    int differing = 0;
    for (int dy = 0; dy < 51; ++dy)
        for (int dx = 0; dx < 51; ++dx) {
            const std::size_t at = std::size_t(y + dy) * 1024 + std::size_t(x + dx);
            differing += before[at] != after[at];
        }
    return differing;
}

// The refused ball starts again from the centre; the frozen desktop at the rim shows no ball left behind.
TEST_F(Play, AFullScreenRimRefusalLeavesNoBallAtTheRim) {
    writeOptions(true);
    const platform::Point rest = restingBall(settleMs);
    const std::vector<std::uint32_t> before = sim::screenAsSeen();
    Input input;
    const int x = rimLeft - 25, y = rimScreenY - 25;
    const std::uint32_t up = dropBallAt(input, rest, x, y);
    const platform::Point cursor = cursorFor(x, y);
    input.moveTo(up + 20, cursor.x + 1, cursor.y);
    play(input, up + 320);
    ASSERT_EQ(modes.fullScreen, 1);
    ASSERT_LT(ball.windowX, x - 200) << "the throw was refused";
    EXPECT_EQ(squareDifference(before, sim::screenAsSeen(), x, y), 0);
}

// Without BACK.BMP the picture backdrop is the frozen desktop: M tosses the ball again and leaves no resting ball.
TEST_F(Play, WithoutTheBackPictureMLeavesNoBallWhereItLay) {
    writeOptions();
    options.backgroundPicture = 1;
    saveOptions(false);
    play(Input{}, 300);
    ASSERT_EQ(modes.fullScreen, 1);
    const std::vector<std::uint32_t> before = sim::screenAsSeen();
    Input input;
    const platform::Point rest = restingBall(settleMs, input);
    input.key(settleMs, 'M');
    play(input, settleMs + 300);
    ASSERT_LT(ball.windowY, rest.y - 100) << "the ball was tossed again";
    EXPECT_EQ(squareDifference(before, sim::screenAsSeen(), rest.x, rest.y), 0);
}

// The decoded court picture is the largest thing the game holds, and play on the live desktop never shows it.
TEST_F(Play, TheCourtPictureIsReadOnlyOnceFullScreenNeedsIt) {
    std::filesystem::copy_file(SWISHBOX_SOURCE_DIR "/resources/game/BACK.BMP", folder.path / "BACK.BMP");
    writeOptions();
    play(Input{}, 2000);
    ASSERT_EQ(modes.fullScreen, 0);
    EXPECT_EQ(bitmaps.backPicture, nullptr);
    options.backgroundPicture = 1;
    saveOptions(false);
    play(Input{}, 300);
    ASSERT_EQ(modes.fullScreen, 1);
    ASSERT_NE(bitmaps.backPicture, nullptr);
    EXPECT_EQ(platform::bitmapSize(bitmaps.backPicture).width, bitmaps.backPictureWidth);
    EXPECT_GT(bitmaps.backPictureWidth, 0);
}

TEST_F(Play, MTogglesTheHintPanel) {
    writeOptions();
    Input input;
    input.key(2000, 'M');
    play(input, 3000);
    EXPECT_EQ(options.showMessage, 0);
    input.key(3000, 'M');
    play(input, 4000);
    EXPECT_EQ(options.showMessage, 1);
}

void startTwoMinuteClock() { game.type = int(GameType::TwoMinClock); }

// Picks up the resting ball, carries it to the release point and throws it with the cursor's speed in px/ms over
// the last 100 ms; returns the time of the release.
std::uint32_t shoot(Input& input, std::uint32_t at, platform::Point rest, platform::Point release, double vx,
                    double vy) {
    const platform::Point grab = cursorFor(rest.x, rest.y);
    const int startX = release.x - int(vx * 100), startY = release.y - int(vy * 100);
    input.moveTo(at, grab.x, grab.y).button(at + 20, true);
    const std::uint32_t approached = input.glide(at + 40, grab.x, grab.y, startX, startY, 20);
    const std::uint32_t released = input.glide(approached, startX, startY, release.x, release.y, 20, 5);
    input.button(released, false);
    return released;
}

// A two-pointer from inside the line, a three-pointer from beyond it, and the whistle after two minutes.
TEST_F(Play, ATwoMinuteClockGameIsPlayedToItsEnd) {
    writeOptions();
    Input input;
    const platform::Point firstRest = restingBall(settleMs, input, startTwoMinuteClock);
    const std::uint32_t twoPointer = shoot(input, settleMs, firstRest, {430, 520}, 1.35, -1.2);
    const platform::Point secondRest = restingBall(twoPointer + settleMs, input, startTwoMinuteClock);
    const std::uint32_t threePointer = shoot(input, twoPointer + settleMs, secondRest, {330, 520}, 1.5, -1.2);
    play(input, 130000, startTwoMinuteClock);

    const std::uint32_t firstGoal = firstPlayed("GOAL", tickAt(twoPointer));
    const std::uint32_t secondGoal = firstPlayed("GOAL", tickAt(threePointer));
    EXPECT_NE(firstGoal, 0u);
    EXPECT_LT(firstGoal, tickAt(threePointer));
    EXPECT_NE(secondGoal, 0u);
    const std::uint32_t whistle = firstPlayed("WHISTLE");
    // The first second counts at the first frame; 120 more take at least 120 s, and the ball lay still by then.
    EXPECT_GE(whistle, tickAt(120000));
    EXPECT_LT(whistle, tickAt(128000));
    EXPECT_EQ(players[0].score, 2 + 3);
    EXPECT_EQ(game.clockSeconds, 0);
    EXPECT_EQ(modes.menu, 1);
    EXPECT_FALSE(sim::windowVisible(windows.net));
}

}  // namespace
