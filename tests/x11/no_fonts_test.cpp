// The real game on Xvfb where fontconfig knows no font: it says so once, in a box that still shows its words, and plays.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <fstream>
#include <string>

#include "tests/x11/game_fixture.h"
#include "tests/x11/xserver.h"

namespace {

using namespace gametest;

// Starts the game with a font configuration that lists no fonts, then checks its output and its
// windows. One line must be printed once, and a message box must show black text and close on
// Return before the title is left and a ball thrown. The box and the ball's window share the name
// Swishbox, so the test stores the ball's window first, and messageBox() then tells the two apart
// by window id.
constexpr const char* noFontsLine = "Can't find any Fonts!!";

class NoFontsTest : public GameTest {
protected:
    // A shown window of that name other than the ball's; 0 when there is none.
    ::Window messageBox() {
        ::Window rootReturn, parent, *children = nullptr, found = 0;
        unsigned count = 0;
        // The children are listed from bottom to top, so with several matches the loop below keeps
        // the topmost. Without any children the list is null and the count 0.
        XQueryTree(server.display, DefaultRootWindow(server.display), &rootReturn, &parent, &children, &count);
        for (unsigned i = 0; i < count; ++i) {
            char* title = nullptr;
            if (XFetchName(server.display, children[i], &title) && title && std::string(title) == "Swishbox" &&
                children[i] != ball && xtest::isViewable(server, children[i]))
                found = children[i];
            if (title) XFree(title);
        }
        if (children) XFree(children);
        return found;
    }

    // Black pixels below the box's caption: its words, drawn in black on a light face.
    int blackPixelsBelowCaption(::Window box) {
        const xtest::Box b = xtest::windowBox(server, box);
        const xtest::Shot shot = xtest::screenshot(server);
        int black = 0;
        // The first 30 rows are left out, since black in the caption would pass the check without
        // any words in the box.
        for (int y = b.top + 30; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x) black += shot.at(x, y) == 0;
        return black;
    }
};

TEST_P(NoFontsTest, SaysSoOnceInABoxWithWordsAndStillPlays) {
    fs::create_directories(folder / "data" / "swishbox");
    std::ofstream(folder / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    std::ofstream(optionsFile(), std::ios::binary) << desktopOptions(false);
    std::vector<std::string> environment = silentAudio;
    environment.push_back("FONTCONFIG_FILE=" + (folder / "fonts.conf").string());
    environment.push_back("XDG_DATA_HOME=" + (folder / "data").string());
    // sh gets the game's path as $0, and exec puts the game in the shell's place. Its stderr joins
    // stdout, so a line is found whichever of the two it was written to.
    game = xtest::startChild(server, {"sh", "-c", "exec \"$0\" 2>&1", GAME_PATH}, environment, folder.string());
    EXPECT_NE(xtest::waitForLine(game, noFontsLine, 10000), "");
    ball = xtest::findWindowNamed(server, "Swishbox", 10000);
    ASSERT_NE(ball, 0u);
    ::Window box = 0;
    ASSERT_TRUE(xtest::eventually([&] { return (box = messageBox()) != 0; }, 10000)) << "no message box";
    EXPECT_TRUE(xtest::eventually([&] { return blackPixelsBelowCaption(box) > 30; }, 5000)) << "the box shows no words";
    xtest::typeKey(server, XK_Return);
    ASSERT_TRUE(xtest::eventually([&] { return messageBox() == 0; }, 10000)) << "the box stays";

    leaveTitle();
    net = xtest::findWindowNamed(server, "Swishbox Net", 10000);
    ASSERT_NE(net, 0u);
    ASSERT_TRUE(xtest::eventually([&] { return inPlay(); }, 10000));
    ASSERT_TRUE(ballAtRest());
    const xtest::Box rest = xtest::windowBox(server, ball);
    throwBall();
    // Y grows downwards, so a flight makes top smaller: with rest.top at 800 it must get below
    // 650.
    EXPECT_TRUE(xtest::eventually([&] { return xtest::windowBox(server, ball).top < rest.top - 150; }, 5000)) << "no flight";
    EXPECT_TRUE(ballAtRest());
    // Here the wait has to run out without a match, which gives the empty string.
    EXPECT_EQ(xtest::waitForLine(game, noFontsLine, 500), "") << "said more than once";
}

INSTANTIATE_TEST_SUITE_P(Desktops, NoFontsTest, ::testing::Values(false),
                         [](const auto& info) { return info.param ? "Composited" : "Plain"; });

}  // namespace
