// The game inside the work area wherever it lies: panels at the top or left, docks' struts, one of two monitors.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include "tests/x11/game_fixture.h"
#include "tests/x11/xserver.h"

namespace {

using namespace gametest;

// The box is in the root's coordinates and its size is right minus left by bottom minus top, so
// {1920, 0, 3200, 720} is a monitor of 1280 by 720.
struct Monitor {
    xtest::Box box;
    bool primary = false;
};

// One case of the suite: the desktop given to the server and the rectangle the game has to keep
// to. The table below fills the fields by position, so their order matters.
struct Layout {
    const char* name;
    int width, height;
    std::vector<Monitor> monitors;   // none: the server's one monitor
    xtest::Box announced;            // _NET_WORKAREA; empty: none
    int dockTop = 0;                 // a dock along the top edge with this strut, as i3's bar
    xtest::Box pointer;              // where the pointer is at the start: its left and top
    xtest::Box expected;
};

// GoogleTest finds this function through the argument's type and prints the case's name in its
// messages instead of the bytes of the struct.
void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

// In the last two cases the announced area spans both monitors, so it cannot yield the expected
// box alone. With a primary monitor that one counts, though the pointer stands at 100, 100 on the
// other; without one it is the monitor under 2500, 300.
const Layout layouts[] = {
    {"TopPanel", 1024, 768, {}, {0, 40, 1024, 768}, 0, {512, 384}, {0, 40, 1024, 768}},
    {"LeftPanel", 1024, 768, {}, {60, 0, 1024, 768}, 0, {512, 384}, {60, 0, 1024, 768}},
    {"DockStrutWithoutWorkArea", 1024, 768, {}, {}, 30, {512, 384}, {0, 30, 1024, 768}},
    {"PrimaryOfTwoMonitors", 3200, 1080, {{{0, 0, 1920, 1080}}, {{1920, 0, 3200, 720}, true}}, {0, 0, 3200, 1080}, 0, {100, 100},
     {1920, 0, 3200, 720}},
    {"MonitorUnderThePointer", 3200, 1080, {{{0, 0, 1920, 1080}}, {{1920, 0, 3200, 720}}}, {0, 0, 3200, 1080}, 0, {2500, 300},
     {1920, 0, 3200, 720}},
};

void setMonitors(Display* display, const std::vector<Monitor>& monitors) {
    Window root = DefaultRootWindow(display);
    int count = 0;
    XRRMonitorInfo* existing = XRRGetMonitors(display, root, False, &count);
    std::vector<Atom> old;
    // The names are copied because the list they stand in is freed before they are used.
    for (int i = 0; i < count; ++i) old.push_back(existing[i].name);
    if (existing) XRRFreeMonitors(existing);
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        XRRMonitorInfo* m = XRRAllocateMonitor(display, 0);
        m->name = XInternAtom(display, ("test-" + std::to_string(i)).c_str(), False);
        m->primary = monitors[i].primary;
        m->x = monitors[i].box.left;
        m->y = monitors[i].box.top;
        m->width = monitors[i].box.right - monitors[i].box.left;
        m->height = monitors[i].box.bottom - monitors[i].box.top;
        // The size in millimetres is derived at four pixels each, about 100 dots per inch.
        m->mwidth = m->width / 4;
        m->mheight = m->height / 4;
        XRRSetMonitor(display, root, m);
        XRRFreeMonitors(m);
    }
    for (Atom name : old) XRRDeleteMonitor(display, root, name);
    XSync(display, False);
}

void mapDock(Display* display, int height) {
    XSetWindowAttributes a{};
    a.override_redirect = True;
    Window dock = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1024, unsigned(height), 0, CopyFromParent, InputOutput,
                                CopyFromParent, CWOverrideRedirect, &a);
    // The values stand in the order of the EWMH property: the widths reserved at the left, right,
    // top and bottom, then a start and an end for each edge. Only the top is reserved, from column
    // 0 to 1023, the whole width of the one layout that has a dock.
    long strut[12] = {0, 0, height, 0, 0, 0, 0, 0, 0, 1023, 0, 0};
    XChangeProperty(display, dock, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(strut), 12);
    XMapWindow(display, dock);
    XSync(display, False);
}

class WorkAreaTest : public GameFixture<Layout> {
protected:
    void startDesktop() override {
        const Layout& layout = GetParam();
        // With false the server has neither a window manager nor a compositor, so the work area
        // and struts are those that the lines below set.
        ASSERT_TRUE(xtest::startServer(server, layout.width, layout.height, false));
        if (!layout.monitors.empty()) setMonitors(server.display, layout.monitors);
        // An area left out of the table is all zeros, so a right edge of 0 means that none is
        // announced.
        if (layout.announced.right > 0) xtest::setWorkArea(server, layout.announced);
        if (layout.dockTop) mapDock(server.display, layout.dockTop);
        xtest::movePointer(server, layout.pointer.left, layout.pointer.top);
    }
    const xtest::Box& area() const { return GetParam().expected; }
};

TEST_P(WorkAreaTest, TheTitleIsCentredInTheWorkAreaAndFullScreenCoversExactlyIt) {
    start(gametest::Picture::Shipped, "");
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) == 546; }, 10000));
    xtest::Box title = xtest::windowBox(server, ball);
    EXPECT_NEAR((title.left + title.right) / 2, (area().left + area().right) / 2, 1);
    // 181 / 2 is 90 in whole numbers. With the top panel the area's middle is (40 + 768) / 2 =
    // 404, so the title's top is expected at 314, give or take the pixel lost to rounding.
    EXPECT_NEAR(title.top + 181 / 2, (area().top + area().bottom) / 2, 1);
    leaveTitle();
    EXPECT_TRUE(xtest::eventually([&] { return xtest::windowBox(server, ball) == area(); }, 10000))
        << xtest::windowBox(server, ball).left << "," << xtest::windowBox(server, ball).top;
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

TEST_P(WorkAreaTest, TheBallRestsOnTheWorkAreasFloorFollowsThePointerAndNeverCrossesItsEdges) {
    startInPlay(desktopOptions(false));
    xtest::Box b = xtest::windowBox(server, ball), n = xtest::windowBox(server, net);
    EXPECT_NEAR(b.bottom, area().bottom, 1);
    EXPECT_EQ(n.right, area().right);
    xtest::movePointer(server, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
    xtest::pressButton(server, 1, true);
    // The pointer trembles by one pixel for 20 steps of 15 ms, so that moves keep arriving for
    // about 0.3 s. The last step ends at x + 1, so a final move puts it exactly where the checks
    // expect it.
    auto dragTo = [&](int x, int y) {
        for (int i = 0; i < 20; ++i) {
            xtest::movePointer(server, x + (i % 2), y);
            usleep(15000);
        }
        xtest::movePointer(server, x, y);
    };
    int x = area().left + 200, y = area().top + 100;
    dragTo(x, y);
    // The held ball's corner is 13 pixels left of and above the pointer: with the top panel the
    // pointer at 200, 140 puts it at 187, 127.
    EXPECT_TRUE(xtest::eventually([&] { b = xtest::windowBox(server, ball); return b.left == x - 13 && b.top == y - 13; }, 5000))
        << b.left << "," << b.top;
    // The pointer goes 20 pixels past the area's corner, or to the screen's edge where there is
    // less room. With the left panel that is 40, 0, where a ball following freely would have its
    // corner at 27, -13; it has to stop at 60, 0.
    dragTo(std::max(0, area().left - 20), std::max(0, area().top - 20));
    EXPECT_TRUE(xtest::eventually([&] { b = xtest::windowBox(server, ball); return b.left == area().left && b.top == area().top; }, 5000))
        << b.left << "," << b.top;
    xtest::pressButton(server, 1, false);
    // Monitors that change under the running game leave it running and answering its keys.
    setMonitors(server.display, {{{0, 0, GetParam().width / 2, GetParam().height}, true}});
    xtest::typeKey(server, XK_h);
    EXPECT_TRUE(xtest::eventually([&] { return width(ball) <= 1 && !xtest::isViewable(server, net); }, 10000)) << "still shown";
    xtest::typeKey(server, XK_h);
    EXPECT_TRUE(xtest::eventually([&] { return inPlay(); }, 10000)) << "not shown again";
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

// Each layout's name ends the names of its tests, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Desktops, WorkAreaTest, ::testing::ValuesIn(layouts), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
