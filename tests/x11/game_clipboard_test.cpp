// The real game on Xvfb quitting after a score transfer: the transfer text stays on the clipboard, handed to the
// desktop's clipboard manager where one runs (xfsettingsd's here), else offered by the game for a while longer.
#include <gtest/gtest.h>

#include <X11/Xatom.h>

#include <functional>
#include <string>

#include "tests/x11/game_fixture.h"
#include "tests/x11/xserver.h"

namespace {

using namespace gametest;

// Rows are chosen by y alone: the top page's OPTIONS, INTERNET and QUIT, the INTERNET page's TRANSFER and LAST MENU,
// the options page's BACKGROUND PICTURE.
constexpr int rowX = 80;
constexpr int optionsRowY = 67, internetRowY = 107, quitRowY = 227;
constexpr int transferRowY = 147, lastMenuRowY = 227;
constexpr int backgroundPictureRowY = 87;
// The top edge of the warning box the options page lays over itself for 3 s: a row between the page's lines of text.
constexpr int warningLeft = 10, warningRight = 225, warningTop = 100;

class ClipboardTest : public GameTest {
protected:
    // The manager ends with its X server, and its private bus with it.
    void TearDown() override {
        GameTest::TearDown();
        xtest::waitForExit(manager, 5000);
        xtest::stopChild(otherOwner);
        xtest::stopChild(secondGame);
    }

    void startManager() {
        fs::create_directories(folder);
        manager = xtest::startChild(server, {"dbus-run-session", "--", "xfsettingsd", "--disable-wm-check"},
                                    {"HOME=" + folder.string(), "NO_AT_BRIDGE=1"}, folder.string());
        const Atom selection = XInternAtom(server.display, "CLIPBOARD_MANAGER", False);
        ASSERT_TRUE(xtest::eventually([&] { return XGetSelectionOwner(server.display, selection) != None; }, 10000));
    }

    // TRANSFER YOUR HIGH SCORES on the INTERNET page, which stays up; returns the text offered.
    std::string transfer() {
        startInPlay(desktopOptions(false));
        const xtest::Box top = openTopPage();
        clickIn(top, rowX, internetRowY);
        EXPECT_TRUE(xtest::eventually([&] { return width(ball) != 160; }, 10000));
        clickIn(xtest::windowBox(server, ball), rowX, transferRowY);
        std::string text;
        EXPECT_TRUE(xtest::eventually([&] { return !(text = clipboardText(server)).empty(); }, 10000));
        return text;
    }

    // The transfer, then back to the top page; returns the text offered.
    std::string transferAndBack() {
        const std::string text = transfer();
        clickIn(xtest::windowBox(server, ball), rowX, lastMenuRowY);
        EXPECT_TRUE(xtest::eventually([&] { return width(ball) == 160 && height(ball) == 300; }, 10000));
        return text;
    }

    // The transfer, then back to the top page and QUIT; returns the text offered.
    std::string transferAndQuit() {
        const std::string text = transferAndBack();
        clickIn(xtest::windowBox(server, ball), rowX, quitRowY);
        return text;
    }

    // The running game's claim on the display.
    Atom gameSelection() { return XInternAtom(server.display, ("_SWISHBOX_GAME_" + std::to_string(getuid())).c_str(), False); }
    ::Window gameOwner() { return XGetSelectionOwner(server.display, gameSelection()); }

    // Whether the screen shows something else than `before` along the warning's top edge on the page at `page`.
    bool warningShows(const xtest::Shot& before, const xtest::Box& page) {
        xtest::Shot now = xtest::screenshot(server);
        for (int x = page.left + warningLeft; x < page.left + warningRight; ++x)
            if (now.at(x, page.top + warningTop) != before.at(x, page.top + warningTop)) return true;
        return false;
    }

    xtest::Child manager, otherOwner, secondGame;
};

TEST_P(ClipboardTest, TheClipboardManagerKeepsTheTransferTextAfterTheGameQuits) {
    startManager();
    const std::string text = transferAndQuit();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
    EXPECT_EQ(clipboardText(server), text);
}

TEST_P(ClipboardTest, WithoutAManagerTheGameOffersTheTextUntilAnotherProgramTakesTheClipboard) {
    const std::string text = transferAndQuit();
    ASSERT_FALSE(text.empty());
    ASSERT_TRUE(xtest::eventually([&] { return !xtest::isViewable(server, ball); }, 10000));
    EXPECT_TRUE(running()) << "the game's windows are gone, its text is not";
    EXPECT_EQ(clipboardText(server), text);
    otherOwner = xtest::startChild(server, {"sh", "-c", "printf other | xclip -selection clipboard -i -quiet"}, {},
                                   folder.string());
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
    EXPECT_EQ(clipboardText(server), "other");
}

TEST_P(ClipboardTest, AfterQuittingOnlyTheOfferStaysAndANewStartIsAGame) {
    const std::string text = transferAndQuit();
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(xtest::eventually([&] { return xtest::windowsNamed(server, "Swishbox", false) + xtest::windowsNamed(server, "Swishbox Net", false) == 0; }, 3000))
        << "the game's windows stay";
    EXPECT_TRUE(running());
    EXPECT_EQ(gameOwner(), None) << "the quit game still claims the display";
    EXPECT_EQ(clipboardText(server), text);
    secondGame = startGameProcess();
    const ::Window title = xtest::findWindowNamed(server, "Swishbox", 10000);
    ASSERT_NE(title, 0u) << "a start while the offer stays shows no title";
    EXPECT_TRUE(xtest::eventually([&] { return width(title) == 546; }, 10000));
    EXPECT_EQ(clipboardText(server), text);
}

// Another client taking the running game's selection, or a clear it makes up: the game keeps its claim, so that a
// second start still hands over to it, and its clipboard offer stays.
TEST_P(ClipboardTest, LosingTheGameSelectionKeepsTheClaimAndTheOffer) {
    const std::string text = transfer();
    ASSERT_FALSE(text.empty());
    const ::Window helper = gameOwner();
    ASSERT_NE(helper, None);
    const ::Window other = XCreateSimpleWindow(server.display, DefaultRootWindow(server.display), 0, 0, 1, 1, 0, 0, 0);
    const std::function<void()> clears[] = {
        [&] { XSetSelectionOwner(server.display, gameSelection(), other, CurrentTime); },
        [&] {
            XEvent clear{};
            clear.xselectionclear.type = SelectionClear;
            clear.xselectionclear.window = helper;
            clear.xselectionclear.selection = gameSelection();
            clear.xselectionclear.time = CurrentTime;
            XSendEvent(server.display, helper, False, NoEventMask, &clear);
        },
    };
    for (const auto& clearTheSelection : clears) {
        clearTheSelection();
        XSync(server.display, False);
        EXPECT_TRUE(xtest::eventually([&] { return gameOwner() == helper; }, 5000)) << "the claim is not the game's";
        EXPECT_EQ(clipboardText(server), text);
    }
    secondGame = startGameProcess();
    EXPECT_EQ(xtest::waitForExit(secondGame, 10000), 0) << "a second start runs beside the game";
    EXPECT_TRUE(running());
}

// The warning waits 3 s inside the click's handling; a paste elsewhere is answered meanwhile, not after it.
TEST_P(ClipboardTest, AnotherProgramGetsTheClipboardWhileAWarningShows) {
    const std::string text = transferAndBack();
    ASSERT_FALSE(text.empty());
    clickIn(xtest::windowBox(server, ball), rowX, optionsRowY);
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) == 250; }, 10000));
    const xtest::Box page = xtest::windowBox(server, ball);
    ASSERT_TRUE(xtest::eventually([&] { return xtest::takesClicksAt(server, ball, page.left + rowX, page.top + backgroundPictureRowY); }, 10000));
    xtest::movePointer(server, page.left + rowX, page.top + backgroundPictureRowY);
    const xtest::Shot before = xtest::screenshot(server);
    xtest::click(server, page.left + rowX, page.top + backgroundPictureRowY, 1);
    ASSERT_TRUE(xtest::eventually([&] { return warningShows(before, page); }, 3000)) << "no warning for the missing picture";
    // The warning ends 3 s after it began to show; an answer within 2 s of seeing it came during the wait.
    EXPECT_EQ(clipboardText(server, 2), text) << "the clipboard was answered only once the warning was gone";
    EXPECT_TRUE(xtest::eventually([&] { return !warningShows(before, page); }, 10000)) << "the warning stays";
}

INSTANTIATE_TEST_SUITE_P(Desktops, ClipboardTest, ::testing::Values(false),
                         [](const auto& info) { return info.param ? "Composited" : "Plain"; });

}  // namespace
