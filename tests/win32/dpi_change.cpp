// Tells the running game that its monitor's DPI is now DPI, as Windows tells each top-level window of a program when
// the monitor's setting changes or the window moves to a monitor of another DPI. Exit code 0 when both windows were
// told.
#include <windows.h>

#include <cstdlib>
#include <initializer_list>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const int dpi = std::atoi(argv[1]);
    if (dpi <= 0) return 2;
    int told = 0;
    for (const char* title : {"Swishbox", "Swishbox Net"}) {
        HWND window = FindWindowA("Swishbox", title);
        if (!window) continue;
        RECT suggested = {};
        GetWindowRect(window, &suggested);
        DWORD_PTR result = 0;
        if (SendMessageTimeoutA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), LPARAM(&suggested), SMTO_ABORTIFHUNG, 5000,
                                &result))
            ++told;
    }
    return told == 2 ? 0 : 1;
}
