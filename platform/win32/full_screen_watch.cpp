// Another program's window covering its monitor in the foreground (a game, a video): our windows get out of its way.
#include <cstring>

#include "platform/win32/handles.h"

namespace {

// What the last look at the foreground found, and the hook on its thread; lives for the process.
struct FullScreenWatch {
    bool started = false;
    bool covering = false;
    HWND followed = nullptr;
    HWINEVENTHOOK movesOfForeground = nullptr;
    UINT_PTR lookTimer = 0;
};

// Not every system sends the events of the foreground (Wine does not): until the hook has told of another
// program's window, a look this often catches what they would have told, at the cost of one wake.
constexpr UINT lookIntervalMs = 1000;

FullScreenWatch watch;

bool isDesktopItself(HWND window) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    return window == GetShellWindow() || window == GetDesktopWindow() || std::strcmp(name, "WorkerW") == 0 ||
           std::strcmp(name, "Progman") == 0;
}

bool isOurs(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId();
}

bool foregroundCoversItsMonitor() {
    HWND window = GetForegroundWindow();
    if (!window || isOurs(window) || isDesktopItself(window) || !IsWindowVisible(window) || IsIconic(window)) return false;
    RECT frame = {};
    GetWindowRect(window, &frame);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return false;
    const RECT& m = monitor.rcMonitor;
    return frame.left <= m.left && frame.top <= m.top && frame.right >= m.right && frame.bottom >= m.bottom;
}

BOOL CALLBACK tellWindow(HWND window, LPARAM covering) {
    PostMessageA(window, platform::WmOtherFullScreen, WPARAM(covering), 0);
    return TRUE;
}

void lookAgain() {
    const bool covering = foregroundCoversItsMonitor();
    if (covering == watch.covering) return;
    watch.covering = covering;
    EnumThreadWindows(GetCurrentThreadId(), tellWindow, covering ? 1 : 0);
}

void CALLBACK foregroundMoved(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG, DWORD, DWORD) {
    if (object == OBJID_WINDOW && window == GetForegroundWindow()) lookAgain();
}

// Only the foreground program's moves matter; hooking every program's would wake us for every pointer move.
void followForeground() {
    HWND window = GetForegroundWindow();
    if (window == watch.followed) return;
    watch.followed = window;
    if (watch.movesOfForeground) UnhookWinEvent(watch.movesOfForeground);
    watch.movesOfForeground = nullptr;
    if (!window || isOurs(window)) return;
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &process);
    watch.movesOfForeground = SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, nullptr,
                                              foregroundMoved, process, thread, WINEVENT_OUTOFCONTEXT);
}

void followAndLookAgain() {
    followForeground();
    lookAgain();
}

// An event of another program's window shows that the system sends them across programs: the looks can stop.
void stopLookingOnTimer(HWND foreground) {
    if (!watch.lookTimer || !foreground || isOurs(foreground)) return;
    KillTimer(nullptr, watch.lookTimer);
    watch.lookTimer = 0;
}

void CALLBACK foregroundChanged(HWINEVENTHOOK, DWORD, HWND window, LONG, LONG, DWORD, DWORD) {
    stopLookingOnTimer(window);
    followAndLookAgain();
}
void CALLBACK lookOnTimer(HWND, UINT, UINT_PTR, DWORD) { followAndLookAgain(); }

}  // namespace

namespace win32 {

void startFullScreenWatch() {
    if (watch.started) return;
    watch.started = true;
    // A program that was full screen when the game started is the one that started it: nothing to give way to.
    watch.covering = foregroundCoversItsMonitor();
    SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, foregroundChanged, 0, 0, WINEVENT_OUTOFCONTEXT);
    followForeground();
    watch.lookTimer = SetTimer(nullptr, 0, lookIntervalMs, lookOnTimer);
}

}  // namespace win32
