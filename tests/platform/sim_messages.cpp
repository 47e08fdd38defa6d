// The simulated message queue: Win32's order, paint and focus rules, the default procedure and scripted input.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/sim/sim.h"
#include "platform/window.h"
#include "tests/support/sim_desktop.h"

namespace {

using namespace platform;
using support::messagesOf;
using support::Received;
using support::received;

// Every message taken, dispatched as a program's loop does, until only paints would come.
std::vector<Message> drain() {
    // Peeking first leaves a paint in the queue instead of taking it, since a window that does not
    // validate would be sent paints without end. The loop also ends on an empty queue or on the
    // quit message, for which getMessage returns false. Characters made by translateMessage are
    // posted and so appear in the result as well.
    std::vector<Message> taken;
    Message message;
    while (peekMessage(message) && message.message != WmPaint && getMessage(message)) {
        taken.push_back(message);
        translateMessage(message);
        dispatchMessage(message);
    }
    return taken;
}

void loadScript(std::string_view text) {
    sim::Script script;
    sim::ScriptError error;
    // A failed assertion returns from this helper alone; the calling test goes on without the
    // script.
    ASSERT_TRUE(sim::parseScript(text, script, error)) << error.line << ": " << error.message;
    sim::loadScript(script);
}

std::vector<std::uint32_t> without(std::vector<std::uint32_t> messages, std::uint32_t dropped) {
    // Works on its own copy, so the caller's list stays whole and calls can be nested to drop
    // several messages.
    std::erase(messages, dropped);
    return messages;
}

class Queue : public support::SimDesktopTest {};

TEST_F(Queue, PostedComeBeforePaintAndPaintBeforeAnEmptyQueueEnds) {
    Window window = open("w", 0, 0, 20, 20);
    // Clears whatever opening the window left to repaint, so the paint that follows comes from the
    // invalidation below.
    validateRect(window, nullptr);
    invalidateRect(window, nullptr, false);
    postMessage(window, WmKeyDown, 1, 0);
    // A posted paint is an ordinary message and keeps its place. Its wParam of 2 tells it from the
    // paint made for the update region, which carries 0.
    postMessage(window, WmPaint, 2, 0);
    Message message;
    ASSERT_TRUE(peekMessage(message));
    ASSERT_TRUE(peekMessage(message)) << "peeking leaves the message";
    std::vector<std::pair<std::uint32_t, WParam>> order;
    while (getMessage(message)) {
        order.push_back({message.message, message.wParam});
        // Validates on the generated paint alone. Without this it would come again and again and
        // the loop would not reach the quit message.
        if (message.message == WmPaint && message.wParam == 0) validateRect(window, nullptr);
    }
    EXPECT_EQ(order, (std::vector<std::pair<std::uint32_t, WParam>>{{WmKeyDown, 1}, {WmPaint, 2}, {WmPaint, 0}}));
    EXPECT_EQ(message.message, WmQuit);
}

// A message the program posts while input waits overtakes it, as a close posted on Escape overtakes the key's
// release on Windows; the character a key types is posted too.
TEST_F(Queue, PostedMessagesOvertakeWaitingInput) {
    open("w", 0, 0, 20, 20);
    loadScript("key A\nmove 5 5\n");
    Message keyDown;
    ASSERT_TRUE(getMessage(keyDown));
    // Posts the character before WmComeBack is posted, which is why WmChar comes first of the two
    // below. The key's release and the move are still waiting as input and come after both.
    translateMessage(keyDown);
    postMessage(keyDown.window, WmComeBack, 0, 0);
    std::vector<std::uint32_t> order{keyDown.message};
    for (const Message& taken : drain()) order.push_back(taken.message);
    EXPECT_EQ(order, (std::vector<std::uint32_t>{WmKeyDown, WmChar, WmComeBack, WmKeyUp, WmMouseMove}));
}

// As on Windows: a program that has posted its quit message runs no more repaints or input.
TEST_F(Queue, QuitComesAfterPostedMessagesBeforeInputAndPaint) {
    Window window = open("w", 0, 0, 20, 20);
    loadScript("move 5 5\n");
    Message message;
    // Shows that the move is already waiting, so the later order is due to the rules of the queue
    // and not to the time of arrival.
    ASSERT_TRUE(peekMessage(message));
    ASSERT_EQ(message.message, WmMouseMove);
    invalidateRect(window, nullptr, false);
    postQuitMessage(7);
    postMessage(window, WmKeyDown, 1, 0);
    ASSERT_TRUE(getMessage(message));
    EXPECT_EQ(message.message, WmKeyDown);
    ASSERT_TRUE(peekMessage(message));
    EXPECT_EQ(message.message, WmQuit);
    // Taking the quit message returns false and uses it up; the call after it returns true again,
    // with the move.
    EXPECT_FALSE(getMessage(message));
    EXPECT_EQ(message.message, WmQuit);
    EXPECT_EQ(message.wParam, 7u);
    ASSERT_TRUE(getMessage(message)) << "the input waits behind the quit message";
    EXPECT_EQ(message.message, WmMouseMove);
}

LResult paintIgnorer(Window window, std::uint32_t message, WParam wParam, LParam lParam) {
    // Returns without validating, so the update region stays and the paint is due again.
    if (message == WmPaint) return 0;
    return defWindowProc(window, message, wParam, lParam);
}

TEST_F(Queue, PaintComesAgainUntilValidatedAndBeginPaintValidates) {
    ASSERT_TRUE(registerClass("Ignorer", paintIgnorer, programInstance(), nullptr, ClassBrush::Null));
    Window window = createWindow("Ignorer", "w", WindowStyle::Popup, 0, 0, 20, 20, programInstance());
    showWindow(window, ShowCommand::Show);
    Message message;
    // Three paints from one showing: dispatching does not clear the region, beginPaint below does.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(getMessage(message));
        EXPECT_EQ(message.message, WmPaint);
        dispatchMessage(message);
    }
    PaintInfo paint;
    beginPaint(window, paint);
    endPaint(window, paint);
    EXPECT_EQ(paint.paint.right, 20);
    EXPECT_FALSE(getUpdateRect(window, nullptr));
}

TEST_F(Queue, UpdateRegionsFollowMovesInvalidationAndValidation) {
    Window window = open("w", 0, 0, 40, 40);
    validateRect(window, nullptr);
    moveWindow(window, 5, 5, 40, 40, false);
    EXPECT_FALSE(getUpdateRect(window, nullptr)) << "a move without repaint adds nothing";
    // Repainting after a move marks the whole window at its new size of 30 by 30.
    moveWindow(window, 5, 5, 30, 30, true);
    Rect update;
    ASSERT_TRUE(getUpdateRect(window, &update));
    EXPECT_EQ(update.right, 30);
    EXPECT_EQ(update.bottom, 30);
    // Taking the full width of the top ten rows away leaves a rectangle that starts at 10.
    Rect top{0, 0, 30, 10};
    validateRect(window, &top);
    ASSERT_TRUE(getUpdateRect(window, &update));
    EXPECT_EQ(update.top, 10);
    received().clear();
    updateWindow(window);
    // Erasing is filtered out because the test is about the paint being sent without passing
    // through the queue.
    EXPECT_EQ(without(messagesOf(window), WmEraseBkgnd), std::vector<std::uint32_t>{WmPaint}) << "sent at once";
    EXPECT_FALSE(getUpdateRect(window, nullptr)) << "the default procedure validates";
    showWindow(window, ShowCommand::Hide);
    invalidateRect(window, nullptr, true);
    EXPECT_FALSE(getUpdateRect(window, nullptr)) << "a hidden window has nothing to repaint";
}

TEST_F(Queue, FocusChangesAreSentToBothWindows) {
    Window a = open("a", 0, 0, 10, 10);
    Window b = open("b", 20, 0, 10, 10);
    EXPECT_EQ(sim::focusWindow(), a) << "the first window shown gets the focus";
    received().clear();
    setFocus(b);
    ASSERT_EQ(received().size(), 2u);
    EXPECT_EQ(received()[0].window, a);
    EXPECT_EQ(received()[0].message, WmKillFocus);
    // The message names the other window: the one that loses the focus is told who gets it, and
    // the one that gets it who had it.
    EXPECT_EQ(received()[0].wParam, WParam(b));
    EXPECT_EQ(received()[1].window, b);
    EXPECT_EQ(received()[1].message, WmSetFocus);
    EXPECT_EQ(received()[1].wParam, WParam(a));
    setFocus(b);
    EXPECT_EQ(received().size(), 2u) << "no change, no message";
}

TEST_F(Queue, CloseDestroysThroughTheDefaultProcedure) {
    Window window = open("w", 0, 0, 10, 10);
    // Waits in the queue while the window is destroyed and has to vanish with it, like the one
    // posted afterwards to the dead window.
    postMessage(window, WmKeyDown, 1, 0);
    received().clear();
    EXPECT_EQ(defWindowProc(window, WmClose, 0, 0), 0);
    EXPECT_EQ(without(messagesOf(window), WmKillFocus), std::vector<std::uint32_t>{WmDestroy});
    EXPECT_EQ(sim::findWindow("w"), nullptr);
    EXPECT_EQ(sim::focusWindow(), nullptr);
    postMessage(window, WmKeyDown, 2, 0);
    Message message;
    EXPECT_FALSE(peekMessage(message)) << "messages of a destroyed window are gone";
}

TEST_F(Queue, DefaultProcedureErasesWithTheClassBrushOnly) {
    Window window = open("w", 0, 0, 10, 10);
    EXPECT_EQ(defWindowProc(window, WmEraseBkgnd, 0, 0), 0) << "a class without a brush erases nothing";
    EXPECT_EQ(defWindowProc(window, WmSetCursor, 0, 0), 0);
    ASSERT_TRUE(registerClass("Grey", support::notingProc, programInstance(), nullptr, ClassBrush::Gray));
    Window grey = createWindow("Grey", "g", WindowStyle::Popup, 50, 50, 10, 10, programInstance());
    showWindow(grey, ShowCommand::Show);
    PaintInfo paint;
    beginPaint(grey, paint);
    endPaint(grey, paint);
    // The window covers 50 to 59 in both directions, so this pixel lies inside it. Nothing is
    // drawn between beginPaint and endPaint, so the grey can come from the class brush alone.
    EXPECT_EQ(sim::screenPixel(55, 55), 0x808080u);
}

TEST_F(Queue, RegistrationFailsForASecondClassOfTheSameNameOrWhenTold) {
    // The name is already taken by the class the fixture's windows use.
    EXPECT_FALSE(registerClass("Test", support::notingProc, programInstance(), nullptr, ClassBrush::Null));
    EXPECT_EQ(createWindow("Missing", "m", WindowStyle::Popup, 0, 0, 1, 1, programInstance()), nullptr);
    sim::Config config;
    config.failClassRegistration = true;
    sim::reset(config);
    EXPECT_FALSE(registerClass("Other", support::notingProc, programInstance(), nullptr, ClassBrush::Null));
}

class Input : public support::SimDesktopTest {};

TEST_F(Input, MouseMessagesGoToTheWindowUnderThePointerAfterWmSetCursor) {
    Window window = open("w", 50, 40, 30, 30);
    received().clear();
    // The last move leaves the window, so it adds no message: two moves, one press and one release
    // remain.
    loadScript("move 60 45\ndown left\nshift down\nmove 70 50\nup left\nshift up\nmove 5 5\n");
    drain();
    std::vector<Received> mouse;
    for (const Received& r : received())
        if (r.message >= WmMouseMove && r.message <= WmRButtonUp) mouse.push_back(r);
    std::vector<std::uint32_t> all = without(without(messagesOf(window), WmKeyDown), WmKeyUp);
    // Key, paint and erase messages are dropped to leave the pointer's own, where WmSetCursor has
    // to come before each one.
    std::erase_if(all, [](std::uint32_t m) { return m == WmPaint || m == WmEraseBkgnd; });
    EXPECT_EQ(all, (std::vector<std::uint32_t>{WmSetCursor, WmMouseMove, WmSetCursor, WmLButtonDown, WmSetCursor, WmMouseMove, WmSetCursor,
                                               WmLButtonUp}));
    ASSERT_EQ(mouse.size(), 4u);
    // Positions are relative to the window at (50, 40): the screen point (60, 45) arrives as (10,
    // 5).
    EXPECT_EQ(pointParamX(mouse[0].lParam), 10);
    EXPECT_EQ(pointParamY(mouse[0].lParam), 5);
    EXPECT_EQ(mouse[1].wParam, MkLButton);
    // wParam holds the buttons and keys down after the event: the press already includes the left
    // button, the release no longer does, and Shift stays until its own release.
    EXPECT_EQ(mouse[2].wParam, MkLButton | MkShift);
    EXPECT_EQ(pointParamX(mouse[2].lParam), 20);
    EXPECT_EQ(mouse[3].wParam, MkShift);
}

TEST_F(Input, HiddenAndCollapsedWindowsGetNoPointerInput) {
    Window hidden = open("hidden", 0, 0, 50, 50, false);
    // Shown but without an area, so not even its own corner at (100, 0) counts as inside.
    Window collapsed = open("collapsed", 100, 0, 0, 0);
    received().clear();
    loadScript("move 10 10\ndown left\nmove 100 0\ndown right\n");
    drain();
    EXPECT_TRUE(messagesOf(hidden).empty());
    EXPECT_TRUE(messagesOf(collapsed).empty());
}

TEST_F(Input, WaitingPointerMovesMerge) {
    Window window = open("w", 0, 0, 100, 100);
    loadScript("move 10 10\nmove 20 20\nmove 30 30\n");
    received().clear();
    std::vector<Message> taken = drain();
    std::erase_if(taken, [](const Message& m) { return m.message != WmMouseMove; });
    // Three moves waiting together arrive as one, with the last position.
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].window, window);
    EXPECT_EQ(pointParamX(taken[0].lParam), 30);
}

TEST_F(Input, KeysGoToTheFocusWindowAndTypeTheirCharacters) {
    Window a = open("a", 0, 0, 10, 10);
    Window b = open("b", 20, 0, 10, 10);
    setFocus(b);
    loadScript("key Escape\nkey F12\ntype aB1 .\nshift down\nkey h\n");
    received().clear();
    drain();
    std::vector<WParam> keys, characters;
    for (const Received& r : received()) {
        EXPECT_NE(r.window, a);
        if (r.message == WmKeyDown) keys.push_back(r.wParam);
        if (r.message == WmChar) characters.push_back(r.wParam);
    }
    // Typing B gives its key without a Shift message, while the scripted Shift appears as a key of
    // its own. 0xBE is the Windows code of the full stop key.
    EXPECT_EQ(keys, (std::vector<WParam>{VkEscape, VkF12, 'A', 'B', '1', ' ', 0xBE, VkShift, 'H'}));
    // Escape types character 27 and F12 none. The last H is a capital because Shift is still held.
    EXPECT_EQ(characters, (std::vector<WParam>{27, 'a', 'B', '1', ' ', '.', 'H'}));
}

TEST_F(Input, CursorShapeAndPositionAreKept) {
    loadScript("move 500 -3\n");
    Point where = cursorPos();
    // The pointer is held on the screen, whose last column is 199: 500 becomes 199 and -3 becomes
    // 0.
    EXPECT_EQ(where.x, 199);
    EXPECT_EQ(where.y, 0);
    setCursor(loadArrowCursor());
    EXPECT_EQ(sim::cursorName(), "arrow");
    EXPECT_EQ(loadCursor(programInstance(), "NO SUCH CURSOR"), nullptr);
    setCursor(nullptr);
    EXPECT_EQ(sim::cursorName(), "");
    messageBox("Error 1!", "Swishbox", MessageIcon::Stop);
    ASSERT_EQ(sim::records().messageBoxes.size(), 1u);
    EXPECT_EQ(sim::records().messageBoxes[0].caption, "Swishbox");
}

}  // namespace
