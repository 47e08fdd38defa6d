// The game at scales 1.25, 1.5 and 2 on a screen of 1920 x 1080 program pixels (2400 x 1350, 2880 x 1620,
// 3840 x 2160): the scale-1 picture enlarged, crisp, traceless, pointed at.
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
using platform::DeviceScale;
using platform::toDevice;

constexpr int titleWidth = 546, ballSize = 51, topPageWidth = 160, topPageHeight = 300;

int channel(std::uint32_t pixel, int shift) { return int((pixel >> shift) & 0xFF); }

// How a screen at a scale compares with the scale-1 screen it should enlarge.
struct Likeness {
    double offPixels = 0;    // share of device pixels off every colour near their place at scale 1
    double offBlocks = 0;    // share of program pixels whose block of device pixels averages to another colour
    double softEdges = 0;    // share of sharp edges at scale 1 that come out blurred at the scale
};

// Antialiasing, the finer sampling of stretched pictures and, at a fractional scale, the one device pixel that an
// enlarged picture blends where a program pixel's edge falls inside it, may move an edge by one program pixel and
// give it colours between its two sides; nothing more. A program pixel's block is the device pixels from toDevice
// of its edges. A device pixel is off when it lies outside the colours of the 3 x 3 program pixels around its
// place, widened by `slack`; a block is off when its average is `slack` away from the program pixel; an edge is
// soft when both device pixels at it lie between its two sides.
Likeness compare(const xtest::Shot& big, const xtest::Shot& small, DeviceScale scale, const std::vector<xtest::Box>& moving) {
    constexpr int slack = 40, sharpStep = 120;
    long offPixels = 0, offBlocks = 0, edges = 0, soft = 0, compared = 0, devicePixels = 0;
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
            int sum[3] = {0, 0, 0}, count = 0;
            for (int by = toDevice(y, scale); by < toDevice(y + 1, scale); ++by)
                for (int bx = toDevice(x, scale); bx < toDevice(x + 1, scale); ++bx) {
                    std::uint32_t p = big.at(bx, by);
                    bool inside = true;
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += channel(p, 8 * c);
                        inside = inside && channel(p, 8 * c) >= low[c] - slack && channel(p, 8 * c) <= high[c] + slack;
                    }
                    offPixels += !inside;
                    ++count;
                }
            devicePixels += count;
            std::uint32_t mean = std::uint32_t((sum[2] / count) << 16 | (sum[1] / count) << 8 | sum[0] / count);
            offBlocks += !near(mean, small.at(x, y));
            if (x + 1 < small.width) {
                std::uint32_t left = small.at(x, y), right = small.at(x + 1, y);
                int step = 0;
                for (int shift : {0, 8, 16}) step = std::max(step, std::abs(channel(left, shift) - channel(right, shift)));
                if (step >= sharpStep) {
                    ++edges;
                    auto between = [&](std::uint32_t p) { return !near(p, left) && !near(p, right); };
                    const int edge = toDevice(x + 1, scale), row = toDevice(y, scale);
                    soft += between(big.at(edge - 1, row)) && between(big.at(edge, row));
                }
            }
        }
    double pixels = double(compared);
    return {double(offPixels) / double(devicePixels), double(offBlocks) / pixels, edges ? double(soft) / double(edges) : 1.0};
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
    if (by <= 0) return shot;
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

// A box of program pixels on the screen, each edge through the one rounding.
xtest::Box onScreen(const xtest::Box& box, DeviceScale scale) {
    return {toDevice(box.left, scale), toDevice(box.top, scale), toDevice(box.right, scale), toDevice(box.bottom, scale)};
}

bool sameOutside(const xtest::Shot& a, const xtest::Shot& b, const xtest::Box& ticker) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!ticker.contains(x, y) && a.at(x, y) != b.at(x, y)) return false;
    return true;
}

// A desktop, plain or composited, at a scale.
struct HiDpiDesktop {
    bool composited;
    int quarters;
};

class HiDpiTest : public GameFixture<HiDpiDesktop> {
protected:
    void startDesktop() override { startAt({GetParam().quarters}); }

    // A screen of 1920 x 1080 program pixels at the scale, with a panel of 30 of them at the bottom.
    void startAt(DeviceScale chosen) {
        xtest::stopChild(game);
        xtest::stopServer(server);
        fs::remove_all(folder);
        scale = chosen;
        ASSERT_TRUE(xtest::startServer(server, at(1920), at(1080), GetParam().composited)) << server.failure;
        xtest::setWorkArea(server, {0, 0, at(1920), at(1050)});
    }

    int at(int program) const { return toDevice(program, scale); }

    std::vector<std::string> environment() const {
        std::vector<std::string> env = silentAudio;
        env.push_back("SWISHBOX_SCALE=" + std::to_string(scale.quarters / 4) + "." + std::to_string(scale.quarters % 4 * 25));
        return env;
    }

    void leaveTitleAtScale() {
        ASSERT_TRUE(xtest::eventually([&] { return width(ball) == at(titleWidth); }, 10000));
        xtest::Box title = xtest::windowBox(server, ball);
        clickOnBall(title.left + at(150), title.top + at(110), 1);
        ASSERT_TRUE(xtest::eventually([&] { return width(ball) != at(titleWidth); }, 10000));
    }

    // The first start: through the title into play over the court picture, until the screen stands still.
    xtest::Shot playOverThePicture() {
        start(Picture::Shipped, "", environment());
        leaveTitleAtScale();
        EXPECT_TRUE(xtest::eventually([&] { return width(ball) == at(1920); }, 10000));
        xtest::Shot last, now;
        int same = 0;
        EXPECT_TRUE(xtest::eventually([&] {
            last = now;
            now = xtest::screenshot(server);
            bool still = sameOutside(now, last, onScreen(moving[1], scale));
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
        ASSERT_TRUE(xtest::eventually([&] { return width(ball) == at(ballSize) && xtest::isViewable(server, net); }, 10000));
        ASSERT_TRUE(ballAtRest());
    }

    DeviceScale scale{8};
};

// The README's HiDPI pictures are cut from this screen: SWISHBOX_HIDPI_SHOT names the file for scale 2,
// SWISHBOX_HIDPI_SHOT_150 the one for 1.5.
void keepShot(const xtest::Shot& shot, DeviceScale scale) {
    const char* path = std::getenv(scale == DeviceScale{8} ? "SWISHBOX_HIDPI_SHOT" : ("SWISHBOX_HIDPI_SHOT_" + std::to_string(scale.quarters * 25)).c_str());
    if (!path) return;
    std::vector<unsigned char> rgb;
    for (std::uint32_t p : shot.pixels) rgb.insert(rgb.end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8), static_cast<unsigned char>(p)});
    EXPECT_NE(stbi_write_png(path, shot.width, shot.height, 3, rgb.data(), shot.width * 3), 0);
}

TEST_P(HiDpiTest, TheScreenIsTheScaleOneScreenEnlargedAndCrisp) {
    const DeviceScale chosen = scale;
    startAt(platform::unitScale);
    const xtest::Shot small = playOverThePicture();
    startAt(chosen);
    const xtest::Shot big = playOverThePicture();
    ASSERT_EQ(big.width, at(small.width));
    const Likeness same = compare(big, small, scale, moving);
    std::printf("scale %d %% against scale 1 enlarged: %s\n", scale.quarters * 25, describe(same).c_str());
    EXPECT_TRUE(looksLike(same)) << describe(same);
    for (const auto& [fault, shot] : {std::pair{"moved by a program pixel", shifted(big, at(1))}, {"blurred", blurred(big)},
                                      {"not scaled", unscaled(small, big)}}) {
        const Likeness wrong = compare(shot, small, scale, moving);
        std::printf("%s: %s\n", fault, describe(wrong).c_str());
        EXPECT_FALSE(looksLike(wrong)) << fault << ": " << describe(wrong);
    }
    keepShot(big, scale);
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

TEST_P(HiDpiTest, ThrowsLeaveNoTraceAndTheBallShowsThroughItsMask) {
    startInPlayAtScale();
    throwBall();
    ASSERT_TRUE(ballAtRest());
    xtest::Box b = expectOnlyTheRestingBallAndNetShow();
    EXPECT_EQ(b.right - b.left, at(ballSize));
    xtest::typeKey(server, XK_h);
    EXPECT_TRUE(xtest::eventually([&] { return xtest::differencesOutside(xtest::screenshot(server), {}) == 0; }, 10000));
    xtest::typeKey(server, XK_h, true);
    EXPECT_TRUE(xtest::eventually([&] { return xtest::isViewable(server, net); }, 10000));
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

// Without SWISHBOX_SCALE the desktop's settings set the scale, Xft.dpi or GDK_SCALE with GDK_DPI_SCALE;
// SWISHBOX_SCALE overrides them.
TEST_P(HiDpiTest, TheScaleFollowsTheDesktopsDpiUnlessThePlayerSetsIt) {
    const std::string resources = "Xft.antialias:\t1\nXft.dpi:\t" + std::to_string(24 * scale.quarters) + "\n";
    Display* d = server.display;
    XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, "RESOURCE_MANAGER", False), XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()), int(resources.size()));
    XSync(d, False);
    struct Case {
        std::vector<std::string> settings;
        int quarters;
    };
    const Case cases[] = {{{}, scale.quarters}, {{"SWISHBOX_SCALE=1"}, 4}, {{"SWISHBOX_SCALE=1.75"}, 7}, {{"GDK_SCALE=1", "GDK_DPI_SCALE=1.25"}, 5}};
    for (const Case& c : cases) {
        const DeviceScale expected{c.quarters};
        std::vector<std::string> env = silentAudio;
        env.insert(env.end(), c.settings.begin(), c.settings.end());
        const std::string described = c.settings.empty() ? "the desktop's dpi" : c.settings.front();
        fs::remove_all(folder);
        start(Picture::Missing, desktopOptions(false), env);
        EXPECT_TRUE(xtest::eventually([&] { return width(ball) == toDevice(titleWidth, expected); }, 10000)) << described << ": " << width(ball);
        // Escape leaves the title for play, then quits.
        xtest::typeKey(server, XK_Escape);
        EXPECT_TRUE(xtest::eventually([&] { return width(ball) == toDevice(ballSize, expected); }, 10000)) << described << ": " << width(ball);
        xtest::typeKey(server, XK_Escape);
        EXPECT_EQ(xtest::waitForExit(game, 10000), 0) << described;
    }
}

// The ball in flight shows whole in every frame a reader of the screen takes, away from the net.
TEST_P(HiDpiTest, TheFlyingBallShowsWholeInEveryFrame) {
    const std::string strip = platform::scaledResourceName("BALLS", scale) + ".png";
    const BallLook look = lookOfBall(strip, ballSize, scale);
    ASSERT_GT(look.discPixels, at(ballSize) * at(ballSize) / 2);
    startInPlayAtScale();
    xtest::Box netBox = xtest::windowBox(server, net);
    xtest::Box nearNet{netBox.left - at(80), netBox.top - at(80), netBox.right, netBox.bottom};
    xtest::Box b = xtest::windowBox(server, ball);
    int x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
    const int carriedX = at(800), carriedY = at(840);
    xtest::movePointer(server, x, y);
    xtest::pressButton(server, 1, true);
    for (int i = 1; i <= 25; ++i) {
        xtest::movePointer(server, x + (carriedX - x) * i / 25, y + (carriedY - y) * i / 25);
        usleep(15000);
    }
    for (int i = 1; i <= 5; ++i) {
        xtest::movePointer(server, carriedX - at(12 * i), carriedY - at(14 * i));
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
    // The pointer's screen pixel lies in one program pixel; the ball stands at that pixel less the grip.
    const int heldLeft = platform::gamePixelAt(heldX, scale) - grabOffset, heldTop = platform::gamePixelAt(heldY, scale) - grabOffset;
    const xtest::Box held{at(heldLeft), at(heldTop), at(heldLeft) + at(ballSize), at(heldTop) + at(ballSize)};
    EXPECT_TRUE(xtest::eventually([&] { return xtest::windowBox(server, ball) == held; }, 5000))
        << "the ball's window stands at " << xtest::windowBox(server, ball).left << "," << xtest::windowBox(server, ball).top;
    // Held still for longer than the throw's trail of mouse moves, it drops straight down when let go.
    usleep(300000);
    xtest::pressButton(server, 1, false);
    ASSERT_TRUE(ballAtRest());
    b = xtest::windowBox(server, ball);
    EXPECT_EQ(b.left, held.left);
    clickOnBall((b.left + b.right) / 2, (b.top + b.bottom) / 2, 3);
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) == at(topPageWidth) && height(ball) == at(topPageHeight); }, 10000));
    // OPTIONS, its OK button, then RESUME: each answers only where it is drawn.
    auto clickAt = [&](int x, int y) { clickOnBall(xtest::windowBox(server, ball).left + at(x), xtest::windowBox(server, ball).top + at(y), 1); };
    clickAt(80, 67);
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) == at(250) && height(ball) == at(310); }, 10000));
    clickAt(130, 275);
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) == at(topPageWidth) && height(ball) == at(topPageHeight); }, 10000));
    clickAt(80, 267);
    EXPECT_TRUE(xtest::eventually([&] { return width(ball) == at(ballSize) && xtest::isViewable(server, net); }, 10000));
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

// Scale 2 on both desktops; 1.5 on both, and 1.25 on the plain one, where a program pixel is one or two device
// pixels.
INSTANTIATE_TEST_SUITE_P(Desktops, HiDpiTest,
                         ::testing::Values(HiDpiDesktop{false, 8}, HiDpiDesktop{true, 8}, HiDpiDesktop{false, 6}, HiDpiDesktop{true, 6},
                                           HiDpiDesktop{false, 5}),
                         [](const auto& info) {
                             return std::string(info.param.composited ? "Composited" : "Plain") + "At" + std::to_string(info.param.quarters * 25);
                         });

}  // namespace
