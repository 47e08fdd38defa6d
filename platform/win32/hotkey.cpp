// The hot key: the hide key registered with the system while another program is active.
#include <string>

#include "platform/win32/handles.h"

namespace {

constexpr int hotKeyId = 1;

// The one hot key; written by registerHotKey and by activation changes, lives until its window goes.
struct HotKey {
    HWND window = nullptr;
    UINT key = 0, modifiers = 0;
    bool registered = false;
    bool taken = false;   // another program holds it
};

HotKey hotKey;

bool weAreActive() {
    DWORD process = 0;
    GetWindowThreadProcessId(GetForegroundWindow(), &process);
    return process == GetCurrentProcessId();
}

void registerNow() { hotKey.registered = RegisterHotKey(hotKey.window, hotKeyId, hotKey.modifiers | MOD_NOREPEAT, hotKey.key); }

void unregisterNow() {
    if (hotKey.registered) UnregisterHotKey(hotKey.window, hotKeyId);
    hotKey.registered = false;
}

void sayTakenOnce(char key) {
    static bool told = false;
    if (told) return;
    told = true;
    const std::string text = std::string("Another program holds the hide key \"") + key +
                             "\"; it works only while the game is active.";
    MessageBoxA(nullptr, text.c_str(), "Swishbox", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

namespace win32 {

// While the game is active its keys come as typed, so the name entry can still type the hide key.
void hotKeyActivation(bool active) {
    if (!hotKey.window || hotKey.taken) return;
    if (active) unregisterNow();
    else if (!hotKey.registered) registerNow();
}

void hotKeyWindowGone(HWND window) {
    if (hotKey.window != window) return;
    unregisterNow();
    hotKey = {};
}

}  // namespace win32

namespace platform {

// Registered at once to learn whether another program holds the key, then released while the game is active.
void registerHotKey(Window window, char key) {
    win32::hotKeyWindowGone(hotKey.window);
    const SHORT scan = VkKeyScanA(key);
    const UINT shift = (scan >> 8) & 0xFF;
    if (scan == -1 || (shift & ~1u)) return;
    hotKey = {win32::hwnd(window), UINT(scan & 0xFF), shift ? UINT(MOD_SHIFT) : 0u, false, false};
    registerNow();
    if (!hotKey.registered) {
        hotKey.taken = true;
        sayTakenOnce(key);
        return;
    }
    if (weAreActive()) unregisterNow();
}

}  // namespace platform
