// The Windows entry point: one game per session, run with the module and the show command it was started with.
#include <windows.h>

#include "app/program.h"
#include "platform/window.h"

namespace {

// The mutex lives as long as the process, so a killed game leaves nothing that stops the next start.
bool becomeTheOnlyGame() {
    CreateMutexA(nullptr, FALSE, "Local\\Swishbox.Game");
    if (GetLastError() != ERROR_ALREADY_EXISTS) return true;
    HWND running = FindWindowA("Swishbox", "Swishbox");
    if (running) {
        PostMessageA(running, platform::WmComeBack, 0, 0);
        SetForegroundWindow(running);
    }
    return false;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
    if (!becomeTheOnlyGame()) return 0;
    return runSwishbox(platform::programInstance(), static_cast<platform::ShowCommand>(showCommand));
}
