// The ball on the move: whole in every frame of a flight, with no compositor and under three; a drag sends what changed.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <chrono>
#include <thread>

#include "tests/x11/game_fixture.h"
#include "tests/x11/game_pictures.h"
#include "tests/x11/request_recorder.h"
#include "tests/x11/xserver.h"

namespace {

using namespace gametest;

bool overlaps(const xtest::Box& a, const xtest::Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

struct Compositor {
    const char* name;
    std::vector<std::string> argv;
};

// picom as the other tests run it, with shadows and fading; xcompmgr; xfwm4, whose settings need a session bus.
const Compositor noCompositor{"none", {}};
const Compositor picom{"picom", {"picom", "--config", "/dev/null", "--backend", "xrender", "--shadow", "--fading"}};
const Compositor xcompmgr{"xcompmgr", {"xcompmgr", "-c", "-f"}};
const Compositor xfwm4{"xfwm4", {"sh", "-c", "exec dbus-run-session xfwm4 --compositor=on 2>/dev/null"}};

class FlightOnScreenTest : public GameTest {
protected:
    void TearDown() override {
        xtest::stopChild(compositor);
        GameTest::TearDown();
    }

    void startCompositor(const Compositor& chosen) {
        if (chosen.argv.empty()) return;
        compositor = xtest::startChild(server, chosen.argv, {}, "");
        Atom selection = XInternAtom(server.display, "_NET_WM_CM_S0", False);
        ASSERT_TRUE(xtest::eventually([&] { return XGetSelectionOwner(server.display, selection) != None; }, 15000)) << chosen.name;
    }

    // Held at its centre, carried to the middle of the screen, then flicked up and to the left, away from the net.
    void flickBall() {
        xtest::Box b = xtest::windowBox(server, ball);
        int x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
        xtest::movePointer(server, x, y);
        xtest::pressButton(server, 1, true);
        for (int i = 1; i <= 25; ++i) {
            xtest::movePointer(server, x + (400 - x) * i / 25, y + (420 - y) * i / 25);
            usleep(15000);
        }
        for (int i = 1; i <= 5; ++i) {
            xtest::movePointer(server, 400 - 12 * i, 420 - 14 * i);
            usleep(15000);
        }
        xtest::pressButton(server, 1, false);
    }

    // Looks at the screen every 35 ms for 1.5 s after the release; frames with the ball's window near the net
    // are left out, since the net may hide part of the ball there.
    void expectTheBallInEveryFrame(const Compositor& chosen) {
        const BallLook look = lookOfBall("BALLS.bmp", ballDiameter);
        ASSERT_GT(look.discPixels, 1500);
        startCompositor(chosen);
        startInPlay(desktopOptions(false));
        xtest::Box netBox = xtest::windowBox(server, net);
        xtest::Box nearNet{netBox.left - 80, netBox.top - 80, netBox.right, netBox.bottom};
        flickBall();
        int sampled = 0, without = 0;
        auto next = std::chrono::steady_clock::now();
        for (int i = 0; i < 43; ++i) {
            xtest::Shot shot = xtest::screenshot(server);
            if (!overlaps(xtest::windowBox(server, ball), nearNet)) {
                ++sampled;
                int shown = ballPixelsShown(shot, look, netBox);
                if (shown < look.discPixels * 9 / 10) ++without;
            }
            next += std::chrono::milliseconds(35);
            std::this_thread::sleep_until(next);
        }
        std::printf("%s: %d of %d sampled frames without the whole ball\n", chosen.name, without, sampled);
        EXPECT_GE(sampled, 20);
        EXPECT_EQ(without, 0) << chosen.name;
        xtest::typeKey(server, XK_Escape);
        EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
    }

    xtest::Child compositor;
};

// A dragged ball moves its X window and keeps its pixels: a frame sends what changed, not the ball's square again.
TEST_P(FlightOnScreenTest, AFrameInADragSendsOnlyThePixelsItChanged) {
    startInPlay(desktopOptions(false));
    xtest::Box b = xtest::windowBox(server, ball);
    int x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
    xtest::movePointer(server, x, y);
    xtest::pressButton(server, 1, true);
    xtest::RequestRecorder recorder(server, ball);
    ASSERT_TRUE(recorder.started);
    for (int i = 1; i <= 60; ++i) {
        xtest::movePointer(server, x - 3 * i, y - 2 * i);
        usleep(15000);
        recorder.poll();
    }
    recorder.stop();
    xtest::pressButton(server, 1, false);
    EXPECT_GE(recorder.moves, 20);
    EXPECT_LT(recorder.pixelsPut, recorder.moves * ballDiameter * ballDiameter / 10);
}

TEST_P(FlightOnScreenTest, WithoutACompositor) { expectTheBallInEveryFrame(noCompositor); }
TEST_P(FlightOnScreenTest, UnderPicom) { expectTheBallInEveryFrame(picom); }
TEST_P(FlightOnScreenTest, UnderXcompmgr) { expectTheBallInEveryFrame(xcompmgr); }
TEST_P(FlightOnScreenTest, UnderTheXfwm4Compositor) { expectTheBallInEveryFrame(xfwm4); }

// The compositors are started by the tests themselves, on a server that has none of its own.
INSTANTIATE_TEST_SUITE_P(Xvfb, FlightOnScreenTest, ::testing::Values(false), [](const auto&) { return "Xvfb"; });

}  // namespace
