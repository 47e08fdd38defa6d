// Each desktop environment of the test matrix comes up as a player would have it, and goes away without a leftover.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <signal.h>

#include <filesystem>

#include "tests/x11/xserver.h"

namespace {

using xtest::Environment;

bool hasWindowManager(Environment environment) { return environment != Environment::Bare && environment != Environment::Picom; }

bool owned(xtest::Server& server, const char* selection) {
    return XGetSelectionOwner(server.display, XInternAtom(server.display, selection, False)) != None;
}

bool alive(pid_t pid) { return pid > 0 && (kill(pid, 0) == 0 || kill(-pid, 0) == 0); }

class EnvironmentTest : public ::testing::TestWithParam<Environment> {
protected:
    void TearDown() override { xtest::stopServer(server); }
    xtest::Server server;
};

TEST_P(EnvironmentTest, ComesUpShowingTheDesktopAndLeavesNothingBehind) {
    Environment environment = GetParam();
    ASSERT_TRUE(xtest::startServer(server, 640, 480, environment)) << server.failure;
    EXPECT_EQ(owned(server, "_NET_WM_CM_S0"), xtest::isComposited(environment));
    EXPECT_EQ(server.windowManager > 0, hasWindowManager(environment));
    // A window manager may still be drawing its first frame when it answers.
    int differences = -1;
    EXPECT_TRUE(xtest::eventually([&] { return (differences = xtest::differencesOutside(xtest::screenshot(server), {})) == 0; }, 5000))
        << differences << " pixels differ from the desktop";
    xtest::Box beneath{100, 100, 200, 160};
    ::Window window = xtest::openWindowBeneath(server, beneath, 0x0000FF);
    // A managed window shows once the manager has framed it and, under its compositor, drawn it: slow on a loaded machine.
    ASSERT_TRUE(xtest::eventually([&] { return xtest::screenshot(server).at(150, 130) == 0x0000FF; }, 15000));
    // A click beside the window must not reach it: a click inside after it comes later, so once that one has come
    // in, a press of the click beside would have come too.
    int presses = 0;
    auto clickInside = [&] {
        xtest::click(server, 150, 130, 1);
        int before = presses;
        xtest::eventually([&] { return (presses += xtest::buttonPressesOn(server, window)) > before; }, 5000);
    };
    clickInside();
    EXPECT_EQ(presses, 1);
    xtest::click(server, 250, 130, 1);
    clickInside();
    EXPECT_EQ(presses, 2);
    pid_t group[] = {server.xvfb, server.windowManager, server.compositor};
    std::string home = server.home;
    xtest::stopServer(server);
    for (pid_t pid : group) EXPECT_FALSE(alive(pid)) << "process " << pid << " or its group outlived the server";
    EXPECT_FALSE(std::filesystem::exists(home));
}

INSTANTIATE_TEST_SUITE_P(Desktops, EnvironmentTest, ::testing::ValuesIn(xtest::allEnvironments),
                         [](const auto& info) { return std::string(xtest::environmentName(info.param)); });

}  // namespace
