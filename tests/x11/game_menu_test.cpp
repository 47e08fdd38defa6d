// The real game's menus on Xvfb, plain and composited: RESUME back to play, QUIT saving the options, TRANSFER,
// the menu from the net.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cstdio>
#include <string>
#include <utility>

#include "tests/x11/game_fixture.h"
#include "tests/x11/game_transfer.h"
#include "tests/x11/xserver.h"

namespace {

using namespace gametest;

// The top page's rows are chosen by y alone, in the middle of their bands.
constexpr int rowX = 80;
constexpr int highScoresRowY = 150, quitRowY = 227, resumeRowY = 267;
// The high-score screen stands centred on the work area; its Transfer button is at (353..438, 360..390).
constexpr xtest::Box highScoreScreen{262, 169, 762, 569};
constexpr int transferX = 395, transferY = 375;

using MenuTest = GameTest;

TEST_P(MenuTest, ResumeGoesBackToPlayWithoutATraceAndQuitEndsTheProgramSavingTheOptions) {
    startInPlay(desktopOptions(false));
    clickIn(openTopPage(), rowX, resumeRowY);
    ASSERT_TRUE(xtest::eventually([&] { return inPlay(); }, 10000));
    ASSERT_TRUE(ballAtRest());
    EXPECT_EQ(xtest::differencesOutside(xtest::screenshot(server), {xtest::windowBox(server, ball), xtest::windowBox(server, net)}), 0);
    // Only QUIT can bring back the file the test wrote.
    fs::remove(optionsFile());
    clickIn(openTopPage(), rowX, quitRowY);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
    EXPECT_EQ(contentsOf(optionsFile()), desktopOptions(false));
}

TEST_P(MenuTest, TransferOnTheHighScoreScreenOffersTheTransferTextOnTheClipboard) {
    startInPlay(desktopOptions(false));
    clickIn(openTopPage(), rowX, highScoresRowY);
    ASSERT_TRUE(xtest::eventually([&] { return xtest::windowBox(server, ball) == highScoreScreen; }, 10000));
    clickIn(highScoreScreen, transferX, transferY);
    std::string text;
    ASSERT_TRUE(xtest::eventually([&] { return !(text = clipboardText(server)).empty(); }, 10000));
    const std::string expected = defaultTransferText();
    ASSERT_EQ(text.size(), expected.size()) << text;
    const std::size_t fillerEnd = transferFillerStart + transferFillerLength;
    EXPECT_EQ(text.substr(0, transferFillerStart), expected.substr(0, transferFillerStart));
    EXPECT_EQ(text.substr(fillerEnd), expected.substr(fillerEnd));
    for (char c : text.substr(transferFillerStart, transferFillerLength)) EXPECT_TRUE(c >= 'A' && c <= 'r') << text;
    EXPECT_TRUE(xtest::eventually([&] { return contentsOf(openedAddresses()) == transferPageAddress() + "\n"; }, 10000));
}

// The middle of the widest drawn run of the net picture on the screen.
std::pair<int, int> drawnPointOfNet(const xtest::Shot& shot, const xtest::Box& net) {
    std::pair<int, int> best{-1, -1};
    int widest = 0;
    for (int y = net.top; y < net.bottom; ++y)
        for (int x = net.left; x < net.right;) {
            while (x < net.right && shot.at(x, y) == xtest::desktopPixel(x, y)) ++x;
            int start = x;
            while (x < net.right && shot.at(x, y) != xtest::desktopPixel(x, y)) ++x;
            if (x - start > widest) widest = x - start, best = {(start + x) / 2, y};
        }
    return best;
}

TEST_P(MenuTest, ARightClickOnTheNetPictureOpensTheMenu) {
    startInPlay(desktopOptions(false));
    const std::pair<int, int> point = drawnPointOfNet(xtest::screenshot(server), xtest::windowBox(server, net));
    const int x = point.first, y = point.second;
    ASSERT_GE(x, 0);
    EXPECT_TRUE(xtest::eventually([&] { return xtest::takesClicksAt(server, net, x, y); }, 10000));
    xtest::click(server, x, y, 3);
    EXPECT_TRUE(xtest::eventually([&] { return !xtest::isViewable(server, net) && width(ball) != 51; }, 10000));
}

// The hidden game is a clear 1 x 1 window in the corner: a click there reaches what lies beneath and opens no menu.
TEST_P(MenuTest, TheHiddenGameTakesNoClicks) {
    startInPlay(desktopOptions(false));
    xtest::typeKey(server, XK_h);
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) <= 1 && !xtest::isViewable(server, net); }, 10000));
    Display* d = server.display;
    ::Window beneath = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 20, 20, 0, 0, 0);
    XSelectInput(d, beneath, ButtonPressMask);
    XLowerWindow(d, beneath);
    XMapWindow(d, beneath);
    XSync(d, False);
    xtest::click(server, 0, 0, 3);
    XEvent event;
    EXPECT_TRUE(xtest::eventually([&] { return XCheckTypedWindowEvent(d, beneath, ButtonPress, &event); }, 3000));
    EXPECT_FALSE(xtest::eventually([&] { return width(ball) > 1; }, 2000)) << "the hidden game opened its menu";
}

INSTANTIATE_TEST_SUITE_P(Desktops, MenuTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Composited" : "Plain"; });

}  // namespace
