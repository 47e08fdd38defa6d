// A see-through window as the game's ball window is: a colour key, a disc drawn over it, moved and grown a pixel or
// two every frame for five seconds. With "shift", the disc moves inside the window as the ball does inside the
// rectangle it covers; without, it stays at the window's corner.
#include <windows.h>

#include <cstring>

namespace {

constexpr COLORREF key = RGB(255, 0, 255);
constexpr int diameter = 51, frames = 300;

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}

void draw(HWND window, int size, int discOffset) {
    HDC dc = GetDC(window);
    const RECT all = {0, 0, size, size};
    HBRUSH clear = CreateSolidBrush(key);
    FillRect(dc, &all, clear);
    DeleteObject(clear);
    HBRUSH orange = CreateSolidBrush(RGB(200, 80, 20));
    HGDIOBJ oldBrush = SelectObject(dc, orange);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    Ellipse(dc, discOffset, discOffset, discOffset + diameter, discOffset + diameter);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(orange);
    ReleaseDC(window, dc);
}

}  // namespace

int main(int argc, char** argv) {
    const bool shift = argc > 1 && std::strcmp(argv[1], "shift") == 0;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = HBRUSH(GetStockObject(NULL_BRUSH));
    windowClass.lpszClassName = "ShiftingDisc";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(WS_EX_LAYERED | WS_EX_TOPMOST, "ShiftingDisc", "Shifting disc", WS_POPUP, 100, 600,
                                  diameter, diameter, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window) return 1;
    SetLayeredWindowAttributes(window, key, 255, LWA_COLORKEY);
    // Active, as the ball's window is for the keyboard: Wine hands such a window to the window manager.
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    draw(window, diameter, 0);
    for (int frame = 0; frame < frames; ++frame) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        const int grown = 1 + frame % 2;
        MoveWindow(window, 100 + 2 * frame, 600 - frame, diameter + grown, diameter + grown, TRUE);
        draw(window, diameter + grown, shift ? grown : 0);
        Sleep(16);
    }
    DestroyWindow(window);
    return 0;
}
