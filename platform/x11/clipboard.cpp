// Clipboard: we own the CLIPBOARD selection and answer TARGETS, UTF8_STRING and STRING while the program runs.
#include <X11/Xatom.h>

#include <string>

#include "platform/clipboard.h"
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

// Returns the property written, or None when the target is one we do not offer.
Atom answer(const XSelectionRequestEvent& request) {
    const Atoms& a = connection().atoms;
    // Old clients leave the property None and mean the target's name.
    Atom property = request.property == None ? request.target : request.property;
    if (request.target == a.targets) {
        Atom targets[] = {a.targets, a.utf8String, XA_STRING, a.text};
        XChangeProperty(connection().display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(targets), 4);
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

}  // namespace

void handleSelectionEvent(XEvent& event) {
    if (event.type == SelectionClear) {
        owning = false;
        offered.clear();
        return;
    }
    const XSelectionRequestEvent& request = event.xselectionrequest;
    bool ours = owning && request.selection == connection().atoms.clipboard && request.owner == connection().helper;
    reply(request, ours ? answer(request) : None);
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
