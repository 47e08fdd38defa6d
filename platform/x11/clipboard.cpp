// Clipboard: we own the CLIPBOARD selection and answer TARGETS, UTF8_STRING and STRING while the program runs;
// on exit the clipboard manager takes a copy, or we go on offering the text for a while.
#include <X11/Xatom.h>

#include <cstdint>
#include <string>

#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/x11/x11.h"

namespace x11 {

namespace {

// The Latin-1 text we offer; empty while another program owns the clipboard.
std::string offered;
bool owning = false;

std::string latin1ToUtf8(const std::string& text) {
    std::string out;
    for (unsigned char ch : text) {
        if (ch < 0x80) {
            out += char(ch);
        } else {
            out += char(0xC0 | ch >> 6);
            out += char(0x80 | (ch & 0x3F));
        }
    }
    return out;
}

void putText(const XSelectionRequestEvent& request, Atom property, Atom type, const std::string& text) {
    XChangeProperty(connection().display, request.requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
}

// A clipboard manager gets the answer to the text had it asked for a piece by itself.
constexpr std::uint32_t managerReplyMs = 3000;
// Long enough to paste into the page the transfer opened, short enough not to be a program left running.
constexpr std::uint32_t servedAfterExitMs = 60000;

Atom atomNamed(const char* name) { return XInternAtom(connection().display, name, False); }

Atom answer(const XSelectionRequestEvent& request);

// The requestor's property holds (target, property) pairs: each is answered, a refused one's property set to None.
Atom answerMultiple(const XSelectionRequestEvent& request) {
    Display* display = connection().display;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (request.property == None ||
        XGetWindowProperty(display, request.requestor, request.property, 0, 256, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) != Success || !data || format != 32) {
        if (data) XFree(data);
        return None;
    }
    auto* pairs = reinterpret_cast<Atom*>(data);
    for (unsigned long i = 0; i + 1 < count; i += 2) {
        XSelectionRequestEvent single = request;
        single.target = pairs[i];
        single.property = pairs[i + 1];
        if (single.target == atomNamed("MULTIPLE") || answer(single) == None) pairs[i + 1] = None;
    }
    XChangeProperty(display, request.requestor, request.property, type, 32, PropModeReplace, data, int(count));
    XFree(data);
    return request.property;
}

// Returns the property written, or None when the target is one we do not offer.
Atom answer(const XSelectionRequestEvent& request) {
    const Atoms& a = connection().atoms;
    // Old clients leave the property None and mean the target's name.
    Atom property = request.property == None ? request.target : request.property;
    const Atom multiple = atomNamed("MULTIPLE");
    if (request.target == a.targets) {
        Atom targets[] = {a.targets, multiple, a.utf8String, XA_STRING, a.text};
        XChangeProperty(connection().display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(targets), 5);
    } else if (request.target == multiple) {
        return answerMultiple(request);
    } else if (request.target == a.utf8String) {
        putText(request, property, a.utf8String, latin1ToUtf8(offered));
    } else if (request.target == XA_STRING || request.target == a.text) {
        putText(request, property, XA_STRING, offered);
    } else {
        return None;
    }
    return property;
}

void reply(const XSelectionRequestEvent& request, Atom property) {
    XSelectionEvent notify{};
    notify.type = SelectionNotify;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    notify.time = request.time;
    XSendEvent(connection().display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&notify));
}

// Answers requests for the clipboard until an event that `isAwaited` holds for comes (left in `awaited`), the time
// is up, or an end is asked for from outside; false unless the awaited event came.
bool serveClipboardUntil(std::uint32_t limitMs, bool (*isAwaited)(const XEvent&), XEvent& awaited) {
    Display* display = connection().display;
    const std::uint32_t start = platform::tickCount();
    while (!endAskedFromOutside()) {
        while (XPending(display)) {
            XNextEvent(display, &awaited);
            if (awaited.type == SelectionRequest || awaited.type == SelectionClear) handleSelectionEvent(awaited);
            if (isAwaited(awaited)) return true;
        }
        const std::uint32_t waited = platform::tickCount() - start;
        if (waited >= limitMs) return false;
        waitForEvents(int(limitMs - waited));
    }
    return false;
}

bool isManagersReply(const XEvent& event) {
    return event.type == SelectionNotify && event.xselection.selection == atomNamed("CLIPBOARD_MANAGER");
}

bool isClipboardTaken(const XEvent& event) {
    return event.type == SelectionClear && event.xselectionclear.selection == connection().atoms.clipboard && !owning;
}

// ICCCM's SAVE_TARGETS: the manager asks us for the text in the forms listed, then offers it itself.
bool managerTookCopy() {
    Connection& c = connection();
    const Atom manager = atomNamed("CLIPBOARD_MANAGER");
    if (XGetSelectionOwner(c.display, manager) == None) return false;
    const Atom listed = atomNamed("SWISHBOX_SAVE_TARGETS");
    Atom forms[] = {c.atoms.utf8String, XA_STRING};
    XChangeProperty(c.display, c.helper, listed, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(forms), 2);
    XConvertSelection(c.display, manager, atomNamed("SAVE_TARGETS"), listed, c.helper, c.lastEventTime);
    XEvent reply{};
    return serveClipboardUntil(managerReplyMs, isManagersReply, reply) && reply.xselection.property != None;
}

}  // namespace

// Each selection has its own clear; the clipboard's counts only once the server names another owner, so that a
// clear some client made up takes no text away.
void handleSelectionEvent(XEvent& event) {
    Connection& c = connection();
    if (event.type == SelectionClear) {
        const Atom selection = event.xselectionclear.selection;
        if (isGameSelection(selection)) gameSelectionCleared();
        if (selection != c.atoms.clipboard || XGetSelectionOwner(c.display, selection) == c.helper) return;
        owning = false;
        offered.clear();
        return;
    }
    const XSelectionRequestEvent& request = event.xselectionrequest;
    bool ours = owning && request.selection == c.atoms.clipboard && request.owner == c.helper;
    reply(request, ours ? answer(request) : None);
}

// What stays is the unmapped helper that owns the clipboard: no window of the game, and no claim on the display, so
// that a start in the meantime is a game of its own.
void keepClipboardAfterExit() {
    if (!owning) return;
    destroyEveryWindow();
    releaseGameSelection();
    if (managerTookCopy() || endAskedFromOutside()) return;
    XEvent taken{};
    serveClipboardUntil(servedAfterExitMs, isClipboardTaken, taken);
}

}  // namespace x11

namespace platform {

void setClipboardText(const char* text) {
    x11::Connection& c = x11::connection();
    x11::offered = text ? text : "";
    XSetSelectionOwner(c.display, c.atoms.clipboard, c.helper, c.lastEventTime);
    x11::owning = XGetSelectionOwner(c.display, c.atoms.clipboard) == c.helper;
}

}  // namespace platform
