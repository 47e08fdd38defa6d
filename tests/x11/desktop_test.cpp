// The real game beside another program under each window manager: the keyboard is taken on a click and given back.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "tests/x11/game_fixture.h"
#include "tests/x11/xserver.h"

namespace {

using namespace gametest;

// A client window anywhere in the tree (managers put clients into frames of their own).
Window findClient(Display* display, Window under, const std::string& name) {
    // Looks at the window itself first and then goes down through its children, stopping at the
    // first match. It returns 0 when no window has the name. The title is compared before it is
    // freed.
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

// A window without a name gives an empty string, which callers treat as simply not the window they
// want.
std::string nameOf(Display* display, Window window) {
    char* title = nullptr;
    std::string name = XFetchName(display, window, &title) && title ? title : "";
    if (title) XFree(title);
    return name;
}

class ManagedDesktopTest : public GameTestOn<xtest::Environment> {
protected:
    void TearDown() override {
        xtest::stopChild(editor);
        GameTestOn::TearDown();
    }
    const support::TestFolder editorFolder;
    const fs::path& scratch() const { return editorFolder.path; }
    fs::path typedFile() const { return scratch() / "typed"; }

    // A terminal that writes whatever is typed into it to a file.
    void startEditor() {
        fs::create_directories(scratch());
        // The terminal hands its input to cat a line at a time, so text reaches the file after
        // Enter has been typed.
        editor = xtest::startChild(server, {"xterm", "-T", "editor", "-geometry", "40x8+40+40", "-e", "sh", "-c",
                                            "cat > '" + typedFile().string() + "'"}, {}, scratch().string());
        // The window is searched for again on each try, as it may not exist yet. It must also be
        // viewable, or the first click could miss it.
        ASSERT_TRUE(xtest::eventually([&] { return (editorWindow = findClient(server.display, DefaultRootWindow(server.display), "editor")) != 0 &&
                                                   xtest::isViewable(server, editorWindow); }, 15000));
    }
    void clickEditor() {
        Window child;
        int x = 0, y = 0;
        // Under a manager the client sits inside a frame, so its own position says nothing about
        // the screen. The point 20, 20 inside it is translated to root coordinates instead.
        XTranslateCoordinates(server.display, editorWindow, DefaultRootWindow(server.display), 20, 20, &x, &y, &child);
        xtest::click(server, x, y, 1);
    }
    void clickBall() {
        // The box is read just before the click, because the ball moves between clicks.
        xtest::Box b = xtest::windowBox(server, ball);
        clickOnBall((b.left + b.right) / 2, (b.top + b.bottom) / 2, 1);
    }
    std::string focusName() {
        Window focus = 0;
        int revert;
        XGetInputFocus(server.display, &focus, &revert);
        // The focus may also be None or PointerRoot, the values 0 and 1, which are no windows and
        // must not be asked for a name.
        return focus > PointerRoot ? nameOf(server.display, focus) : "";
    }
    void hideShortcut(KeySym key) { xtest::typeKeyWith(server, key, {XK_Control_L, XK_Alt_L}); }
    void typeLine(const std::string& text) {
        // For plain letters the keysym equals the character code, so a is 0x61 in both.
        for (char ch : text) xtest::typeKey(server, KeySym(ch));
        xtest::typeKey(server, XK_Return);
    }

    // Another program grabs the chords `taken` with the hide key before the game starts; the game says which it holds.
    void expectTheNextFreeChordToHideAndShow(const std::vector<unsigned>& taken, const std::vector<KeySym>& chord,
                                             const std::string& said) {
        Display* other = XOpenDisplay(server.name.c_str());
        ASSERT_NE(other, nullptr);
        for (unsigned modifiers : taken)
            XGrabKey(other, XKeysymToKeycode(other, XK_h), modifiers, DefaultRootWindow(other), False, GrabModeAsync, GrabModeAsync);
        XSync(other, False);
        startEditor();
        gameErrors = scratch() / "errors";
        startInPlay(desktopOptions(false));
        EXPECT_NE(contentsOf(gameErrors).find(said), std::string::npos) << contentsOf(gameErrors);
        clickEditor();
        ASSERT_TRUE(xtest::eventually([&] { return focusName() == "editor"; }, 5000));
        xtest::typeKeyWith(server, XK_h, chord);
        EXPECT_TRUE(xtest::eventually([&] { return width(ball) <= 1 && !xtest::isViewable(server, net); }, 10000)) << "not hidden";
        xtest::typeKeyWith(server, XK_h, chord);
        EXPECT_TRUE(xtest::eventually([&] { return inPlay(); }, 10000)) << "not shown again";
        XCloseDisplay(other);
    }

    xtest::Child editor;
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
    // These letters belong to the game. The file is later expected to hold just "one" and "two",
    // so a z in it would show that the editor still had the keyboard.
    typeLine("zz");
    clickEditor();
    ASSERT_TRUE(xtest::eventually([&] { return focusName() == "editor"; }, 5000)) << focusName();
    typeLine("two");
    EXPECT_TRUE(xtest::eventually([&] { return contentsOf(typedFile()) == "one\ntwo\n"; }, 5000)) << contentsOf(typedFile());
    EXPECT_TRUE(running());
    ASSERT_TRUE(ballAtRest());   // the click let the ball go with the speed of its last moves
    clickBall();
    ASSERT_TRUE(xtest::eventually([&] { return focusName() == "Swishbox keyboard"; }, 5000));
    // The game quits on Escape only if it really has the keyboard, so a clean exit confirms what
    // the focus name says.
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

// Ctrl+Alt and the hide key work from any program; the plain key stays the typing program's.
TEST_P(ManagedDesktopTest, TheHideShortcutHidesAndShowsTheGameFromAnotherProgramWhichKeepsItsKeys) {
    startEditor();
    startInPlay(desktopOptions(false));
    clickEditor();
    ASSERT_TRUE(xtest::eventually([&] { return focusName() == "editor"; }, 5000));
    // The hide key's own letter, typed without Ctrl and Alt, has to arrive as text.
    typeLine("hh");
    hideShortcut(XK_h);
    // Hidden means that the ball's window has shrunk to at most one pixel and the net is off the
    // screen.
    EXPECT_TRUE(xtest::eventually([&] { return width(ball) <= 1 && !xtest::isViewable(server, net); }, 10000));
    typeLine("one");
    hideShortcut(XK_h);
    EXPECT_TRUE(xtest::eventually([&] { return inPlay(); }, 10000));
    // Two h and no more: neither use of the shortcut left a letter in the editor.
    EXPECT_TRUE(xtest::eventually([&] { return contentsOf(typedFile()) == "hh\none\n"; }, 5000)) << contentsOf(typedFile());
    EXPECT_EQ(focusName(), "editor");
}

// The options page makes any typed character the hide key; the grab follows the new key.
TEST_P(ManagedDesktopTest, ANewHideKeyWorksFromAnotherProgram) {
    // Points inside the page windows, counted from their top left corner. The options page is 250
    // by 310, so OK at 130, 275 lies near its bottom edge.
    constexpr int rowX = 80, optionsRowY = 67, resumeRowY = 267, okX = 130, okY = 275;
    startEditor();
    startInPlay(desktopOptions(false));
    clickIn(openTopPage(), rowX, optionsRowY);
    // The page has opened once the ball's window has this size; a key typed earlier could go to
    // the top page instead.
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) == 250 && height(ball) == 310; }, 10000));
    xtest::typeKey(server, XK_k);
    clickIn(xtest::windowBox(server, ball), okX, okY);
    // OK leads back to the top page in the same window; the game takes the next click after it.
    clickIn(xtest::windowBox(server, ball), rowX, resumeRowY);
    ASSERT_TRUE(xtest::eventually([&] { return inPlay(); }, 10000));
    clickEditor();
    ASSERT_TRUE(xtest::eventually([&] { return focusName() == "editor"; }, 5000));
    // Both the old hide key and the new one must reach the editor as plain letters.
    typeLine("hk");
    hideShortcut(XK_k);
    EXPECT_TRUE(xtest::eventually([&] { return width(ball) <= 1 && !xtest::isViewable(server, net); }, 10000));
    EXPECT_TRUE(xtest::eventually([&] { return contentsOf(typedFile()) == "hk\n"; }, 5000)) << contentsOf(typedFile());
}

// Where other programs hold Ctrl+Alt and the hide key (icewm holds Ctrl+Alt+h), the game takes the next free chord,
// and that chord hides and shows it from another program.
TEST_P(ManagedDesktopTest, TakesCtrlAltShiftWhereCtrlAltIsHeld) {
    expectTheNextFreeChordToHideAndShow({ControlMask | Mod1Mask}, {XK_Control_L, XK_Alt_L, XK_Shift_L}, "holds Ctrl+Alt+Shift+h");
}

TEST_P(ManagedDesktopTest, TakesSuperWhereCtrlAltAndCtrlAltShiftAreHeld) {
    expectTheNextFreeChordToHideAndShow({ControlMask | Mod1Mask, ControlMask | Mod1Mask | ShiftMask}, {XK_Super_L}, "holds Super+h");
}

INSTANTIATE_TEST_SUITE_P(Managers, ManagedDesktopTest,
                         ::testing::Values(xtest::Environment::Openbox, xtest::Environment::Fluxbox, xtest::Environment::I3,
                                           xtest::Environment::Xfwm4, xtest::Environment::Xfwm4Compositor,
                                           xtest::Environment::OpenboxPicom),
                         [](const auto& info) { return std::string(xtest::environmentName(info.param)); });

}  // namespace
