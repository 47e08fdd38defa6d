// One game per player and display: the running game owns a selection; a second start asks it to come back.
#include <unistd.h>

#include <string>

#include "platform/x11/x11.h"

namespace x11 {

namespace {

Atom gameSelection() {
    std::string name = "_SWISHBOX_GAME_" + std::to_string(getuid());
    return XInternAtom(connection().display, name.c_str(), False);
}

// Set once the game is over, when its claim is given up rather than defended.
bool released = false;

Atom comeBackMessage() { return XInternAtom(connection().display, "_SWISHBOX_COME_BACK", False); }

void askToComeBack(::Window owner) {
    Connection& c = connection();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = owner;
    event.xclient.message_type = comeBackMessage();
    event.xclient.format = 32;
    XSendEvent(c.display, owner, False, NoEventMask, &event);
    XSync(c.display, False);
}

}  // namespace

// The selection dies with the game's connection, so a killed game leaves nothing behind.
// The server is held for the look and the claim, so that two starts at once cannot both win.
bool becomeTheOnlyGame() {
    Connection& c = connection();
    Atom selection = gameSelection();
    XGrabServer(c.display);
    ::Window owner = XGetSelectionOwner(c.display, selection);
    if (owner == None) XSetSelectionOwner(c.display, selection, c.helper, CurrentTime);
    XUngrabServer(c.display);
    XSync(c.display, False);
    if (owner == None) return true;
    askToComeBack(owner);
    return false;
}

bool isGameSelection(Atom selection) { return selection == gameSelection(); }

// A start never takes the selection from a running game, so whatever took it is no game that asked first: the
// running game keeps its claim, as it would against a second start. A clear that the server did not send changes
// no owner and is passed over.
void gameSelectionCleared() {
    Connection& c = connection();
    if (released) return;
    const Atom selection = gameSelection();
    XGrabServer(c.display);
    if (XGetSelectionOwner(c.display, selection) != c.helper) XSetSelectionOwner(c.display, selection, c.helper, CurrentTime);
    XUngrabServer(c.display);
    XSync(c.display, False);
}

void releaseGameSelection() {
    Connection& c = connection();
    released = true;
    if (XGetSelectionOwner(c.display, gameSelection()) == c.helper) XSetSelectionOwner(c.display, gameSelection(), None, CurrentTime);
    XSync(c.display, False);
}

bool isComeBackRequest(const XClientMessageEvent& event) {
    return event.window == connection().helper && event.message_type == comeBackMessage();
}

// The game shows itself again; the backend puts its windows on top and asks for the keyboard.
void comeBack() {
    for (auto& w : allWindows())
        if (!w.destroyed && !w.internal && w.style == platform::WindowStyle::Popup) {
            platform::postMessage(&w, platform::WmComeBack, 0, 0);
            break;
        }
    restackOurWindows();
    requestKeyboard(connection().lastEventTime);
}

}  // namespace x11
