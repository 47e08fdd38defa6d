// The game at scale 2 on a 3840 x 2160 screen: the scale-1 picture of 1920 x 1080 enlarged, crisp, traceless, pointed at.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/common/device_scale.h"
#include "tests/x11/game_fixture.h"
#include "tests/x11/game_pictures.h"
#include "tests/x11/xserver.h"

namespace {

using namespace gametest;

constexpr int titleWidth = 546, ballSize = 51, topPageWidth = 160, topPageHeight = 300;

int channel(std::uint32_t pixel, int shift) { return int((pixel >> shift) & 0xFF); }

// How a screen at twice the size compares with the screen it should enlarge.
struct Likeness {
    double offPixels = 0;    // share of device pixels off every colour near their place at scale 1
    double offBlocks = 0;    // share of program pixels whose 2 x 2 block averages to another colour
    double softEdges = 0;    // share of sharp edges at scale 1 that come out blurred at scale 2
};

// Antialiasing and the finer sampling of stretched pictures may move an edge by one program pixel and give it
// colours between its two sides; nothing more. A device pixel is off when it lies outside the colours of the
// 3 x 3 program pixels around its place, widened by `slack`; a block is off when its average is `slack` away from
// the program pixel; an edge is soft when both device pixels at it lie between its two sides.
Likeness compare(const xtest::Shot& big, const xtest::Shot& small, const std::vector<xtest::Box>& moving) {
    constexpr int slack = 40, sharpStep = 120;
    long offPixels = 0, offBlocks = 0, edges = 0, soft = 0, compared = 0;
    auto near = [](std::uint32_t a, std::uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(channel(a, shift) - channel(b, shift)) > slack) return false;
        return true;
    };
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            if (std::any_of(moving.begin(), moving.end(), [&](const xtest::Box& b) { return b.contains(x, y); })) continue;
            ++compared;
            int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    std::uint32_t p = small.at(std::clamp(x + dx, 0, small.width - 1), std::clamp(y + dy, 0, small.height - 1));
                    for (int c = 0; c < 3; ++c) {
                        low[c] = std::min(low[c], channel(p, 8 * c));
                        high[c] = std::max(high[c], channel(p, 8 * c));
                    }
                }
            int sum[3] = {0, 0, 0};
            for (int i = 0; i < 4; ++i) {
                std::uint32_t p = big.at(2 * x + i % 2, 2 * y + i / 2);
                bool inside = true;
                for (int c = 0; c < 3; ++c) {
                    sum[c] += channel(p, 8 * c);
                    inside = inside && channel(p, 8 * c) >= low[c] - slack && channel(p, 8 * c) <= high[c] + slack;
                }
                offPixels += !inside;
            }
            std::uint32_t mean = std::uint32_t((sum[2] / 4) << 16 | (sum[1] / 4) << 8 | sum[0] / 4);
            offBlocks += !near(mean, small.at(x, y));
            if (x + 1 < small.width) {
                std::uint32_t left = small.at(x, y), right = small.at(x + 1, y);
                int step = 0;
                for (int shift : {0, 8, 16}) step = std::max(step, std::abs(channel(left, shift) - channel(right, shift)));
                if (step >= sharpStep) {
                    ++edges;
                    auto between = [&](std::uint32_t p) { return !near(p, left) && !near(p, right); };
                    soft += between(big.at(2 * x + 1, 2 * y)) && between(big.at(2 * x + 2, 2 * y));
                }
            }
        }
    double pixels = double(compared);
    return {double(offPixels) / (4 * pixels), double(offBlocks) / pixels, edges ? double(soft) / double(edges) : 1.0};
}

bool looksLike(const Likeness& l) { return l.offPixels < 0.0005 && l.offBlocks < 0.012 && l.softEdges < 0.03; }

std::string describe(const Likeness& l) {
    char text[160];
    std::snprintf(text, sizeof text, "%.4f %% of device pixels off, %.4f %% of blocks off, %.2f %% of sharp edges blurred", 100 * l.offPixels,
                  100 * l.offBlocks, 100 * l.softEdges);
    return text;
}

// The same screen moved by one program pixel, blurred, or with the scale-1 screen in its top-left quarter:
// what a wrong offset, a smoothing enlargement or a missing scale would show.
xtest::Shot shifted(const xtest::Shot& shot, int by) {
    xtest::Shot moved = shot;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            moved.pixels[std::size_t(y) * std::size_t(shot.width) + std::size_t(x)] = shot.at(std::max(0, x - by), std::max(0, y - by));
    return moved;
}

xtest::Shot blurred(const xtest::Shot& shot) {
    xtest::Shot soft = shot;
    for (int y = 1; y + 1 < shot.height; ++y)
        for (int x = 1; x + 1 < shot.width; ++x) {
            std::uint32_t result = 0;
            for (int shift : {0, 8, 16}) {
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) sum += channel(shot.at(x + dx, y + dy), shift);
                result |= std::uint32_t(sum / 9) << shift;
            }
            soft.pixels[std::size_t(y) * std::size_t(shot.width) + std::size_t(x)] = result;
        }
    return soft;
}

xtest::Shot unscaled(const xtest::Shot& small, const xtest::Shot& big) {
    xtest::Shot corner = big;
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) corner.pixels[std::size_t(y) * std::size_t(big.width) + std::size_t(x)] = small.at(x, y);
    return corner;
}

// What moves with the clock on the court: the ball, which comes to rest somewhere along the floor, and the
// scoreboard's ticker; and the panel below the work area, which shows each server's own desktop. In program pixels.
const std::vector<xtest::Box> moving{{0, 1050 - ballSize - 4, 1920, 1080}, {1750, 528, 1920, 550}};

bool sameOutside(const xtest::Shot& a, const xtest::Shot& b, const xtest::Box& ticker) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!ticker.contains(x, y) && a.at(x, y) != b.at(x, y)) return false;
    return true;
}

class HiDpiTest : public GameFixture<bool> {
protected:
    void startDesktop() override { startAt(2); }

    // A screen of 1920 x 1080 program pixels at the scale, with a panel of 30 of them at the bottom.
    void startAt(int chosen) {
        xtest::stopChild(game);
        xtest::stopServer(server);
        fs::remove_all(folder);
        scale = chosen;
        ASSERT_TRUE(xtest::startServer(server, 1920 * scale, 1080 * scale, GetParam())) << server.failure;
        xtest::setWorkArea(server, {0, 0, 1920 * scale, 1050 * scale});
    }

    std::vector<std::string> environment() const {
        std::vector<std::string> env = silentAudio;
        env.push_back("SWISHBOX_SCALE=" + std::to_string(scale));
        return env;
    }

    void leaveTitleAtScale() {
        ASSERT_TRUE(xtest::eventually([&] { return width(ball) == titleWidth * scale; }, 10000));
        xtest::Box title = xtest::windowBox(server, ball);
        clickOnBall(title.left + 150 * scale, title.top + 110 * scale, 1);
        ASSERT_TRUE(xtest::eventually([&] { return width(ball) != titleWidth * scale; }, 10000));
    }

    // The first start: through the title into play over the court picture, until the screen stands still.
    xtest::Shot playOverThePicture() {
        start(Picture::Shipped, "", environment());
        leaveTitleAtScale();
        EXPECT_TRUE(xtest::eventually([&] { return width(ball) == 1920 * scale; }, 10000));
        xtest::Shot last, now;
        int same = 0;
        EXPECT_TRUE(xtest::eventually([&] {
            last = now;
            now = xtest::screenshot(server);
            const xtest::Box& t = moving[1];
            bool still = sameOutside(now, last, {t.left * scale, t.top * scale, t.right * scale, t.bottom * scale});
            same = still && xtest::differencesOutside(now, {}) > now.width * now.height / 2 ? same + 1 : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            return same >= 3;
        }, 30000));
        return now;
    }

    void startInPlayAtScale() {
        start(Picture::Missing, desktopOptions(false), environment());
        leaveTitleAtScale();
        net = xtest::findWindowNamed(server, "Swishbox Net", 10000);
        ASSERT_NE(net, 0u);
        ASSERT_TRUE(xtest::eventually([&] { return width(ball) == ballSize * scale && xtest::isViewable(server, net); }, 10000));
        ASSERT_TRUE(ballAtRest());
    }

    int scale = 2;
};

TEST_P(HiDpiTest, TheScreenIsTheScaleOneScreenEnlargedAndCrisp) {
    startAt(1);
    const xtest::Shot small = playOverThePicture();
    startAt(2);
    const xtest::Shot big = playOverThePicture();
    ASSERT_EQ(big.width, 2 * small.width);
    const Likeness same = compare(big, small, moving);
    std::printf("scale 2 against scale 1 enlarged: %s\n", describe(same).c_str());
    EXPECT_TRUE(looksLike(same)) << describe(same);
    for (const auto& [fault, shot] : {std::pair{"moved by a program pixel", shifted(big, 2)}, {"blurred", blurred(big)},
                                      {"not scaled", unscaled(small, big)}}) {
        const Likeness wrong = compare(shot, small, moving);
        std::printf("%s: %s\n", fault, describe(wrong).c_str());
        EXPECT_FALSE(looksLike(wrong)) << fault << ": " << describe(wrong);
    }
    // The README's HiDPI picture is cut from this screen.
    if (const char* path = std::getenv("SWISHBOX_HIDPI_SHOT")) {
        std::vector<unsigned char> rgb;
        for (std::uint32_t p : big.pixels) rgb.insert(rgb.end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8), static_cast<unsigned char>(p)});
        EXPECT_NE(stbi_write_png(path, big.width, big.height, 3, rgb.data(), big.width * 3), 0);
    }
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

TEST_P(HiDpiTest, ThrowsLeaveNoTraceAndTheBallShowsThroughItsMask) {
    startInPlayAtScale();
    throwBall();
    ASSERT_TRUE(ballAtRest());
    xtest::Box b = expectOnlyTheRestingBallAndNetShow();
    EXPECT_EQ(b.right - b.left, ballSize * scale);
    xtest::typeKey(server, XK_h);
    EXPECT_TRUE(xtest::eventually([&] { return xtest::differencesOutside(xtest::screenshot(server), {}) == 0; }, 10000));
    xtest::typeKey(server, XK_h, true);
    EXPECT_TRUE(xtest::eventually([&] { return xtest::isViewable(server, net); }, 10000));
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

// Without SWISHBOX_SCALE the desktop's Xft.dpi sets the scale; SWISHBOX_SCALE overrides it.
TEST_P(HiDpiTest, TheScaleFollowsTheDesktopsDpiUnlessThePlayerSetsIt) {
    const std::string resources = "Xft.antialias:\t1\nXft.dpi:\t192\n";
    Display* d = server.display;
    XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, "RESOURCE_MANAGER", False), XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()), int(resources.size()));
    XSync(d, False);
    struct Case {
        const char* setting;
        int expected;
    };
    for (const Case& c : {Case{"", 2}, Case{"SWISHBOX_SCALE=1", 1}, Case{"SWISHBOX_SCALE=3", 3}}) {
        const int expected = c.expected;
        const char* override = c.setting;
        std::vector<std::string> env = silentAudio;
        if (*override) env.push_back(override);
        fs::remove_all(folder);
        start(Picture::Missing, desktopOptions(false), env);
        EXPECT_TRUE(xtest::eventually([&] { return width(ball) == titleWidth * expected; }, 10000)) << override << ": " << width(ball);
        // Escape leaves the title for play, then quits.
        xtest::typeKey(server, XK_Escape);
        EXPECT_TRUE(xtest::eventually([&] { return width(ball) == ballSize * expected; }, 10000)) << override << ": " << width(ball);
        xtest::typeKey(server, XK_Escape);
        EXPECT_EQ(xtest::waitForExit(game, 10000), 0) << override;
    }
}

// The ball in flight shows whole in every frame a reader of the screen takes, away from the net.
TEST_P(HiDpiTest, TheFlyingBallShowsWholeInEveryFrame) {
    const BallLook look = lookOfBall(platform::scaledResourceName("BALLS", platform::DeviceScale{scale * 4}) + ".png", ballSize * scale);
    ASSERT_GT(look.discPixels, 4 * 1500);
    startInPlayAtScale();
    xtest::Box netBox = xtest::windowBox(server, net);
    xtest::Box nearNet{netBox.left - 80 * scale, netBox.top - 80 * scale, netBox.right, netBox.bottom};
    xtest::Box b = xtest::windowBox(server, ball);
    int x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
    const int carriedX = 800 * scale, carriedY = 840 * scale;
    xtest::movePointer(server, x, y);
    xtest::pressButton(server, 1, true);
    for (int i = 1; i <= 25; ++i) {
        xtest::movePointer(server, x + (carriedX - x) * i / 25, y + (carriedY - y) * i / 25);
        usleep(15000);
    }
    for (int i = 1; i <= 5; ++i) {
        xtest::movePointer(server, carriedX - 12 * scale * i, carriedY - 14 * scale * i);
        usleep(15000);
    }
    xtest::pressButton(server, 1, false);
    int sampled = 0, without = 0;
    for (int i = 0; i < 30; ++i) {
        xtest::Shot shot = xtest::screenshot(server);
        xtest::Box now = xtest::windowBox(server, ball);
        bool byTheNet = now.left < nearNet.right && nearNet.left < now.right && now.top < nearNet.bottom && nearNet.top < now.bottom;
        if (!byTheNet) {
            ++sampled;
            without += ballPixelsShown(shot, look, netBox) < look.discPixels * 9 / 10;
        }
        usleep(35000);
    }
    EXPECT_GE(sampled, 10);
    EXPECT_EQ(without, 0) << without << " of " << sampled << " frames without the whole ball";
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

// Windows of other programs beneath ours show and take the clicks through the see-through parts, at the scale.
TEST_P(HiDpiTest, WhatIsNotTheBallOrTheNetShowsAndTakesClicksBeneath) {
    constexpr std::uint32_t blue = 0x0000C0;
    startInPlayAtScale();
    const xtest::Box ballBox = xtest::windowBox(server, ball), netBox = xtest::windowBox(server, net);
    ::Window other = xtest::openWindowBeneath(server, {ballBox.left - 40, netBox.top, netBox.right, ballBox.bottom}, blue);
    ASSERT_TRUE(xtest::eventually([&] { return xtest::screenshot(server).at(ballBox.left + 1, ballBox.top + 1) == blue; }, 5000));
    xtest::Shot shot = xtest::screenshot(server);
    int through = 0;
    for (int y = netBox.top; y < netBox.bottom; ++y)
        for (int x = netBox.left; x < netBox.right; ++x) through += shot.at(x, y) == blue;
    EXPECT_GT(through, (netBox.right - netBox.left) * (netBox.bottom - netBox.top) / 4);
    xtest::buttonPressesOn(server, other);
    xtest::click(server, ballBox.left + 2, ballBox.top + 2, 1);
    xtest::click(server, ballBox.right - 3, ballBox.bottom - 3, 1);
    int presses = 0;
    xtest::eventually([&] { return (presses += xtest::buttonPressesOn(server, other)) >= 2; }, 3000);
    EXPECT_EQ(presses, 2);
    usleep(300000);
    EXPECT_EQ(xtest::windowBox(server, ball), ballBox) << "the ball took a click meant for the window beneath";
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

// The held ball keeps its grip under the pointer, and the menu's rows answer where they are drawn.
TEST_P(HiDpiTest, ThePointerLandsWhereThePlayerSeesIt) {
    constexpr int grabOffset = 13;   // program pixels from the held ball's top-left to the pointer
    startInPlayAtScale();
    xtest::Box b = xtest::windowBox(server, ball);
    int x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
    const int heldX = 1920, heldY = 1000;
    xtest::movePointer(server, x, y);
    xtest::pressButton(server, 1, true);
    for (int i = 1; i <= 40; ++i) {
        xtest::movePointer(server, x + (heldX - x) * i / 40, y + (heldY - y) * i / 40);
        usleep(15000);
    }
    const xtest::Box held{heldX - grabOffset * scale, heldY - grabOffset * scale, heldX + (ballSize - grabOffset) * scale,
                          heldY + (ballSize - grabOffset) * scale};
    EXPECT_TRUE(xtest::eventually([&] { return xtest::windowBox(server, ball) == held; }, 5000))
        << "the ball's window stands at " << xtest::windowBox(server, ball).left << "," << xtest::windowBox(server, ball).top;
    // Held still for longer than the throw's trail of mouse moves, it drops straight down when let go.
    usleep(300000);
    xtest::pressButton(server, 1, false);
    ASSERT_TRUE(ballAtRest());
    b = xtest::windowBox(server, ball);
    EXPECT_EQ(b.left, held.left);
    clickOnBall((b.left + b.right) / 2, (b.top + b.bottom) / 2, 3);
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) == topPageWidth * scale && height(ball) == topPageHeight * scale; }, 10000));
    // OPTIONS, its OK button, then RESUME: each answers only where it is drawn.
    auto clickAt = [&](int x, int y) { clickOnBall(xtest::windowBox(server, ball).left + x * scale, xtest::windowBox(server, ball).top + y * scale, 1); };
    clickAt(80, 67);
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) == 250 * scale && height(ball) == 310 * scale; }, 10000));
    clickAt(130, 275);
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) == topPageWidth * scale && height(ball) == topPageHeight * scale; }, 10000));
    clickAt(80, 267);
    EXPECT_TRUE(xtest::eventually([&] { return width(ball) == ballSize * scale && xtest::isViewable(server, net); }, 10000));
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

INSTANTIATE_TEST_SUITE_P(Desktops, HiDpiTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Composited" : "Plain"; });

}  // namespace
