// The hot key: Ctrl+Alt and the hide key grabbed on the root window, so that it reaches the game wherever the keyboard
// is; the plain key stays with the program that has the keyboard, which may well be typing it.
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <cstdio>

#include "platform/x11/x11.h"

namespace x11 {

namespace {

// The one hot key; written by registerHotKey, lives until its window goes.
struct HotKey {
    platform::Window window = nullptr;
    KeyCode code = 0;
    unsigned modifiers = 0;
    char key = 0;
    unsigned numLock = 0;   // the modifier Num Lock sets, found once when the key is grabbed
    bool grabbed = false;
};

HotKey hotKey;

unsigned numLockMask() {
    Connection& c = connection();
    KeyCode numLock = XKeysymToKeycode(c.display, XK_Num_Lock);
    XModifierKeymap* map = XGetModifierMapping(c.display);
    unsigned mask = 0;
    for (int modifier = 0; map && numLock && modifier < 8; ++modifier)
        for (int i = 0; i < map->max_keypermod; ++i)
            if (map->modifiermap[modifier * map->max_keypermod + i] == numLock) mask = 1u << modifier;
    if (map) XFreeModifiermap(map);
    return mask;
}

// Caps Lock and Num Lock leave the key what it is, so the grab holds with either of them on.
std::vector<unsigned> lockVariants() {
    return {0, LockMask, hotKey.numLock, LockMask | hotKey.numLock};
}

void ungrab() {
    Connection& c = connection();
    for (unsigned locks : lockVariants()) XUngrabKey(c.display, hotKey.code, hotKey.modifiers | locks, c.root);
    hotKey.grabbed = false;
}

void sayTakenOnce() {
    static bool told = false;
    if (told) return;
    told = true;
    std::fprintf(stderr, "swishbox: another program holds Ctrl+Alt+%c; the hide key works only while the game has the keyboard\n",
                 hotKey.key);
}

// A key another client has grabbed is refused with BadAccess.
void grab() {
    Connection& c = connection();
    XSync(c.display, False);
    takeLastError();
    for (unsigned locks : lockVariants())
        XGrabKey(c.display, hotKey.code, hotKey.modifiers | locks, c.root, False, GrabModeAsync, GrabModeAsync);
    XSync(c.display, False);
    hotKey.grabbed = true;
    if (takeLastError() != BadAccess) return;
    ungrab();
    sayTakenOnce();
}

// The key that types `key`, with Shift when the character is on the key's second level, under Ctrl+Alt.
bool findKey(char key, KeyCode& code, unsigned& modifiers) {
    Display* display = connection().display;
    KeySym sym = static_cast<unsigned char>(key);   // Latin-1 characters are their own key symbols
    code = XKeysymToKeycode(display, sym);
    if (!code) return false;
    if (XkbKeycodeToKeysym(display, code, 0, 0) == sym) modifiers = ControlMask | Mod1Mask;
    else if (XkbKeycodeToKeysym(display, code, 0, 1) == sym) modifiers = ControlMask | Mod1Mask | ShiftMask;
    else return false;
    return true;
}

}  // namespace

bool isHotKeyEvent(const XKeyEvent& event) {
    unsigned locks = LockMask | hotKey.numLock;
    return hotKey.grabbed && event.window == connection().root && event.keycode == hotKey.code &&
           (event.state & ~locks) == hotKey.modifiers;
}

platform::Window hotKeyWindow() { return hotKey.window; }

void hotKeyWindowGone(platform::Window window) {
    if (hotKey.window != window) return;
    if (hotKey.grabbed) ungrab();
    hotKey = {};
}

}  // namespace x11

namespace platform {

void registerHotKey(Window window, char key) {
    if (!x11::isOurWindow(window)) return;
    x11::hotKeyWindowGone(x11::hotKey.window);
    KeyCode code;
    unsigned modifiers;
    if (!x11::findKey(key, code, modifiers)) return;
    x11::hotKey = {window, code, modifiers, key, x11::numLockMask(), false};
    x11::grab();
}

}  // namespace platform
