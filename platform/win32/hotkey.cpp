// The hot key: Ctrl+Alt and the hide key, registered with the system so that it works whichever program is active;
// the plain key stays with the program that has the keyboard, which may well be typing it.
#include <string>

#include "platform/win32/handles.h"

namespace {

constexpr int hotKeyId = 1;

// The one hot key; written by registerHotKey, lives until its window goes.
struct HotKey {
    HWND window = nullptr;
    UINT key = 0, modifiers = 0;
    bool registered = false;
};

HotKey hotKey;

void registerNow() { hotKey.registered = RegisterHotKey(hotKey.window, hotKeyId, hotKey.modifiers | MOD_NOREPEAT, hotKey.key); }

void unregisterNow() {
    if (hotKey.registered) UnregisterHotKey(hotKey.window, hotKeyId);
    hotKey.registered = false;
}

void sayTakenOnce(char key) {
    static bool told = false;
    if (told) return;
    told = true;
    const std::string text = std::string("Another program holds Ctrl+Alt+") + key +
                             "; the hide key works only while the game is active.";
    MessageBoxA(nullptr, text.c_str(), "Swishbox", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

namespace win32 {

void hotKeyWindowGone(HWND window) {
    if (hotKey.window != window) return;
    unregisterNow();
    hotKey = {};
}

}  // namespace win32

namespace platform {

void registerHotKey(Window window, char key) {
    win32::hotKeyWindowGone(hotKey.window);
    const SHORT scan = VkKeyScanA(key);
    const UINT shift = (scan >> 8) & 0xFF;
    if (scan == -1 || (shift & ~1u)) return;
    hotKey = {win32::hwnd(window), UINT(scan & 0xFF), MOD_CONTROL | MOD_ALT | (shift ? UINT(MOD_SHIFT) : 0u), false};
    registerNow();
    if (!hotKey.registered) sayTakenOnce(key);
}

}  // namespace platform
