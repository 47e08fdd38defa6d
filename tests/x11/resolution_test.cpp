// A change of resolution while the game runs: it goes on playing on a court laid out for the new size, and what it
// reads and leaves on the screen follows it.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "tests/x11/game_fixture.h"
#include "tests/x11/xserver.h"

namespace {

using namespace gametest;

// Changes the screen size under a running game, once to a larger and once to a smaller one, and
// checks where its windows end up. Each case starts at 1024 x 768, throws the ball, resizes and
// waits for rest before measuring. A second throw, hiding and leaving then show that the game
// still works on the new court.
struct Change {
    const char* name;
    int width, height;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the struct;
// without it a failure would print raw bytes.
void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

const Change changes[] = {
    {"Larger", 1280, 1024},
    {"Smaller", 800, 600},
};

class ResolutionTest : public GameFixture<Change> {
protected:
    void startDesktop() override { ASSERT_TRUE(xtest::startResizableServer(server, 1024, 768)) << server.failure; }

    void expectNoTraceOnTheScreen() {
        // The boxes are read once, before the polling, so the ball must already be at rest when
        // this is called.
        std::vector<xtest::Box> ours = {xtest::windowBox(server, ball), xtest::windowBox(server, net)};
        int wrong = -1;
        EXPECT_TRUE(xtest::eventually([&] { return (wrong = xtest::differencesOutside(xtest::screenshot(server), ours)) == 0; }, 5000))
            << wrong << " pixels off the desktop outside the game's windows on the " << server.width << " x " << server.height << " screen";
    }
};

TEST_P(ResolutionTest, TheGameGoesOnPlayingThroughAChangeInTheMiddleOfAThrow) {
    startInPlay(desktopOptions(false));
    throwBall();
    // No wait for rest comes between the throw and this change.
    ASSERT_TRUE(xtest::changeScreenSize(server, GetParam().width, GetParam().height));
    ASSERT_TRUE(ballAtRest());
    ASSERT_TRUE(running());
    const xtest::Box netBox = xtest::windowBox(server, net), ballBox = xtest::windowBox(server, ball);
    // Compared with the server's current width, 1280 in the larger case.
    EXPECT_EQ(netBox.right, server.width) << "the net stands at the new right edge";
    EXPECT_LT(netBox.bottom, server.height);
    EXPECT_GE(ballBox.top, 0);
    EXPECT_NEAR(ballBox.bottom, server.height, 1) << "the ball rests on the new floor";
    expectNoTraceOnTheScreen();
    throwBall();
    ASSERT_TRUE(ballAtRest());
    EXPECT_TRUE(inPlay());
    expectNoTraceOnTheScreen();
    expectTheHideKeyToHideAndShow();
    ASSERT_TRUE(ballAtRest());
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResolutionTest, ::testing::ValuesIn(changes), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
