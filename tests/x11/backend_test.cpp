// The X11 backend under Xvfb, plain and composited, through the probe program: pixels, messages, focus, clipboard.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/record.h>
#include <X11/keysym.h>
#include <poll.h>
#include <stdio.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <memory>

#include "platform/raster/raster.h"
#include "tests/support/test_folder.h"
#include "tests/x11/request_recorder.h"
#include "tests/x11/xserver.h"

namespace {

namespace fs = std::filesystem;

// Colours compare with screenshot pixels as plain RGB values. Both windows are 120 by 80, so
// screen point 150, 130 is client point 50, 30 of A, and 450, 125 is 50, 25 of B; the mouse tests
// expect those numbers.
constexpr std::uint32_t red = 0xFF0000, blue = 0x0000FF;
const xtest::Box windowA{100, 100, 220, 180}, windowB{400, 100, 520, 180};

class ProbeTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_TRUE(xtest::startServer(server, 800, 600, GetParam()));
        probe = xtest::startChild(server, {PROBE_PATH}, {"XDG_DATA_HOME=" + dataHome.string(), "SDL_AUDIODRIVER=dummy"}, "");
        ASSERT_NE(xtest::waitForLine(probe, "ready", 10000), "");
        ASSERT_NE(xtest::waitForLine(probe, "A WmPaint", 10000), "");
        ASSERT_NE(xtest::waitForLine(probe, "B WmPaint", 10000), "");
        // The squares take clicks once drawn; a line is printed before its drawing.
        ::Window a = xtest::findWindowNamed(server, "Probe A", 5000), b = xtest::findWindowNamed(server, "Probe B", 5000);
        ASSERT_TRUE(xtest::eventually(
            [&] { return xtest::takesClicksAt(server, a, 150, 130) && xtest::takesClicksAt(server, b, 450, 125); }, 5000));
    }
    void TearDown() override {
        if (HasFailure())
            for (const auto& l : probe.lines) std::fprintf(stderr, "probe: %s\n", l.c_str());
        xtest::stopChild(probe);
        xtest::stopServer(server);
    }
    // The screen settles once the compositor has drawn and faded; the condition is checked on fresh screenshots.
    // A screen that never settles is kept as a PNG for the failure report.
    bool screenShows(const std::function<bool(const xtest::Shot&)>& condition) {
        xtest::Shot last;
        if (xtest::eventually([&] { return condition(last = xtest::screenshot(server)); }, 5000)) return true;
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        fs::path png = fs::temp_directory_path() / ("swishbox-" + name + ".png");
        raster::writePng(png.c_str(), last.pixels.data(), last.width, last.height, last.width);
        ADD_FAILURE() << "the screen as last seen: " << png;
        return false;
    }
    void key(unsigned long keysym, bool shift = false) { xtest::typeKey(server, keysym, shift); }
    std::string line(const std::string& text) { return xtest::waitForLine(probe, text, 5000); }

    xtest::Server server;
    xtest::Child probe;
    const support::TestFolder scratch;
    const std::filesystem::path& dataHome = scratch.path;
};

// Checks the 40 by 40 block that starts 40 right and 20 down from the window's corner. The match
// is exact, so a square that is still fading in fails and the caller polls again.
bool squareIs(const xtest::Shot& shot, const xtest::Box& window, std::uint32_t colour) {
    for (int y = window.top + 20; y < window.top + 60; ++y)
        for (int x = window.left + 40; x < window.left + 80; ++x)
            if (shot.at(x, y) != colour) return false;
    return true;
}

// Everything but the squares shows the desktop: unpainted window pixels, shadows and fades included.
bool onlySquaresShow(const xtest::Shot& shot, const std::vector<xtest::Box>& windows) {
    std::vector<xtest::Box> squares;
    // For B at 400, 100 this gives the box 440, 120 to 480, 160. What is inside the boxes is not
    // looked at, so callers that care about the colour add squareIs.
    for (const auto& w : windows) squares.push_back({w.left + 40, w.top + 20, w.left + 80, w.top + 60});
    return xtest::differencesOutside(shot, squares) == 0;
}

TEST_P(ProbeTest, UnpaintedPixelsShowTheDesktopAndPaintedOnesTheirColour) {
    // The two kinds of check together cover the whole screen: exact colours inside the squares,
    // the bare desktop everywhere else.
    EXPECT_TRUE(screenShows([](const xtest::Shot& s) {
        return squareIs(s, windowA, red) && squareIs(s, windowB, blue) && onlySquaresShow(s, {windowA, windowB});
    }));
}

TEST_P(ProbeTest, MovesAndCollapsesLeaveNoTrace) {
    key(XK_m);
    ASSERT_NE(line("moved"), "");
    ASSERT_NE(line("A WmPaint"), "");
    // The same size as before at a new place. A's old box is not among the windows passed to
    // onlySquaresShow, so red left at 140, 120 fails the test.
    const xtest::Box moved{300, 300, 420, 380};
    EXPECT_TRUE(screenShows([&](const xtest::Shot& s) { return squareIs(s, moved, red) && onlySquaresShow(s, {moved, windowB}); }));
    key(XK_x);
    ASSERT_NE(line("collapsed"), "");
    EXPECT_TRUE(screenShows([&](const xtest::Shot& s) { return onlySquaresShow(s, {windowB}); }));
    // What lies beneath the collapsed window gets the clicks there.
    Display* d = server.display;
    ::Window beneath = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 20, 20, 0, 0, 0);
    // The press is reported to this connection only if it was selected, and the XSync below makes
    // the server act on the selection and the mapping before the click comes.
    XSelectInput(d, beneath, ButtonPressMask);
    XMapWindow(d, beneath);
    XSync(d, False);
    xtest::click(server, 0, 0, 1);
    XEvent event;
    // XCheckTypedWindowEvent returns at once when there is no such event, so it is polled. If the
    // collapsed window took the click at 0, 0, the event would never arrive.
    EXPECT_TRUE(xtest::eventually([&] { return XCheckTypedWindowEvent(d, beneath, ButtonPress, &event); }, 3000));
    // This window must be gone before the last check, where its 20 by 20 black pixels would count
    // as differences from the desktop.
    XDestroyWindow(d, beneath);
    key(XK_h);
    ASSERT_NE(line("hidden"), "");
    // With no boxes to leave out, the whole screen has to match the desktop, so B must have gone
    // too.
    EXPECT_TRUE(screenShows([&](const xtest::Shot& s) { return xtest::differencesOutside(s, {}) == 0; }));
}

// A frame's move reaches the server before the program sleeps to the next frame: left in the output buffer, it
// would go out with whatever flushed next, and two frames' moves would reach the screen at once.
TEST_P(ProbeTest, AMoveGoesOutBeforeTheProgramSleeps) {
    key(XK_y);
    ASSERT_NE(line("sleeping"), "");
    ::Window a = xtest::findWindowNamed(server, "Probe A", 5000);
    EXPECT_TRUE(xtest::eventually([&] { return xtest::windowBox(server, a).left == 300 && xtest::windowBox(server, a).top == 300; }, 4000));
    EXPECT_TRUE(std::none_of(probe.lines.begin(), probe.lines.end(), [](const std::string& l) { return l == "woke"; }))
        << "the move showed only after the sleep";
}

// The ball is moved a few pixels a frame and drawn where it now lies inside its window: what the window showed at
// its old place must not come along.
TEST_P(ProbeTest, AMoveThatKeepsTheSizeCarriesNoOldPixelsAlong) {
    key(XK_n);
    // The picture expected after the nudge is the same as before it. Without waiting for this line
    // and the repaint, a screenshot from before the move would pass and prove nothing.
    ASSERT_NE(line("nudged"), "");
    ASSERT_NE(line("A WmPaint"), "");
    EXPECT_TRUE(screenShows([&](const xtest::Shot& s) { return squareIs(s, windowA, red) && onlySquaresShow(s, {windowA, windowB}); }));
}

bool stripShows(const xtest::Shot& shot, int left, int right, int offset) {
    const xtest::Box box{40, 152, 140, 166};
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = left; x < right; ++x) {
            int column = x - box.left + offset;
            if (shot.at(x, y) != std::uint32_t(((column * 53) & 0xFF) << 16 | ((column * 29 + 64) & 0xFF) << 8 | 200)) return false;
        }
    return true;
}

// A box whose pixels scroll a pixel a step, as the game's ticker does, under the other window at its right end:
// after the box's first drawing each step sends only the column it uncovers, and the copies leave no trace of the
// window above.
TEST_P(ProbeTest, AScrollSendsOnlyTheColumnItUncovers) {
    key(XK_v);
    ASSERT_NE(line("under"), "");
    ::Window b = xtest::findWindowNamed(server, "Probe B", 5000);
    ASSERT_TRUE(xtest::eventually([&] { return xtest::windowBox(server, b) == xtest::Box{30, 150, 150, 230}; }, 5000));
    // The moved window's own repaint is no part of the scroll: it is drawn before the count starts.
    ASSERT_NE(line("B WmPaint"), "");
    ASSERT_TRUE(screenShows([](const xtest::Shot& s) { return squareIs(s, xtest::Box{30, 150, 150, 230}, blue); }));
    xtest::RequestRecorder recorder(server, b);
    ASSERT_TRUE(recorder.started);
    key(XK_r);
    ASSERT_NE(line("scrolled"), "");
    EXPECT_TRUE(screenShows([](const xtest::Shot& s) { return stripShows(s, 40, 100, 30); }));
    recorder.stop();
    EXPECT_LE(recorder.pixelsPut, (100 + 30) * 14);
    EXPECT_GE(recorder.copies, 30);
    key(XK_x);
    ASSERT_NE(line("collapsed"), "");
    EXPECT_TRUE(screenShows([](const xtest::Shot& s) { return stripShows(s, 40, 140, 30); }));
}

// Position in the root's stacking order, bottom first; -1 when not a child of the root.
int stackIndex(xtest::Server& server, ::Window window) {
    ::Window rootReturn, parent, *children = nullptr;
    unsigned count = 0;
    // XQueryTree lists children from the bottom up, so a higher index means nearer the top. If the
    // query fails, count stays 0 and the result is -1.
    XQueryTree(server.display, DefaultRootWindow(server.display), &rootReturn, &parent, &children, &count);
    int index = -1;
    for (unsigned i = 0; i < count; ++i)
        if (children[i] == window) index = int(i);
    // The list belongs to the caller and is freed with XFree; it is null when the root has no
    // children.
    if (children) XFree(children);
    return index;
}

// The desktop picks the icon for its scale from the window's _NET_WM_ICON.
TEST_P(ProbeTest, TheWindowIconComesAtEverySizeUpToScaleThree) {
    ::Window window = xtest::findWindowNamed(server, "Probe A", 5000);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units. Five square images of 16, 32, 48, 64 and 96 pixels
    // with two header values apiece make 16906 units, well under the 65536 asked for.
    ASSERT_EQ(XGetWindowProperty(server.display, window, XInternAtom(server.display, "_NET_WM_ICON", False), 0, 1 << 16,
                                 False, XA_CARDINAL, &type, &format, &count, &after, &data),
              Success);
    // A missing property still returns Success, but with format 0, so this check is what catches
    // it before data is read.
    ASSERT_EQ(format, 32);
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    std::vector<unsigned long> sizes;
    // Images follow one another as width, height and then the pixels. The 16 pixel image at 0
    // takes 2 + 256 values, so the next starts at 258. The condition makes sure both header values
    // can be read.
    for (unsigned long at = 0; at + 2 <= count;) {
        const unsigned long width = values[at], height = values[at + 1];
        EXPECT_EQ(width, height);
        // This must stop the test and not just note a failure, because the count below reads width
        // * height values from here.
        ASSERT_LE(at + 2 + width * height, count) << "an image runs past the property";
        const unsigned long* pixels = values + at + 2;
        // Xlib hands 32-bit items over as longs, sign-extended.
        const auto opaque =
            std::count_if(pixels, pixels + width * height, [](unsigned long p) { return ((p >> 24) & 0xFF) == 0xFF; });
        EXPECT_GT(opaque, long(width * height / 2)) << "the ball fills most of its " << width << " px square";
        sizes.push_back(width);
        at += 2 + width * height;
    }
    XFree(data);
    // The order is checked as well as the sizes: smallest first, with no size missing or repeated.
    EXPECT_EQ(sizes, (std::vector<unsigned long>{16, 32, 48, 64, 96}));
}

TEST_P(ProbeTest, PopUpsStayAboveToolWindowsAndOtherPrograms) {
    ::Window a = xtest::findWindowNamed(server, "Probe A", 5000), b = xtest::findWindowNamed(server, "Probe B", 5000);
    key(XK_o);
    ASSERT_NE(line("overlapped"), "");
    ASSERT_NE(line("B WmPaint"), "");
    EXPECT_GT(stackIndex(server, a), stackIndex(server, b));
    // B now overlaps A between 200 and 220 across and 150 and 180 down, but the squares stay
    // apart: A's ends at 180, B's begins at 240. Both can therefore be checked in full.
    const xtest::Box movedB{200, 150, 320, 230};
    EXPECT_TRUE(screenShows([&](const xtest::Shot& s) { return squareIs(s, windowA, red) && squareIs(s, movedB, blue); }));
    XSetWindowAttributes attributes{};
    // Override-redirect keeps a window manager from placing or stacking this window, so it lands
    // on top of everything when it is raised.
    attributes.override_redirect = True;
    attributes.background_pixel = 0x00FF00;
    Display* d = server.display;
    ::Window other = XCreateWindow(d, DefaultRootWindow(d), 0, 0, 800, 600, 0, CopyFromParent, InputOutput, CopyFromParent,
                                   CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(d, other);
    XSync(d, False);
    // The foreign window was mapped above both of ours, so B can be higher only after the program
    // has raised its windows again. That happens in another process, hence the polling.
    EXPECT_TRUE(xtest::eventually([&] { return stackIndex(server, b) > stackIndex(server, other); }, 5000));
    EXPECT_GT(stackIndex(server, a), stackIndex(server, b));
    // Just the squares are checked, since the green window now covers the desktop around them.
    EXPECT_TRUE(screenShows([&](const xtest::Shot& s) { return squareIs(s, windowA, red) && squareIs(s, movedB, blue); }));
}

// The requests one client makes while it is watched, counted by their major opcode through the RECORD extension.
class RequestCount {
public:
    RequestCount(const xtest::Server& server, XID resourceOfClient)
        : control(XOpenDisplay(server.name.c_str())), data(XOpenDisplay(server.name.c_str())) {
        XRecordRange* range = XRecordAllocRange();
        range->core_requests = {X_GetWindowAttributes, X_QueryTree};
        XRecordClientSpec client = resourceOfClient;
        context = XRecordCreateContext(control, 0, &client, 1, &range, 1);
        XFree(range);
        XSync(control, False);
        XRecordEnableContextAsync(data, context, noteRequest, reinterpret_cast<XPointer>(this));
        XFlush(data);
    }
    ~RequestCount() {
        XRecordFreeContext(control, context);
        XCloseDisplay(data);
        XCloseDisplay(control);
    }
    // Everything the server recorded until now, once it has said it is all there.
    std::map<int, int> stop() {
        XRecordDisableContext(control, context);
        XSync(control, False);
        pollfd descriptor{ConnectionNumber(data), POLLIN, 0};
        while (!ended && poll(&descriptor, 1, 5000) > 0) XRecordProcessReplies(data);
        EXPECT_TRUE(ended) << "the server sent the end of the recording";
        return counts;
    }

private:
    static void noteRequest(XPointer closure, XRecordInterceptData* recorded) {
        auto* self = reinterpret_cast<RequestCount*>(closure);
        if (recorded->category == XRecordFromClient && recorded->data_len > 0) ++self->counts[recorded->data[0]];
        if (recorded->category == XRecordEndOfData) self->ended = true;
        XRecordFreeData(recorded);
    }

    Display* control;
    Display* data;
    XRecordContext context = 0;
    std::map<int, int> counts;
    bool ended = false;
};

// Another program's window that comes over ours, newly mapped or raised, is answered from the events that tell
// where it went: the probe restacks without reading the window tree.
TEST_P(ProbeTest, AWindowRaisedOverOursIsAnsweredWithoutReadingTheTree) {
    ::Window a = xtest::findWindowNamed(server, "Probe A", 5000), b = xtest::findWindowNamed(server, "Probe B", 5000);
    RequestCount requests(server, a);
    Display* d = server.display;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    ::Window other = XCreateWindow(d, DefaultRootWindow(d), 0, 0, 800, 600, 0, CopyFromParent, InputOutput, CopyFromParent,
                                   CWOverrideRedirect, &attributes);
    XMapRaised(d, other);
    XSync(d, False);
    EXPECT_TRUE(xtest::eventually([&] { return stackIndex(server, b) > stackIndex(server, other); }, 5000));
    XRaiseWindow(d, other);
    XSync(d, False);
    EXPECT_TRUE(xtest::eventually([&] { return stackIndex(server, b) > stackIndex(server, other); }, 5000));
    EXPECT_GT(stackIndex(server, a), stackIndex(server, b));
    std::map<int, int> counts = requests.stop();
    EXPECT_EQ(counts[X_QueryTree], 0);
    EXPECT_LE(counts[X_GetWindowAttributes], 1) << "what the new window is, asked once";
}

// Composited windows keep pixels of their own, so the still desktop must be copied in before a window covers it.
TEST_P(ProbeTest, ACapturedDesktopCoversWhatLiesBeneath) {
    key(XK_p);
    ASSERT_NE(line("captured"), "");
    ASSERT_NE(line("A WmPaint"), "");
    // Plain X captures our squares as they show; under a compositor the capture leaves our windows out.
    const xtest::Box whole{0, 0, 800, 600};
    // The captured window fills the screen, so its own square lies at 40, 20 to 80, 60. On plain X
    // the old places of A and B are merely left out of the comparison; composited, they must show
    // the bare desktop again.
    std::vector<xtest::Box> squares = GetParam() ? std::vector{whole} : std::vector{whole, windowA, windowB};
    EXPECT_TRUE(screenShows([&](const xtest::Shot& s) { return squareIs(s, whole, red) && onlySquaresShow(s, squares); }));
}

TEST_P(ProbeTest, TheCaretBlinksAsAnInvertedBarUntilHidden) {
    key(XK_k);
    ASSERT_NE(line("caret shown"), "");
    // The caret is a bar 3 wide and 20 high at client point 10, 10 of A. Each of its pixels must
    // differ from the desktop, and nothing outside the bar and the two squares may.
    auto caretShows = [](const xtest::Shot& s) {
        for (int y = 110; y < 130; ++y)
            for (int x = 110; x < 113; ++x)
                if (s.at(x, y) == xtest::desktopPixel(x, y)) return false;
        return xtest::differencesOutside(s, {{110, 110, 113, 130}, {140, 120, 180, 160}, {440, 120, 480, 160}}) == 0;
    };
    EXPECT_TRUE(screenShows(caretShows));
    // The bar was seen just above, so a screen without it shows the other half of the blink.
    EXPECT_TRUE(screenShows([&](const xtest::Shot& s) { return !caretShows(s) && onlySquaresShow(s, {windowA, windowB}); }));
    key(XK_j);
    ASSERT_NE(line("caret hidden"), "");
    EXPECT_TRUE(screenShows([&](const xtest::Shot& s) { return onlySquaresShow(s, {windowA, windowB}); }));
}

TEST_P(ProbeTest, MouseMessagesCarryClientPointButtonsAndKeys) {
    xtest::movePointer(server, 150, 130);
    EXPECT_NE(line("A WmSetCursor"), "");
    // The numbers are the held buttons and keys, then the client point: 150 - 100 = 50 and 130 -
    // 100 = 30. In the first number 1 is the left button, 2 the right and 4 Shift, as in Windows
    // mouse messages.
    EXPECT_NE(line("A WmMouseMove 0 50 30"), "");
    xtest::pressButton(server, 1, true);
    // A press already counts its own button, and the release further down no longer does, so the
    // pair reads 1 and then 0.
    EXPECT_NE(line("A WmLButtonDown 1 50 30"), "");
    xtest::movePointer(server, 155, 131);
    EXPECT_NE(line("A WmMouseMove 1 55 31"), "");
    xtest::pressButton(server, 1, false);
    EXPECT_NE(line("A WmLButtonUp 0 55 31"), "");
    // X numbers the right button 3, while the message reports it as 2.
    xtest::click(server, 450, 125, 3);
    EXPECT_NE(line("B WmRButtonDown 2 50 25"), "");
    EXPECT_NE(line("B WmRButtonUp 0 50 25"), "");
    // Shift is held down around the whole click, so the press carries 1 + 4 = 5. It goes through
    // XTest because the server then treats it like a real key and puts it into the state of the
    // click.
    XTestFakeKeyEvent(server.display, XKeysymToKeycode(server.display, XK_Shift_L), True, CurrentTime);
    xtest::click(server, 160, 130, 1);
    XTestFakeKeyEvent(server.display, XKeysymToKeycode(server.display, XK_Shift_L), False, CurrentTime);
    XSync(server.display, False);
    EXPECT_NE(line("A WmLButtonDown 5 60 30"), "");
}

// Clear pixels let clicks through to what lies beneath, as a colour-keyed window does on Windows.
TEST_P(ProbeTest, ClicksOnClearPixelsReachTheWindowBeneath) {
    Display* d = server.display;
    ::Window beneath = XCreateSimpleWindow(d, DefaultRootWindow(d), windowA.left, windowA.top, 120, 80, 0, 0, 0);
    XSelectInput(d, beneath, ButtonPressMask);
    XMapWindow(d, beneath);
    // Mapping puts the new window on top, so it is lowered to lie beneath A, whose box it fills
    // exactly.
    XLowerWindow(d, beneath);
    XSync(d, False);
    // Client point 10, 10 lies outside the square, which starts at 40, 20, so A has nothing
    // painted there.
    xtest::click(server, 110, 110, 1);
    XEvent event;
    EXPECT_TRUE(xtest::eventually([&] { return XCheckTypedWindowEvent(d, beneath, ButtonPress, &event); }, 3000));
    xtest::click(server, 150, 130, 1);
    EXPECT_NE(line("A WmLButtonDown 1 50 30"), "");
    // A has reported the second click by now. The sync brings in whatever the server has sent to
    // this connection, so finding no press afterwards means the window beneath got none.
    XSync(d, False);
    EXPECT_FALSE(XCheckTypedWindowEvent(d, beneath, ButtonPress, &event));
    // The first click must not have reached both windows, so A's lines are searched for its client
    // point.
    for (const auto& l : probe.lines) EXPECT_EQ(l.find("A WmLButtonDown 1 10 10"), std::string::npos);
    XDestroyWindow(d, beneath);
}

// One key stroke and what the probe should print for it, without the window's letter, which the
// test puts in front.
struct KeyCase {
    unsigned long keysym;
    bool shift;
    const char* keyDown;
    const char* typed;   // null: no WmChar
};

TEST_P(ProbeTest, KeysBecomeVirtualKeysAndLatin1Characters) {
    // The key code names the key and stays 65 for a with or without Shift, while the character
    // changes from 97 to 65. Arrows, F12, Delete and Page Up have a key code but no character.
    const KeyCase cases[] = {
        {XK_a, false, "WmKeyDown 65", "WmChar 97"},   {XK_a, true, "WmKeyDown 65", "WmChar 65"},
        {XK_Return, false, "WmKeyDown 13", "WmChar 13"}, {XK_BackSpace, false, "WmKeyDown 8", "WmChar 8"},
        {XK_Escape, false, "WmKeyDown 27", "WmChar 27"}, {XK_F12, false, "WmKeyDown 123", nullptr},
        {XK_Left, false, "WmKeyDown 37", nullptr},    {XK_Down, false, "WmKeyDown 40", nullptr},
        {XK_Delete, false, "WmKeyDown 46", nullptr},  {XK_Prior, false, "WmKeyDown 33", nullptr},
        {XK_7, false, "WmKeyDown 55", "WmChar 55"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.keyDown);
        key(c.keysym, c.shift);
        EXPECT_NE(line(std::string("A ") + c.keyDown), "");
        if (c.typed) {
            EXPECT_NE(line(std::string("A ") + c.typed), "");
        }
        // Waiting for the release keeps the lines of one key from being taken for those of the
        // next.
        EXPECT_NE(line("A WmKeyUp"), "");
    }
    // X translates the Delete key to character 127, which must not come through as typed text.
    for (const auto& l : probe.lines) EXPECT_NE(l, "A WmChar 127 0 0");
}

TEST_P(ProbeTest, FocusMovesAmongOurWindowsOnlyWhileWeHoldIt) {
    // A got the focus while the probe was starting, so the line is looked up among those already
    // read.
    EXPECT_NE(std::find(probe.lines.begin(), probe.lines.end(), "A WmSetFocus 0 0 0"), probe.lines.end());
    key(XK_f);   // the program's own call moves the focus to B
    EXPECT_NE(line("A WmKillFocus"), "");
    EXPECT_NE(line("B WmSetFocus"), "");
    key(XK_z);
    EXPECT_NE(line("B WmKeyDown 90"), "");
    xtest::click(server, 150, 130, 1);   // a click gives it to the window clicked
    EXPECT_NE(line("B WmKillFocus"), "");
    EXPECT_NE(line("A WmSetFocus"), "");
    Display* d = server.display;
    ::Window other = XCreateSimpleWindow(d, DefaultRootWindow(d), 600, 400, 50, 50, 0, 0, 0);
    XMapWindow(d, other);
    XSync(d, False);
    // X refuses the focus to a window that is not viewable, so the window is mapped and synced
    // first.
    XSetInputFocus(d, other, RevertToParent, CurrentTime);
    XSync(d, False);
    EXPECT_NE(line("A WmKillFocus"), "");
    // Key presses must be selected before the key is typed, or the server would not report it
    // here.
    XSelectInput(d, other, KeyPressMask);
    key(XK_g);   // typed into the other program; the probe neither sees it nor takes the focus back
    XEvent event;
    EXPECT_TRUE(xtest::eventually([&] { return XCheckTypedWindowEvent(d, other, KeyPress, &event); }, 3000));
    ::Window focus;
    int revert;
    XGetInputFocus(d, &focus, &revert);
    // The focus is read from the server itself, which shows that the probe did not quietly take it
    // back.
    EXPECT_EQ(focus, other);
    xtest::click(server, 150, 130, 1);
    EXPECT_NE(line("A WmSetFocus"), "");
}

// Returns what the command wrote to its standard output, or an empty string if it could not be
// started. Output longer than the buffer is joined piece by piece, and pclose waits for the
// command to end.
std::string run(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    return out;
}

TEST_P(ProbeTest, ClipboardTextIsServedAsUtf8AndLatin1) {
    key(XK_c);
    ASSERT_NE(line("clipboard"), "");
    // The text is fetched by a separate program, so the probe has to answer the request from its
    // running loop. The time limit keeps a silent probe from hanging the test.
    std::string xclip = "DISPLAY=" + server.name + " timeout 10 xclip -selection clipboard -o";
    EXPECT_EQ(run(xclip), "Caf\xc3\xa9 au lait");
    // The STRING type is Latin-1, where the accented letter is the single byte E9; in UTF-8 above
    // it is the two bytes C3 A9.
    EXPECT_EQ(run(xclip + " -t STRING"), "Caf\xe9 au lait");
    std::string targets = run(xclip + " -t TARGETS");
    EXPECT_NE(targets.find("UTF8_STRING"), std::string::npos);
    EXPECT_NE(targets.find("STRING"), std::string::npos);
}

TEST_P(ProbeTest, MessageBoxIsModalUntilEnter) {
    key(XK_b);
    ::Window box = xtest::findWindowNamed(server, "Probe box", 5000);
    ASSERT_NE(box, 0u);
    xtest::click(server, 150, 130, 1);   // the program's own windows wait while the box is up
    key(XK_Return);
    // Once this line has come the box is over, so a click let through to A while it was up would
    // be looked for in vain below if the box was modal.
    EXPECT_NE(line("box closed"), "");
    for (const auto& l : probe.lines) EXPECT_EQ(l.find("A WmLButtonDown"), std::string::npos);
    EXPECT_FALSE(xtest::isViewable(server, box));
}

TEST_P(ProbeTest, DataFileIsWrittenHiddenUnderXdgDataHome) {
    key(XK_w);
    ASSERT_NE(line("written"), "");
    std::filesystem::path file = dataHome / "swishbox" / ".Options.dat";
    ASSERT_TRUE(std::filesystem::exists(file));
    // The size shows that the content reached the file and not just that the file was created.
    EXPECT_EQ(std::filesystem::file_size(file), 5u);
}

// Children of the probe that have ended but were not reaped.
int zombiesOf(pid_t parent) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
        // The process name stands in brackets and may itself hold spaces or brackets, so reading
        // starts after the last one. From "12 (a b) Z 7" the rest is "Z 7": state Z, parent 7.
        std::istringstream rest(line.substr(line.rfind(')') + 2));
        char state;
        pid_t ppid;
        rest >> state >> ppid;
        count += state == 'Z' && ppid == parent;
    }
    return count;
}

TEST_P(ProbeTest, TheBrowserGetsTheAddressAsOneArgumentAndIsReaped) {
    xtest::stopChild(probe);
    fs::path bin = dataHome / "bin", log = dataHome / "opened.txt";
    fs::create_directories(bin);
    // The script writes the number of its arguments and then the arguments, with a bar after each.
    // It must be executable to be found through PATH.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > " << log.string() << "\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    probe = xtest::startChild(server, {PROBE_PATH}, {"PATH=" + bin.string() + ":/usr/bin:/bin", "SDL_AUDIODRIVER=dummy"}, "");
    ASSERT_NE(line("A WmPaint"), "");
    key(XK_u);
    ASSERT_NE(line("opened"), "");
    // The shell creates the log before printf fills it, so existence alone would let the test read
    // an empty file.
    ASSERT_TRUE(xtest::eventually([&] { return fs::exists(log) && fs::file_size(log) > 0; }, 5000));
    std::ifstream in(log);
    std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // One argument, with the semicolon, the ampersand and $HOME unchanged, shows that no shell has
    // split or expanded the address.
    EXPECT_EQ(args, "1|https://swishbox.example.org/Transfer.htm?a=1&b=2; echo $HOME|");
    EXPECT_TRUE(xtest::eventually([&] {
        // Two different points make sure the pointer really moves on every round; moving it to
        // where it already is would bring no input.
        xtest::movePointer(server, 150, 150);   // input lets the program look after its children
        xtest::movePointer(server, 151, 150);
        return zombiesOf(probe.pid) == 0;
    }, 5000));
}

TEST_P(ProbeTest, QuitEndsTheLoopWithItsExitCode) {
    key(XK_q);
    // Expecting 3 and not 0 tells the program's own exit code from an ordinary end.
    EXPECT_EQ(xtest::waitForExit(probe, 5000), 3);
}

INSTANTIATE_TEST_SUITE_P(Desktops, ProbeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Composited" : "Plain"; });

}  // namespace

namespace {

// The desktop's panels are left out where the desktop announces its work area; the game sees it from (0, 0).
TEST(WorkArea, ComesFromTheDesktopElseTheScreen) {
    xtest::Server server;
    ASSERT_TRUE(xtest::startServer(server, 800, 600, false));
    xtest::Child plain = xtest::startChild(server, {PROBE_PATH}, {"SDL_AUDIODRIVER=dummy"}, "");
    EXPECT_EQ(xtest::waitForLine(plain, "ready", 10000), "ready 0 0 800 600");
    xtest::stopChild(plain);
    Display* d = server.display;
    // Xlib takes 32-bit property items as longs, whatever their size. There are four values per
    // desktop: x, y, width and height.
    long area[] = {0, 30, 800, 540, 10, 10, 700, 500};
    // Desktops count from 0, so this selects the second group of four, 10, 10, 700, 500.
    long desktop = 1;
    XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_WORKAREA", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(area), 8);
    XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_CURRENT_DESKTOP", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&desktop), 1);
    // The probe reads the properties over its own connection, so they must have reached the server
    // before it starts.
    XSync(d, False);
    xtest::Child panels = xtest::startChild(server, {PROBE_PATH}, {"SDL_AUDIODRIVER=dummy"}, "");
    EXPECT_EQ(xtest::waitForLine(panels, "ready", 10000), "ready 0 0 700 500");   // the game's area starts at (0, 0)
    xtest::stopChild(panels);
    xtest::stopServer(server);
}

}  // namespace
