// The scenario driver's scripts that would wrap the clock or fill the memory are refused with the line that does it.
#include <gtest/gtest.h>

#include "platform/sim/sim.h"

namespace {

struct Refused {
    const char* text;
    int line;
};

TEST(HostileScripts, TimesPastTheClockAndEndlessDragsAreRefused) {
    const Refused cases[] = {
        {"wait 2147483647\nwait 2147483647\nwait 2\n", 3},
        {"drag 10 10 60001\n", 1},
        {"wait 2147483647\nwait 2147483647\ndrag 5 5 15\n", 3},
    };
    for (const Refused& c : cases) {
        sim::Script script;
        sim::ScriptError error;
        EXPECT_FALSE(sim::parseScript(c.text, script, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
    }
}

TEST(HostileScripts, ADragBetweenTheFarthestPointsStaysOnItsLine) {
    sim::Script script;
    sim::ScriptError error;
    ASSERT_TRUE(sim::parseScript("move -2147483648 2147483647\ndrag 2147483647 -2147483648 60000\n", script, error));
    ASSERT_GT(script.events.size(), 4000u);
    const sim::ScriptEvent& last = script.events[script.events.size() - 2];
    EXPECT_EQ(last.x, 2147483647);
    EXPECT_EQ(last.y, -2147483648);
    EXPECT_EQ(script.endMs, 60000u);
}

}  // namespace
