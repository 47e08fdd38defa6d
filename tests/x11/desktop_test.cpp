// The real game beside another program under each window manager: the keyboard is taken on a click and given back.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <fstream>

#include "tests/x11/game_fixture.h"
#include "tests/x11/xserver.h"

namespace {

using namespace gametest;

// Some managers read their settings through a session bus; i3 gets a config without its first-start wizard.
std::vector<std::string> managerCommand(const std::string& manager, const fs::path& folder) {
    if (manager == "i3") {
        std::ofstream(folder / "i3.config") << "# i3 config file (v4)\nfocus_follows_mouse no\n";
        return {"i3", "-c", (folder / "i3.config").string()};
    }
    if (manager == "xfwm4") return {"dbus-run-session", "xfwm4", "--compositor=off"};
    if (manager == "openbox") return {"openbox", "--config-file", "/dev/null"};
    return {manager};
}

Window windowProperty(Display* display, Window window, const char* name) {
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window value = 0;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success && data && count == 1)
        value = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return value;
}

// A client window anywhere in the tree (managers put clients into frames of their own).
Window findClient(Display* display, Window under, const std::string& name) {
    char* title = nullptr;
    bool match = XFetchName(display, under, &title) && title && name == title;
    if (title) XFree(title);
    if (match) return under;
    Window rootReturn, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, under, &rootReturn, &parent, &children, &count))
        for (unsigned i = 0; i < count && !found; ++i) found = findClient(display, children[i], name);
    if (children) XFree(children);
    return found;
}

std::string nameOf(Display* display, Window window) {
    char* title = nullptr;
    std::string name = XFetchName(display, window, &title) && title ? title : "";
    if (title) XFree(title);
    return name;
}

class ManagedDesktopTest : public GameFixture<const char*> {
protected:
    void startDesktop() override {
        ASSERT_TRUE(xtest::startServer(server, 1024, 768, false));
        fs::create_directories(scratch());
        manager = xtest::startChild(server, managerCommand(GetParam(), scratch()), {"NO_AT_BRIDGE=1"}, scratch().string());
        ASSERT_TRUE(xtest::eventually([&] { return windowProperty(server.display, DefaultRootWindow(server.display),
                                                                  "_NET_SUPPORTING_WM_CHECK") != 0; }, 15000));
    }
    // The manager ends with its server; a session bus started for it ends with the manager.
    void TearDown() override {
        xtest::stopChild(editor);
        GameFixture::TearDown();
        xtest::waitForExit(manager, 5000);
        xtest::stopChild(manager);
        fs::remove_all(scratch());
    }
    fs::path scratch() const { return fs::temp_directory_path() / ("swishbox-desktop-" + std::to_string(getpid())); }
    fs::path typedFile() const { return scratch() / "typed"; }

    // A terminal that writes whatever is typed into it to a file.
    void startEditor() {
        editor = xtest::startChild(server, {"xterm", "-T", "editor", "-geometry", "40x8+40+40", "-e", "sh", "-c",
                                            "cat > '" + typedFile().string() + "'"}, {}, scratch().string());
        ASSERT_TRUE(xtest::eventually([&] { return (editorWindow = findClient(server.display, DefaultRootWindow(server.display), "editor")) != 0 &&
                                                   xtest::isViewable(server, editorWindow); }, 15000));
    }
    void clickEditor() {
        Window child;
        int x = 0, y = 0;
        XTranslateCoordinates(server.display, editorWindow, DefaultRootWindow(server.display), 20, 20, &x, &y, &child);
        xtest::click(server, x, y, 1);
    }
    void clickBall() {
        xtest::Box b = xtest::windowBox(server, ball);
        clickOnBall((b.left + b.right) / 2, (b.top + b.bottom) / 2, 1);
    }
    std::string focusName() {
        Window focus = 0;
        int revert;
        XGetInputFocus(server.display, &focus, &revert);
        return focus > PointerRoot ? nameOf(server.display, focus) : "";
    }
    void typeLine(const std::string& text) {
        for (char ch : text) xtest::typeKey(server, KeySym(ch));
        xtest::typeKey(server, XK_Return);
    }

    xtest::Child manager, editor;
    Window editorWindow = 0;
};

TEST_P(ManagedDesktopTest, AClickOnTheBallTakesTheKeyboardAndAClickOnAnotherProgramGivesItBack) {
    startEditor();
    startInPlay(desktopOptions(false));
    clickEditor();
    ASSERT_TRUE(xtest::eventually([&] { return focusName() == "editor"; }, 5000));
    typeLine("one");
    clickBall();
    ASSERT_TRUE(xtest::eventually([&] { return focusName() == "Swishbox keyboard"; }, 5000)) << focusName();
    typeLine("zz");
    clickEditor();
    ASSERT_TRUE(xtest::eventually([&] { return focusName() == "editor"; }, 5000)) << focusName();
    typeLine("two");
    EXPECT_TRUE(xtest::eventually([&] { return contentsOf(typedFile()) == "one\ntwo\n"; }, 5000)) << contentsOf(typedFile());
    EXPECT_TRUE(running());
    ASSERT_TRUE(ballAtRest());   // the click let the ball go with the speed of its last moves
    clickBall();
    ASSERT_TRUE(xtest::eventually([&] { return focusName() == "Swishbox keyboard"; }, 5000));
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

TEST_P(ManagedDesktopTest, TheHideKeyTypedInAnotherProgramHidesAndShowsTheGameAndTheRestReachesIt) {
    startEditor();
    startInPlay(desktopOptions(false));
    clickEditor();
    ASSERT_TRUE(xtest::eventually([&] { return focusName() == "editor"; }, 5000));
    xtest::typeKey(server, XK_h);
    EXPECT_TRUE(xtest::eventually([&] { return width(ball) <= 1 && !xtest::isViewable(server, net); }, 10000));
    typeLine("one");
    xtest::typeKey(server, XK_h);
    EXPECT_TRUE(xtest::eventually([&] { return inPlay(); }, 10000));
    EXPECT_TRUE(xtest::eventually([&] { return contentsOf(typedFile()) == "one\n"; }, 5000)) << contentsOf(typedFile());
    EXPECT_EQ(focusName(), "editor");
}

INSTANTIATE_TEST_SUITE_P(Managers, ManagedDesktopTest, ::testing::Values("openbox", "fluxbox", "i3", "xfwm4"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
