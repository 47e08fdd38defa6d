// Layered windows with a colour key: the clear fill and the frozen desktop captured from the screen.
#include "platform/win32/layered.h"

#include "platform/win32/handles.h"

namespace {

// The capture waiting for its window's next showBeneath; a window property, so it goes with the window.
constexpr const char* captureProperty = "SwishboxScreenCapture";

HBITMAP takeCapture(HWND window) { return static_cast<HBITMAP>(RemovePropA(window, captureProperty)); }

void fillWithKey(HDC dc, const RECT& client) {
    HBRUSH key = CreateSolidBrush(win32::clearKey);
    FillRect(dc, &client, key);
    DeleteObject(key);
}

// The capture covers the screen from (0, 0); the window shows its part of it.
void drawCapture(HDC dc, HWND window, HBITMAP capture, const RECT& client) {
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, capture);
    fillWithKey(dc, client);
    BitBlt(dc, 0, 0, client.right, client.bottom, source, origin.x, origin.y, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

}  // namespace

namespace win32 {

void makeSeeThrough(HWND window) {
    SetLayeredWindowAttributes(window, clearKey, 255, LWA_COLORKEY);
    showBeneath(window);
}

// A collapsed window shows nothing and leaves a capture for the size it grows to.
void showBeneath(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    if (client.right <= 0 || client.bottom <= 0) return;
    HBITMAP capture = takeCapture(window);
    HDC dc = GetDC(window);
    if (capture) {
        drawCapture(dc, window, capture, client);
        DeleteObject(capture);
    } else {
        fillWithKey(dc, client);
    }
    ReleaseDC(window, dc);
}

void captureScreenFor(HWND window) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    DWORD* pixels = nullptr;
    HBITMAP capture = createPixelBitmap(width, height, &pixels);
    if (!capture) return;
    HDC screen = GetDC(nullptr);
    HDC target = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(target, capture);
    BitBlt(target, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    SelectObject(target, old);
    DeleteDC(target);
    ReleaseDC(nullptr, screen);
    avoidClearKey(capture);
    dropCapture(window);
    if (!SetPropA(window, captureProperty, capture)) DeleteObject(capture);
}

void dropCapture(HWND window) {
    if (HBITMAP capture = takeCapture(window)) DeleteObject(capture);
}

}  // namespace win32
