// The real game under each window manager and compositor a player may run it on: the title, a throw that leaves
// no trace and keeps the ball on screen in every frame, clicks through its see-through parts, hiding, exit.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "tests/x11/game_fixture.h"
#include "tests/x11/game_pictures.h"
#include "tests/x11/xserver.h"

namespace {

using namespace gametest;
using xtest::Environment;

// A point of the net window and of the resting ball window that their masks leave see-through.
constexpr int netClearX = 40, netClearY = 150, ballClearX = 2, ballClearY = 2;
// The test's own window beneath the game; no pixel of the desktop picture is pure blue.
constexpr std::uint32_t beneathColour = 0x0000FF;

struct Point {
    int x, y;
};

// A frame in which the ball shows near a pointer drawn into the screen's pixels cannot tell: its count is -1.
int ballPixels(XImage* image, const BallColours& colours, const xtest::Box& pointer, const std::vector<xtest::Box>& panels) {
    int count = 0;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            if (std::any_of(panels.begin(), panels.end(), [&](const xtest::Box& panel) { return panel.contains(x, y); })) continue;
            std::uint32_t pixel = std::uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF;
            bool ballPixel = colours.isBall[pixel] && pixel != xtest::desktopPixel(x, y);
            if (ballPixel && pointer.contains(x, y)) return -1;
            count += ballPixel;
        }
    return count;
}

Point pointerOn(Display* display) {
    ::Window root, child;
    int x = 0, y = 0, windowX, windowY;
    unsigned mask;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &windowX, &windowY, &mask);
    return {x, y};
}

// Where the pointer stood while the frame was read, and as far again as a cursor image reaches from its hot spot.
xtest::Box aroundPointer(Point before, Point after) {
    return {std::min(before.x, after.x) - 32, std::min(before.y, after.y) - 32, std::max(before.x, after.x) + 33,
            std::max(before.y, after.y) + 33};
}

// Reads the root image every ~35 ms on a connection of its own, as a screen recorder would.
struct FrameReader {
    std::atomic<bool> reading{true};
    std::vector<int> ballPixelsByFrame;
    std::thread thread;
};

void startReading(FrameReader& reader, const xtest::Server& server, const BallColours& colours) {
    reader.thread = std::thread([&reader, &colours, name = server.screenName, w = server.width, h = server.height,
                                 drawn = server.wayland, panels = server.panels] {
        Display* display = XOpenDisplay(name.c_str());
        if (!display) return;
        while (reader.reading) {
            auto next = std::chrono::steady_clock::now() + std::chrono::milliseconds(35);
            Point before = drawn ? pointerOn(display) : Point{-100, -100};
            XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
            xtest::Box pointer = drawn ? aroundPointer(before, pointerOn(display)) : xtest::Box{};
            if (image) reader.ballPixelsByFrame.push_back(ballPixels(image, colours, pointer, panels));
            if (image) XDestroyImage(image);
            std::this_thread::sleep_until(next);
        }
        XCloseDisplay(display);
    });
}

std::vector<int> stopReading(FrameReader& reader) {
    reader.reading = false;
    if (reader.thread.joinable()) reader.thread.join();
    return reader.ballPixelsByFrame;
}

// A frame shows the ball whole when nearly all of a ball's pixels are there.
int framesWithoutWholeBall(const std::vector<int>& counts, const BallColours& colours) {
    return int(std::count_if(counts.begin(), counts.end(), [&](int n) { return n >= 0 && n < colours.wholeBall * 9 / 10; }));
}

std::string listed(const std::vector<int>& counts) {
    std::string text;
    for (int n : counts) text += std::to_string(n) + " ";
    return text;
}

// The screen less the manager's panels along its edges.
xtest::Box screenLessPanels(const xtest::Server& server) {
    xtest::Box area{0, 0, server.width, server.height};
    for (const xtest::Box& p : server.panels) {
        bool across = p.left <= 0 && p.right >= server.width, along = p.top <= 0 && p.bottom >= server.height;
        if (across && p.top <= 0) area.top = std::max(area.top, p.bottom);
        if (across && p.bottom >= server.height) area.bottom = std::min(area.bottom, p.top);
        if (along && p.left <= 0) area.left = std::max(area.left, p.right);
        if (along && p.right >= server.width) area.right = std::min(area.right, p.left);
    }
    return area;
}

// The work area the window manager announces, or the screen less its panels where it announces none (awesome).
xtest::Box announcedWorkArea(xtest::Server& server) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    xtest::Box area = screenLessPanels(server);
    Atom workArea = XInternAtom(server.display, "_NET_WORKAREA", False);
    if (XGetWindowProperty(server.display, DefaultRootWindow(server.display), workArea, 0, 4, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success && data && count == 4) {
        const long* v = reinterpret_cast<const long*>(data);
        area = {int(v[0]), int(v[1]), int(v[0] + v[2]), int(v[1] + v[3])};
    }
    if (data) XFree(data);
    return area;
}

// A client window anywhere in the tree: managers put clients into frames of their own.
::Window findClient(Display* display, ::Window under, const std::string& name) {
    char* title = nullptr;
    bool match = XFetchName(display, under, &title) && title && name == title;
    if (title) XFree(title);
    if (match) return under;
    ::Window rootReturn, parent, *children = nullptr;
    unsigned count = 0;
    ::Window found = 0;
    if (XQueryTree(display, under, &rootReturn, &parent, &children, &count))
        for (unsigned i = 0; i < count && !found; ++i) found = findClient(display, children[i], name);
    if (children) XFree(children);
    return found;
}

::Window focusWindow(Display* display) {
    ::Window focus = 0;
    int revert;
    XGetInputFocus(display, &focus, &revert);
    return focus;
}

class MatrixTest : public GameTestOn<Environment> {
protected:
    // The environment's own window manager announces the work area: no panel is faked here.
    void SetUp() override {
        ASSERT_TRUE(xtest::startServer(server, 1024, 768, GetParam())) << server.failure;
    }

    void TearDown() override {
        xtest::stopChild(terminal);
        GameTestOn::TearDown();
    }

    // A terminal with the keyboard, as a player who starts the game from it has: clicked, or without a manager
    // given the focus as a manager would.
    void startTerminalWithTheKeyboard() {
        terminal = xtest::startChild(server, {"xterm", "-T", "terminal", "-geometry", "40x8+40+40", "-e", "cat"}, {}, "");
        ::Window window = 0;
        ASSERT_TRUE(xtest::eventually([&] {
            return (window = findClient(server.display, DefaultRootWindow(server.display), "terminal")) != 0 && xtest::isViewable(server, window);
        }, 15000));
        ::Window child;
        int x = 0, y = 0;
        XTranslateCoordinates(server.display, window, DefaultRootWindow(server.display), 20, 20, &x, &y, &child);
        xtest::click(server, x, y, 1);
        if (server.windowManager <= 0) XSetInputFocus(server.display, window, RevertToPointerRoot, CurrentTime);
        ASSERT_TRUE(xtest::eventually([&] { return focusWindow(server.display) == window; }, 5000)) << "the terminal has no keyboard";
    }

    void expectTitleCentredThroughItsMask() {
        const ResourcePicture title = loadBitmap("TITLE.bmp"), mask = loadBitmap("TITLMASK.bmp");
        ASSERT_TRUE(xtest::eventually([&] { return width(ball) == title.width; }, 10000));
        xtest::Box box = xtest::windowBox(server, ball), area = announcedWorkArea(server);
        EXPECT_NEAR(box.left, (area.left + area.right - title.width) / 2, 1);
        EXPECT_NEAR(box.top, (area.top + area.bottom - title.height) / 2, 1);
        TitleLook look;
        EXPECT_TRUE(xtest::eventually([&] {
            look = lookAtTitle(xtest::screenshot(server), title, mask, box);
            return look.wrong == 0 && look.version > 20;
        }, 10000)) << look.wrong << " pixels differ from the title over the desktop, " << look.version << " show the version";
    }

    void expectNoTrace() {
        ASSERT_TRUE(ballAtRest());
        xtest::Box b = xtest::windowBox(server, ball), n = xtest::windowBox(server, net);
        EXPECT_EQ(xtest::differencesOutside(xtest::screenshot(server), {b, n}), 0) << "pixels off the desktop outside the ball and the net";
    }

    // The ball from the press through the drag and the flight until it rests again, frame by frame.
    void expectBallInEveryFrameOfAThrow() {
        static const BallColours colours = ballColours({"bitmaps/NET.bmp", "bitmaps/NET1.bmp", "bitmaps/DIGITS.bmp", "bitmaps/LIGHTS.bmp"});
        FrameReader reader;
        startReading(reader, server, colours);
        throwBall();
        bool rested = ballAtRest();
        std::vector<int> counts = stopReading(reader);
        ASSERT_TRUE(rested);
        ASSERT_GT(std::count_if(counts.begin(), counts.end(), [](int n) { return n >= 0; }), 20) << listed(counts);
        RecordProperty("framesSampled", int(counts.size()));
        RecordProperty("framesWithoutWholeBall", framesWithoutWholeBall(counts, colours));
        RecordProperty("framesWithTheBallUnderADrawnPointer", int(std::count(counts.begin(), counts.end(), -1)));
        EXPECT_EQ(framesWithoutWholeBall(counts, colours), 0)
            << "of " << counts.size() << " frames; ball pixels by frame (a whole ball has " << colours.wholeBall << "): " << listed(counts);
    }

    std::string windowsNow() {
        auto text = [](const xtest::Box& b) {
            return std::to_string(b.left) + "," + std::to_string(b.top) + " to " + std::to_string(b.right) + "," + std::to_string(b.bottom);
        };
        return "the ball window stands at " + text(xtest::windowBox(server, ball)) + ", the net at " + text(xtest::windowBox(server, net));
    }

    // A window of the test's own under the net and the ball: it shows and takes clicks through their clear parts.
    void expectSeeThroughPartsShowAndPassClicksToTheWindowBeneath() {
        const ResourcePicture netMask = loadBitmap("NETMASK.bmp"), strip = loadBitmap("BALLS.bmp");
        ASSERT_EQ(netMask.at(netClearX, netClearY), 0u);
        ASSERT_EQ(strip.at(ballFrames * ballDiameter + ballClearX, ballClearY), 0u);
        xtest::Box b = xtest::windowBox(server, ball), n = xtest::windowBox(server, net);
        xtest::Box under{std::min(b.left, n.left) - 20, std::min(b.top, n.top) - 20, std::max(b.right, n.right) + 20,
                         std::max(b.bottom, n.bottom) + 20};
        ::Window beneath = xtest::openWindowBeneath(server, under, beneathColour);
        int reached = 0;
        struct Spot {
            const char* what;
            int x, y;
        };
        ASSERT_FALSE(b.contains(n.left + netClearX, n.top + netClearY)) << "the ball rests on the net's see-through spot";
        for (Spot spot : {Spot{"the net's see-through part", n.left + netClearX, n.top + netClearY},
                          Spot{"the ball's corner", b.left + ballClearX, b.top + ballClearY}}) {
            SCOPED_TRACE(spot.what);
            std::uint32_t shown = 0;
            EXPECT_TRUE(xtest::eventually([&] { return (shown = xtest::screenshot(server).at(spot.x, spot.y)) == beneathColour; }, 3000))
                << "the window beneath does not show through at " << spot.x << "," << spot.y << ": it shows " << std::hex << shown
                << std::dec << "; " << windowsNow();
            xtest::click(server, spot.x, spot.y, 1);
            int presses = 0;
            xtest::eventually([&] { return (presses += xtest::buttonPressesOn(server, beneath)) > 0; }, 2000);
            EXPECT_EQ(presses, 1) << "button presses that reached the window beneath; " << windowsNow();
            reached += presses;
        }
        RecordProperty("clicksReachingTheWindowBeneath", std::to_string(reached) + " of 2");
        XDestroyWindow(server.display, beneath);
        XSync(server.display, False);
    }

    xtest::Child terminal;

};

TEST_P(MatrixTest, TitlePlayThrowClicksThroughHideAndEscape) {
    start(Picture::Missing, desktopOptions(false));
    expectTitleCentredThroughItsMask();
    leaveTitle();
    net = xtest::findWindowNamed(server, "Swishbox Net", 10000);
    ASSERT_NE(net, 0u);
    ASSERT_TRUE(xtest::eventually([&] { return inPlay(); }, 10000));
    expectNoTrace();
    expectBallInEveryFrameOfAThrow();
    expectNoTrace();
    expectSeeThroughPartsShowAndPassClicksToTheWindowBeneath();
    ASSERT_TRUE(ballAtRest());
    expectTheHideKeyToHideAndShow();
    ASSERT_TRUE(ballAtRest());
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

// What the managers logged while the game ran: mutter and marco name a client whose activation has no time.
std::string managerLogs(const xtest::Server& server) {
    std::string text;
    for (const auto& entry : fs::directory_iterator(server.home))
        if (entry.path().extension() == ".log") text += contentsOf(entry.path());
    return text;
}

// Started from a terminal that has the keyboard, the game takes it: the player's Escape at the title leads into play,
// and a second one ends the game.
TEST_P(MatrixTest, TakesTheKeyboardAtStartFromTheProgramThatHadIt) {
    startTerminalWithTheKeyboard();
    start(Picture::Missing, desktopOptions(false));
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) == 546; }, 10000));
    EXPECT_TRUE(xtest::eventually([&] { return focusWindow(server.display) == findClient(server.display, DefaultRootWindow(server.display),
                                                                                          "Swishbox keyboard"); }, 5000))
        << "the keyboard stays with the terminal";
    xtest::typeKey(server, XK_Escape);
    net = xtest::findWindowNamed(server, "Swishbox Net", 10000);
    ASSERT_TRUE(xtest::eventually([&] { return net && inPlay(); }, 10000)) << "Escape at the title did not lead into play";
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
    EXPECT_EQ(managerLogs(server).find("timestamp of 0"), std::string::npos) << managerLogs(server);
}

INSTANTIATE_TEST_SUITE_P(Desktops, MatrixTest, ::testing::ValuesIn(xtest::allEnvironments),
                         [](const auto& info) { return std::string(xtest::environmentName(info.param)); });

}  // namespace
