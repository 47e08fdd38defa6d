// The input of the HELP MENU and of the help topic pages: links, the OK button and the link cursor.
#include <cstdint>

#include "core/state.h"
#include "menus/page_input.h"
#include "menus/primitives.h"
#include "menus/pages.h"
#include "platform/clock.h"
#include "screens/help.h"

namespace {

// Turns clicks and mouse moves into changes of the page flags in menu, which decide what is shown
// next: helpPage for the list of topics, one helpTopic slot for an open topic, topPage for the way
// out. A click sets the flags and posts a paint, then holds the thread briefly, so the new page
// appears only after the handler has returned. Hovering passes through menu.linkHover, set by the
// mouse move and used up by the cursor request it posts.
constexpr int topicBandHeight = 15;
constexpr int okBandTop = 260, okBandBottom = 295;
constexpr std::uint32_t topicOpenMs = 50;
constexpr std::uint32_t pressedOkMs = 200;

void setArrowCursor() { platform::setCursor(platform::loadArrowCursor()); }

// Only the height counts, so a topic reacts across the whole width. Both edges are excluded: a
// topic at y 100 takes 101 to 114. Gives -1 between topics.
int topicAt(int y) {
    for (int i = 0; i < helpTopicCount; ++i)
        if (y > helpTopics[i].y && y < helpTopics[i].y + topicBandHeight) return i;
    return -1;
}

bool onOkButton(int y) { return y > okBandTop && y < okBandBottom; }

// The hand is shown once per hover: the next cursor request outside a link gets the arrow again.
void setLinkCursor() {
    if (menu.linkHover) {
        platform::setCursor(platform::loadCursor(windows.instance, "HARROW"));
        menu.linkHover = 0;
    } else {
        setArrowCursor();
    }
}

// The callers post their paint first; it waits in the queue during the sleep, which keeps the
// pressed button visible for 200 ms before the next page covers it.
void pressOkAndWait() {
    drawPushButton(helpOkButton, ButtonLook::Pressed);
    setArrowCursor();
    platform::sleepMs(pressedOkMs);
}

void openTopic(platform::Window window, int topic) {
    menu.helpPage = 0;
    // Slots are shifted by one: topic 0 sets slot 1, and activeHelpTopic takes the shift off
    // again.
    menu.helpTopic[topic + 1] = 1;
    platform::postMessage(window, platform::WmPaint, 0, 0);
    setArrowCursor();
    platform::sleepMs(topicOpenMs);
}

void helpBackToTop(platform::Window window) {
    menu.helpPage = 0;
    menu.topPage = 1;
    platform::postMessage(window, platform::WmPaint, 0, 0);
    pressOkAndWait();
}

void topicBackToHelp(platform::Window window) {
    menu.helpPage = 1;
    // Clears every slot, so no topic opened earlier can be found by activeHelpTopic later.
    for (int& topic : menu.helpTopic) topic = 0;
    platform::postMessage(window, platform::WmPaint, 0, 0);
    pressOkAndWait();
}

void helpPageClick(platform::Window window, platform::LParam lParam) {
    menu.pointerX = platform::pointParamX(lParam);
    menu.pointerY = platform::pointParamY(lParam);
    if (int topic = topicAt(menu.pointerY); topic >= 0) openTopic(window, topic);
    else if (onOkButton(menu.pointerY)) helpBackToTop(window);
}

void helpPageHover(platform::Window window, platform::LParam lParam) {
    menu.pointerX = platform::pointParamX(lParam);
    menu.pointerY = platform::pointParamY(lParam);
    // Cleared before the test, so leaving a link drops a hover that no cursor request has used
    // yet.
    menu.linkHover = 0;
    if (topicAt(menu.pointerY) >= 0) {
        menu.linkHover = 1;
        platform::postMessage(window, platform::WmSetCursor, 0, 0);
    }
}

// Needs an open topic: with no slot set the index would be -1, before the start of the table.
void drawActiveTopic(platform::Window window) { helpTopics[activeHelpTopic()].draw(window); }

}  // namespace

// The lowest open topic wins if several slots are set; -1 when none is.
int activeHelpTopic() {
    for (int i = 0; i < helpTopicCount; ++i)
        if (menu.helpTopic[i + 1]) return i;
    return -1;
}

bool helpPageInput(platform::Window window, std::uint32_t message, platform::WParam, platform::LParam lParam) {
    switch (message) {
    case platform::WmLButtonUp: helpPageClick(window, lParam); return true;
    case platform::WmMouseMove: helpPageHover(window, lParam); return true;
    case platform::WmSetCursor: setLinkCursor(); return true;
    case platform::WmPaint: paintPage(window, drawHelpPage); return true;
    case platform::WmEraseBkgnd: return true;
    default: return false;
    }
}

bool helpTopicInput(platform::Window window, std::uint32_t message, platform::WParam, platform::LParam lParam) {
    switch (message) {
    case platform::WmPaint: paintPage(window, drawActiveTopic); return true;
    case platform::WmLButtonUp:
        // Clicks elsewhere on the page do nothing but still count as handled.
        if (onOkButton(platform::pointParamY(lParam))) topicBackToHelp(window);
        return true;
    case platform::WmSetCursor: setLinkCursor(); return true;
    case platform::WmEraseBkgnd: return true;
    default: return false;
    }
}
