// The hot key: Ctrl+Alt and the hide key, or the next free chord, grabbed on the root window, so that it reaches the
// game wherever the keyboard is; the plain key stays with the program that has the keyboard, which may be typing it.
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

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

// Where another program holds Ctrl+Alt and the key (icewm binds Ctrl+Alt+h), the next free of these is taken.
struct Chord {
    unsigned modifiers;
    const char* name;
};
constexpr Chord chords[] = {
    {ControlMask | Mod1Mask, "Ctrl+Alt"}, {ControlMask | Mod1Mask | ShiftMask, "Ctrl+Alt+Shift"}, {Mod4Mask, "Super"}};

void sayTakenOnce() {
    static bool told = false;
    if (told) return;
    told = true;
    std::fprintf(stderr, "swishbox: other programs hold Ctrl+Alt+%c, Ctrl+Alt+Shift+%c and Super+%c; the hide key works only while "
                         "the game has the keyboard\n", hotKey.key, hotKey.key, hotKey.key);
}

// A key another client has grabbed is refused with BadAccess.
bool grabWith(unsigned modifiers) {
    Connection& c = connection();
    XSync(c.display, False);
    takeLastError();
    hotKey.modifiers = modifiers;
    for (unsigned locks : lockVariants())
        XGrabKey(c.display, hotKey.code, hotKey.modifiers | locks, c.root, False, GrabModeAsync, GrabModeAsync);
    XSync(c.display, False);
    hotKey.grabbed = true;
    if (takeLastError() != BadAccess) return true;
    ungrab();
    return false;
}

// `shifted`: the character is on the key's second level, so Shift is part of every chord.
void grab(bool shifted) {
    unsigned tried[std::size(chords)] = {};
    for (std::size_t i = 0; i < std::size(chords); ++i) {
        unsigned modifiers = chords[i].modifiers | (shifted ? ShiftMask : 0);
        tried[i] = modifiers;
        if (std::find(tried, tried + i, modifiers) != tried + i) continue;
        if (!grabWith(modifiers)) continue;
        if (i > 0)
            std::fprintf(stderr, "swishbox: another program holds Ctrl+Alt+%c; the game holds %s+%c to hide and show it instead\n",
                         hotKey.key, chords[i].name, hotKey.key);
        return;
    }
    sayTakenOnce();
}

// The key that types `key`; `shifted` when the character is on the key's second level.
bool findKey(char key, KeyCode& code, bool& shifted) {
    Display* display = connection().display;
    KeySym sym = static_cast<unsigned char>(key);   // Latin-1 characters are their own key symbols
    code = XKeysymToKeycode(display, sym);
    if (!code) return false;
    if (XkbKeycodeToKeysym(display, code, 0, 0) == sym) shifted = false;
    else if (XkbKeycodeToKeysym(display, code, 0, 1) == sym) shifted = true;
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
    bool shifted = false;
    if (!x11::findKey(key, code, shifted)) return;
    x11::hotKey = {window, code, 0, key, x11::numLockMask(), false};
    x11::grab(shifted);
}

}  // namespace platform
