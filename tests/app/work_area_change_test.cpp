// A new work area while the game runs: the court is laid out again, in play, in the menus and while hidden.
#include <gtest/gtest.h>

#include "app/startup.h"
#include "platform/sim/sim.h"
#include "platform/window.h"
#include "play/ball_input.h"
#include "state/state.h"
#include "tests/app/desktop_fixture.h"
#include "tests/support/run_game.h"

namespace {

// The posted messages; paints wait for the frames, which these tests do not run.
void dispatchWaiting() {
    platform::Message message;
    // The peek only looks and getMessage takes the message out. A quit or a paint at the head of
    // the queue therefore ends the loop and stays queued.
    while (platform::peekMessage(message) && message.message != platform::WmQuit && message.message != platform::WmPaint) {
        platform::getMessage(message);
        platform::dispatchMessage(message);
    }
}

struct Change {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* what;
    int width, height;
    bool inMenu, hidden;
};

class WorkAreaChangeTest : public ::testing::TestWithParam<Change> {
protected:
    void SetUp() override {
        // The order counts: the simulated desktop first, then the records, then the windows, and
        // the assets and state last, on top of all three.
        sim::reset(desktopConfig(folder.path, false));
        resetGameState();
        ASSERT_TRUE(createWindows(platform::programInstance(), platform::ShowCommand::ShowNormal));
        initAssetsAndState();
        platform::showWindow(windows.net, platform::ShowCommand::Show);
        // Must match the key the test types, or the hidden case would never hide.
        options.hideKey = 'h';
    }
    void TearDown() override { releaseAssets(); }
    support::TestFolder folder;
};

TEST_P(WorkAreaChangeTest, TheCourtFollowsAndPlayGoesOnWhereItWas) {
    const Change& change = GetParam();
    // Measured from the right and bottom edges before the change. From 1024 by 738 to 1920 by 1050
    // the zone has to move 896 to the right and 312 down to keep both distances.
    const int zoneFromEdge = screen.workRight - zone.limitX, zoneFromFloor = screen.workBottom - zone.top;
    const float scale = screen.pixelsPerMetre;
    modes.menu = change.inMenu ? 1 : 0;
    // Hiding goes through the key handler, while the menu is only a flag set by hand. Both must be
    // in force before the area changes.
    if (change.hidden) hideKeyTyped('h');

    sim::changeWorkArea(change.width, change.height);
    // The change reaches the game as messages, so the new layout can be read only once the queue
    // is drained.
    dispatchWaiting();
    EXPECT_EQ(screen.workRight, change.width);
    EXPECT_EQ(screen.workBottom, change.height);
    EXPECT_EQ(screen.workRight - zone.limitX, zoneFromEdge) << "the shot zone keeps its distance from the net";
    EXPECT_EQ(screen.workBottom - zone.top, zoneFromFloor);
    // Whole pixel counts of this size are exact in a float, so plain equality holds.
    EXPECT_EQ(screen.workRight - settings.shotZone.cur, float(zoneFromEdge));
    EXPECT_FLOAT_EQ(screen.pixelsPerMetre, scale) << "the physics keeps its scale";
    const platform::Rect netAt = sim::windowRect(windows.net);
    EXPECT_EQ(netAt.right, change.width) << "the net stands at the new right edge";
    EXPECT_EQ(netAt.bottom, change.height - net.elevation);
    EXPECT_EQ(modes.menu, change.inMenu ? 1 : 0);
    EXPECT_EQ(modes.hidden, change.hidden ? 1 : 0);
    // The ball is tossed in again only in open play. In the menu and while hidden, the layout and
    // the unchanged modes are all that is checked.
    if (!change.inMenu && !change.hidden) {
        const platform::Rect ballAt = sim::windowRect(windows.ball);
        EXPECT_GE(ballAt.left, 0);
        EXPECT_LE(ballAt.right, change.width) << "tossed in again inside the new area";
        EXPECT_LE(ballAt.bottom, change.height);
        EXPECT_EQ(ball.atRest, 0);
    }
}

const Change changes[] = {
    {"LargerInPlay", 1920, 1050, false, false},
    {"SmallerInPlay", 800, 570, false, false},
    {"SmallerInTheMenu", 800, 570, true, false},
    {"LargerWhileHidden", 1920, 1050, false, true},
};

INSTANTIATE_TEST_SUITE_P(Changes, WorkAreaChangeTest, ::testing::ValuesIn(changes),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(WorkAreaChange, TheSameAreaAgainChangesNothingAndTheOldOneBringsTheOldCourtBack) {
    const support::TestFolder folder;
    sim::reset(desktopConfig(folder.path, false));
    resetGameState();
    ASSERT_TRUE(createWindows(platform::programInstance(), platform::ShowCommand::ShowNormal));
    initAssetsAndState();
    // A copy, since the global record itself is rewritten by each change.
    const ZoneRecord before = zone;
    const float netHeightMax = settings.netHeight.max;
    // The size the desktop already has.
    sim::changeWorkArea(1024, 738);
    dispatchWaiting();
    EXPECT_EQ(zone.limitX, before.limitX);
    sim::changeWorkArea(1600, 870);
    dispatchWaiting();
    sim::changeWorkArea(1024, 738);
    dispatchWaiting();
    // Out to 1600 and back is 576 pixels each way. The integers must return exactly, so a rounding
    // loss or a shift applied twice would show here.
    EXPECT_EQ(zone.limitX, before.limitX);
    EXPECT_EQ(zone.top, before.top);
    EXPECT_EQ(zone.threePointX, before.threePointX);
    EXPECT_FLOAT_EQ(settings.netHeight.max, netHeightMax);
    releaseAssets();
}

}  // namespace
