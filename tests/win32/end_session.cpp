// Ends the session for the running game as Windows does at a log-off: every top-level window of its process is
// asked (WM_QUERYENDSESSION) and told (WM_ENDSESSION), then the process is stopped. Exit code 0 when all agreed.
#include <windows.h>

#include <vector>

namespace {

struct Windows {
    DWORD process = 0;
    std::vector<HWND> found;
};

BOOL CALLBACK collect(HWND window, LPARAM param) {
    auto& windows = *reinterpret_cast<Windows*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == windows.process) windows.found.push_back(window);
    return TRUE;
}

LRESULT sendWaiting(HWND window, UINT message, WPARAM wParam) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, message, wParam, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &result);
    return LRESULT(result);
}

}  // namespace

int main() {
    HWND ball = FindWindowA(nullptr, "Swishbox");
    if (!ball) return 2;
    Windows windows;
    GetWindowThreadProcessId(ball, &windows.process);
    EnumWindows(collect, reinterpret_cast<LPARAM>(&windows));
    bool agreed = true;
    for (HWND window : windows.found) agreed = sendWaiting(window, WM_QUERYENDSESSION, 0) && agreed;
    for (HWND window : windows.found) sendWaiting(window, WM_ENDSESSION, agreed);
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, windows.process);
    if (!process) return 4;
    TerminateProcess(process, 0);
    WaitForSingleObject(process, 5000);
    CloseHandle(process);
    return agreed ? 0 : 3;
}
