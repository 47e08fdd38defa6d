// The main loop: nothing runs once the ball window is gone.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/scenarios/scenario.h"

namespace {

using MainLoop = ScenarioTest;

// The window's destruction frees every picture and context a frame draws with.
TEST_F(MainLoop, TheGameEndsInTheMillisecondTheBallWindowIsDestroyed) {
    writeOptions();
    Input input;
    input.key(3000, platform::VkEscape);
    play(input, 10000);
    const std::vector<sim::WindowEvent> ballWindow = support::windowEventsOf("Swishbox");
    ASSERT_FALSE(ballWindow.empty());
    EXPECT_FALSE(ballWindow.back().visible);
    EXPECT_EQ(sim::findWindow("Swishbox"), nullptr);
    EXPECT_EQ(tickAt(sim::elapsedMs()), ballWindow.back().tick);
    EXPECT_EQ(sim::records().exitCode, 0);
}

}  // namespace
