// The real game on Xvfb, plain and under a compositor with shadows and fading: the title, traces, input, hiding, exit.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <stb_image.h>

#include <cstdint>
#include <memory>

#include "tests/x11/game_fixture.h"
#include "tests/x11/xserver.h"

namespace {

using namespace gametest;

// A picture of the resources as XRGB pixels.
struct ResourcePicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

ResourcePicture loadBitmap(const char* name) {
    ResourcePicture picture;
    int channels = 0;
    std::string path = std::string(SOURCE_DIR) + "/resources/bitmaps/" + name;
    std::unique_ptr<unsigned char, void (*)(void*)> data(stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3), stbi_image_free);
    if (!data) return picture;
    for (int i = 0; i < picture.width * picture.height; ++i) {
        const unsigned char* p = data.get() + 3 * i;
        picture.pixels.push_back(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
    }
    return picture;
}

// The title window on the 1024 x 738 work area, and where its version text stands within it.
constexpr xtest::Box titleWindow{239, 279, 239 + 546, 279 + 181 + 80};
constexpr xtest::Box versionText{295, 33, 370, 62};
constexpr std::uint32_t versionColour = 0x800000;

// What the screen shows with the title laid over the desktop: the logo where its mask is white, the desktop elsewhere.
std::uint32_t titleScreenPixel(const ResourcePicture& title, const ResourcePicture& mask, int x, int y) {
    int tx = x - titleWindow.left, ty = y - titleWindow.top;
    bool onLogo = tx >= 0 && ty >= 0 && tx < title.width && ty < title.height && mask.at(tx, ty) == 0xFFFFFF;
    return onLogo ? title.at(tx, ty) : xtest::desktopPixel(x, y);
}

// Pixels off the title's picture, the version text aside; and the version's own pixels.
struct TitleLook {
    int wrong = 0, version = 0;
};

TitleLook lookAtTitle(const xtest::Shot& shot, const ResourcePicture& title, const ResourcePicture& mask) {
    TitleLook look;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            bool onVersion = versionText.contains(x - titleWindow.left, y - titleWindow.top);
            if (onVersion) look.version += shot.at(x, y) == versionColour;
            else look.wrong += shot.at(x, y) != titleScreenPixel(title, mask, x, y);
        }
    return look;
}

TEST_P(GameTest, TheTitleStandsCentredOverTheDesktopThroughItsMaskAndPlayBringsBallAndNet) {
    const ResourcePicture title = loadBitmap("TITLE.bmp"), mask = loadBitmap("TITLMASK.bmp");
    ASSERT_EQ(title.width, 546);
    ASSERT_EQ(mask.height, 181);
    start(Picture::Shipped, desktopOptions(false));
    ASSERT_TRUE(xtest::eventually([&] { return xtest::windowBox(server, ball) == titleWindow; }, 10000));
    TitleLook look;
    EXPECT_TRUE(xtest::eventually([&] {
        look = lookAtTitle(xtest::screenshot(server), title, mask);
        return look.wrong == 0 && look.version > 20;
    }, 10000)) << look.wrong << " pixels differ from the title over the desktop, " << look.version << " show the version";
    clickOnBall(titleWindow.left + 150, titleWindow.top + 110, 1);
    net = xtest::findWindowNamed(server, "Swishbox Net", 10000);
    ASSERT_NE(net, 0u);
    ASSERT_TRUE(xtest::eventually([&] { return inPlay(); }, 10000));
    ASSERT_TRUE(ballAtRest());
    EXPECT_EQ(xtest::differencesOutside(xtest::screenshot(server), {xtest::windowBox(server, ball), xtest::windowBox(server, net)}), 0);
}

TEST_P(GameTest, FirstStartShowsTheTitleThenPlaysOverThePicture) {
    start(Picture::Shipped, "");
    leaveTitle();
    EXPECT_TRUE(xtest::eventually([&] { return width(ball) == 1024; }, 10000));
    EXPECT_TRUE(xtest::eventually([&] { return xtest::differencesOutside(xtest::screenshot(server), {}) > 100000; }, 10000));
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

TEST_P(GameTest, ThrowsOnTheDesktopLeaveNoTraceAndTheBallShowsThroughItsMask) {
    startInPlay(desktopOptions(false));
    throwBall();
    ASSERT_TRUE(ballAtRest());
    xtest::Box b = xtest::windowBox(server, ball), n = xtest::windowBox(server, net);
    xtest::Shot shot = xtest::screenshot(server);
    EXPECT_EQ(xtest::differencesOutside(shot, {b, n}), 0);
    for (auto [x, y] : {std::pair{b.left, b.top}, {b.right - 1, b.top}, {b.left, b.bottom - 1}, {b.right - 1, b.bottom - 1}})
        EXPECT_EQ(shot.at(x, y), xtest::desktopPixel(x, y)) << "corner " << x << "," << y;
    int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    EXPECT_NE(shot.at(cx, cy), xtest::desktopPixel(cx, cy));
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

TEST_P(GameTest, TheHideKeyHidesAndShowsTheGame) {
    start(Picture::Shipped, desktopOptions(false));
    leaveTitle();
    net = xtest::findWindowNamed(server, "Swishbox Net", 10000);
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) == 51; }, 10000));
    xtest::typeKey(server, XK_h);
    EXPECT_TRUE(xtest::eventually([&] { return width(ball) <= 1 && !xtest::isViewable(server, net); }, 10000));
    EXPECT_TRUE(xtest::eventually([&] { return xtest::differencesOutside(xtest::screenshot(server), {}) == 0; }, 10000));
    xtest::typeKey(server, XK_h, true);
    EXPECT_TRUE(xtest::eventually([&] { return width(ball) == 51 && xtest::isViewable(server, net); }, 10000));
    xtest::typeKey(server, XK_F12);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

TEST_P(GameTest, AMissingOrDamagedPictureLeavesTheGameRunning) {
    for (Picture picture : {Picture::Missing, Picture::Garbage}) {
        SCOPED_TRACE(picture == Picture::Missing ? "missing" : "garbage");
        start(picture, "");
        leaveTitle();
        usleep(1000000);
        EXPECT_TRUE(running());
        xtest::typeKey(server, XK_Escape);
        EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
        fs::remove_all(folder);
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, GameTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Composited" : "Plain"; });

}  // namespace
