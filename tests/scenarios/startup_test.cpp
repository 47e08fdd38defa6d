// Start-up on the simulated desktop: where the windows go, the first run, a failed class registration.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "tests/scenarios/scenario.h"

namespace {

using StartUp = ScenarioTest;

struct WorkArea {
    int width, height;
};

class StartUpOnWorkArea : public ScenarioTest, public ::testing::WithParamInterface<WorkArea> {};

// The net is placed at the right edge at the static height first, and moves to the play height once play begins.
TEST_P(StartUpOnWorkArea, NetWindowMovesFromItsFirstPlaceToThePlayHeight) {
    // Every size in this test is worked out from the parameter, and the config must hold it before
    // writeOptions, because both writeOptions and play reset the desktop from that config.
    const WorkArea area = GetParam();
    config.workWidth = area.width;
    config.workHeight = area.height;
    // With these options play runs on the live desktop, where the net has a window of its own.
    // Without them the first run goes full screen and the net window stays hidden.
    writeOptions();
    play(Input{}, 9000);   // the tossed ball has come to rest
    const std::vector<sim::WindowEvent> net = support::windowEventsOf("Swishbox Net");
    ASSERT_FALSE(net.empty());
    const sim::WindowEvent* first = nullptr;
    // Events of another width are passed over, so the place checked is the first one at the net's
    // full width of 162.
    for (const sim::WindowEvent& event : net)
        if (event.width == 162 && !first) first = &event;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, area.width - 162);
    // On a work area 738 high the first top is 738 - 300 - 372 = 66. In play it is 738 - 205 - 372
    // = 161, so the net ends 95 pixels lower.
    EXPECT_EQ(first->y, area.height - 300 - 372);
    const platform::Rect now = sim::windowRect(windows.net);
    EXPECT_TRUE(sim::windowVisible(windows.net));
    EXPECT_EQ(now.left, area.width - 162);
    EXPECT_EQ(now.top, area.height - 205 - 372);
    EXPECT_EQ(now.bottom - now.top, 372);

    const std::vector<sim::WindowEvent> ball = support::windowEventsOf("Swishbox");
    ASSERT_FALSE(ball.empty());
    EXPECT_EQ(ball.front().x, 50);
    EXPECT_EQ(ball.front().y, 400);
    EXPECT_EQ(ball.front().width, 100);
    EXPECT_TRUE(sim::windowVisible(windows.ball));
    const platform::Rect square = sim::windowRect(windows.ball);
    EXPECT_EQ(square.right - square.left, 51);
    // The division is done in whole numbers before the conversion: 1024 / 12 gives 85 and 1280 /
    // 12 gives 106, so the floats can be compared exactly.
    EXPECT_EQ(screen.pixelsPerMetre, float(area.width / 12));
}

INSTANTIATE_TEST_SUITE_P(Sizes, StartUpOnWorkArea, ::testing::Values(WorkArea{1024, 738}, WorkArea{1280, 984}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(StartUp, TheFirstRunWritesTheOptionsAndPlaysOverTheFrozenDesktop) {
    play(Input{}, 2000);
    bool wroteOptions = false;
    // Name, write flag and full size must all match in one event; a read or a partial write does
    // not count.
    for (const sim::FileEvent& event : sim::records().files)
        wroteOptions |= event.name == platform::optionsFileName && event.write && event.bytes == std::size_t(optionsFileSize);
    EXPECT_TRUE(wroteOptions);
    EXPECT_EQ(modes.fullScreen, 1);
    const platform::Rect window = sim::windowRect(windows.ball);
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 0);
    // The test sets no work area, so 1024 by 738 is the config's own default.
    EXPECT_EQ(window.right, 1024);
    EXPECT_EQ(window.bottom, 738);
    EXPECT_FALSE(sim::windowVisible(windows.net));
}

TEST_F(StartUp, AClassThatCannotBeRegisteredShowsError1AndEndsWithExitCode0) {
    config.failClassRegistration = true;
    const sim::RunResult result = play(Input{}, 2000);
    EXPECT_EQ(result.exitCode, 0);
    // The run has to end by itself before the 2000 ms are up, not by being stopped at the
    // deadline.
    EXPECT_FALSE(result.quitAtDeadline);
    ASSERT_EQ(sim::records().messageBoxes.size(), 1u);
    EXPECT_EQ(sim::records().messageBoxes[0].text, "Error 1!");
    EXPECT_EQ(sim::records().messageBoxes[0].caption, "Swishbox");
    // No file event at all is allowed, so the failure must come before the options are read or
    // written.
    EXPECT_TRUE(sim::records().files.empty());
}

}  // namespace
