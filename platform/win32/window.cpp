// Windows and messages on USER32: classes, layered pop-up windows, the queue, update regions, cursor and caret.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/handles.h"
#include "platform/win32/layered.h"
#include "platform/window.h"

namespace {

// The game's procedure of each class we registered; written by registerClass, lives for the process.
std::vector<std::pair<ATOM, platform::WindowProc>> classProcs;
// Our windows, oldest first, each with its place in game pixels; written by createWindow, moveWindow and when a
// window is destroyed, lives for the process.
struct OurWindow {
    HWND handle;
    platform::Rect place;
};
std::vector<OurWindow> ourWindows;

platform::WindowProc procOf(HWND window) {
    const ATOM atom = ATOM(GetClassWord(window, GCW_ATOM));
    for (const auto& [classAtom, proc] : classProcs) {
        if (classAtom == atom) return proc;
    }
    return nullptr;
}

void forgetWindow(HWND window) {
    win32::dropCapture(window);
    win32::hotKeyWindowGone(window);
    std::erase_if(ourWindows, [window](const OurWindow& our) { return our.handle == window; });
}

// A window's place on the screen: its corner where the game's is, and the size of what the game draws in it, which
// takes its own coordinates from that corner (the screen's edge of the game's far edge may be a pixel short of it).
RECT screenArea(const platform::Rect& place) {
    const int left = win32::toDevice(place.left), top = win32::toDevice(place.top);
    return {left, top, left + win32::toDevice(place.right - place.left), top + win32::toDevice(place.bottom - place.top)};
}

void placeOnScreen(HWND window, const platform::Rect& place, bool repaint) {
    const RECT area = screenArea(place);
    MoveWindow(window, area.left, area.top, area.right - area.left, area.bottom - area.top, repaint);
}

// A new DPI of the monitor: at a new scale the pictures are made again, each window goes back to its place in game
// pixels and is drawn anew, and the game is told, as of a new resolution, that the work area is another in its
// pixels. The other windows' messages find the scale taken already.
void followDpiChange(WPARAM dpis) {
    if (!win32::followMonitorDpi(HIWORD(dpis))) return;
    win32::remakePicturesAtDeviceScale();
    for (const OurWindow& our : ourWindows) {
        placeOnScreen(our.handle, our.place, true);
        win32::showBeneath(our.handle);
        InvalidateRect(our.handle, nullptr, FALSE);
        PostMessageA(our.handle, WM_DISPLAYCHANGE, 0, 0);
    }
}

// The game sees its own pixels in mouse messages.
LRESULT CALLBACK trampoline(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCDESTROY) forgetWindow(window);
    platform::WindowProc proc = procOf(window);
    if (!proc) return DefWindowProcA(window, message, wParam, lParam);
    if (win32::carriesPoint(message)) lParam = win32::gamePointParam(lParam);
    // A moved or resized taskbar changes the work area as a new resolution does.
    if (message == WM_SETTINGCHANGE && wParam == SPI_SETWORKAREA) message = WM_DISPLAYCHANGE;
    if (message == WM_DPICHANGED) {
        followDpiChange(wParam);
        return 0;
    }
    return proc(win32::window(window), message, wParam, lParam);
}

// Showing or activating a window lifts it to the top; ours go back to the order they were made in, so the
// ball, made first, flies in front of the net.
void keepCreationOrder() {
    for (std::size_t i = 1; i < ourWindows.size(); ++i) {
        SetWindowPos(ourWindows[i].handle, ourWindows[i - 1].handle, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
}

bool isToolWindow(HWND window) { return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0; }

// A tool window never takes the activation, which would take the keyboard from the ball.
int showCommandFor(HWND window, platform::ShowCommand command) {
    if (command == platform::ShowCommand::Hide || !isToolWindow(window)) return int(command);
    return SW_SHOWNA;
}

RECT screenRect(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

LPARAM gameParam(UINT message, LPARAM lParam) {
    return win32::carriesPoint(message) ? win32::gamePointParam(lParam) : lParam;
}
LPARAM deviceParam(UINT message, LPARAM lParam) {
    return win32::carriesPoint(message) ? win32::devicePointParam(lParam) : lParam;
}

platform::Message fromMsg(const MSG& msg) {
    return {win32::window(msg.hwnd), msg.message, WPARAM(msg.wParam), gameParam(msg.message, msg.lParam)};
}

MSG toMsg(const platform::Message& message) {
    MSG msg = {};
    msg.hwnd = win32::hwnd(message.window);
    msg.message = message.message;
    msg.wParam = message.wParam;
    msg.lParam = deviceParam(message.message, message.lParam);
    msg.time = DWORD(GetMessageTime());
    const DWORD position = GetMessagePos();
    msg.pt = {short(LOWORD(position)), short(HIWORD(position))};
    return msg;
}

}  // namespace

namespace platform {

Instance programInstance() { return reinterpret_cast<Instance>(GetModuleHandleA(nullptr)); }

bool registerClass(const char* className, WindowProc proc, Instance instance, const char* iconName, ClassBrush brush) {
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = trampoline;
    windowClass.hInstance = win32::hinstance(instance);
    windowClass.hIcon = iconName ? LoadIconA(win32::hinstance(instance), iconName) : nullptr;
    windowClass.hbrBackground = HBRUSH(GetStockObject(brush == ClassBrush::Gray ? GRAY_BRUSH : NULL_BRUSH));
    windowClass.lpszClassName = className;
    const ATOM atom = RegisterClassA(&windowClass);
    if (!atom) return false;
    classProcs.emplace_back(atom, proc);
    return true;
}

// Layered and topmost: see-through where nothing is drawn, and above other programs' windows. A tool window
// is not activated by a click either, so the keyboard stays with the ball.
Window createWindow(const char* className, const char* title, WindowStyle style, int x, int y, int width, int height,
                    Instance instance) {
    DWORD exStyle = WS_EX_LAYERED | WS_EX_TOPMOST;
    if (style == WindowStyle::ToolPopup) exStyle |= WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    const Rect place = {x, y, x + width, y + height};
    const RECT area = screenArea(place);
    HWND window = CreateWindowExA(exStyle, className, title, WS_POPUP, area.left, area.top, area.right - area.left,
                                  area.bottom - area.top, nullptr, nullptr, win32::hinstance(instance), nullptr);
    if (!window) return nullptr;
    ourWindows.push_back({window, place});
    keepCreationOrder();
    win32::makeSeeThrough(window);
    win32::startFullScreenWatch();
    return win32::window(window);
}

void showWindow(Window window, ShowCommand command) {
    const bool wasVisible = IsWindowVisible(win32::hwnd(window));
    ShowWindow(win32::hwnd(window), showCommandFor(win32::hwnd(window), command));
    keepCreationOrder();
    if (!wasVisible && IsWindowVisible(win32::hwnd(window))) win32::showBeneath(win32::hwnd(window));
}

void updateWindow(Window window) { UpdateWindow(win32::hwnd(window)); }

// A layered window keeps its pixels when it moves; refilling it keeps "unpainted shows what lies beneath".
void moveWindow(Window window, int x, int y, int width, int height, bool repaint) {
    const RECT before = screenRect(win32::hwnd(window));
    const Rect place = {x, y, x + width, y + height};
    for (OurWindow& our : ourWindows)
        if (our.handle == win32::hwnd(window)) our.place = place;
    placeOnScreen(win32::hwnd(window), place, repaint);
    const RECT after = screenRect(win32::hwnd(window));
    if (!EqualRect(&before, &after)) win32::showBeneath(win32::hwnd(window));
}

void setFocus(Window window) {
    SetFocus(win32::hwnd(window));
    keepCreationOrder();
}

void setCapture(Window window) { SetCapture(win32::hwnd(window)); }
void releaseCapture() { ReleaseCapture(); }

LResult defWindowProc(Window window, std::uint32_t message, WParam wParam, LParam lParam) {
    return DefWindowProcA(win32::hwnd(window), message, wParam, lParam);
}

bool peekMessage(Message& message) {
    MSG msg = {};
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) return false;
    message = fromMsg(msg);
    return true;
}

bool getMessage(Message& message) {
    MSG msg = {};
    const BOOL result = GetMessageA(&msg, nullptr, 0, 0);
    message = fromMsg(msg);
    if (result == -1) message = {nullptr, WmQuit, 0, 0};
    return result > 0;
}

void translateMessage(const Message& message) {
    const MSG msg = toMsg(message);
    TranslateMessage(&msg);
}

LResult dispatchMessage(const Message& message) {
    const MSG msg = toMsg(message);
    return DispatchMessageA(&msg);
}

void postMessage(Window window, std::uint32_t message, WParam wParam, LParam lParam) {
    PostMessageA(win32::hwnd(window), message, wParam, deviceParam(message, lParam));
}

void postQuitMessage(int exitCode) { PostQuitMessage(exitCode); }

// Input already seen by a peek counts too, so a waiting message never sleeps out the timeout.
void waitMessage(std::uint32_t timeoutMs) {
    MsgWaitForMultipleObjectsEx(0, nullptr, timeoutMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

bool getUpdateRect(Window window, Rect* rect) {
    RECT update = {};
    const bool notEmpty = GetUpdateRect(win32::hwnd(window), &update, FALSE);
    if (rect) *rect = win32::coveringGameRect(update);
    return notEmpty;
}

void validateRect(Window window, const Rect* rect) {
    if (!rect) {
        ValidateRect(win32::hwnd(window), nullptr);
        return;
    }
    const RECT area = win32::toDevice(*rect);
    ValidateRect(win32::hwnd(window), &area);
}

void invalidateRect(Window window, const Rect* rect, bool erase) {
    if (!rect) {
        InvalidateRect(win32::hwnd(window), nullptr, erase);
        return;
    }
    const RECT area = win32::toDevice(*rect);
    InvalidateRect(win32::hwnd(window), &area, erase);
}

Dc beginPaint(Window window, PaintInfo& paint) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(win32::hwnd(window), &ps);
    if (dc) win32::selectLabelFont(dc);
    paint.dc = win32::dc(dc);
    paint.paint = win32::coveringGameRect(ps.rcPaint);
    return paint.dc;
}

void endPaint(Window window, const PaintInfo& paint) {
    PAINTSTRUCT ps = {};
    ps.hdc = win32::hdc(paint.dc);
    ps.rcPaint = win32::toDevice(paint.paint);
    EndPaint(win32::hwnd(window), &ps);
}

Rect workArea() {
    RECT area = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return win32::insideGameRect(area);
}

Point cursorPos() {
    POINT point = {};
    GetCursorPos(&point);
    return {win32::toGame(point.x), win32::toGame(point.y)};
}

// The cursors are drawn again for each scale and taken at the size they are drawn at; one without such a drawing
// is the plain one enlarged, made once for each scale.
Cursor loadCursor(Instance instance, const char* name) {
    const platform::DeviceScale scale = win32::deviceScale();
    if (scale == unitScale || IS_INTRESOURCE(name)) return win32::cursor(LoadCursorA(win32::hinstance(instance), name));
    HANDLE drawn = LoadImageA(win32::hinstance(instance), scaledResourceName(name, scale).c_str(), IMAGE_CURSOR, 0, 0,
                              LR_SHARED);
    if (drawn) return win32::cursor(HCURSOR(drawn));
    static std::map<std::pair<std::string, int>, HCURSOR> enlarged;
    HCURSOR plain = LoadCursorA(win32::hinstance(instance), name);
    HCURSOR& made = enlarged[{name, scale.quarters}];
    if (!made) made = win32::enlargedCursor(plain, scale);
    return win32::cursor(made ? made : plain);
}

Cursor loadArrowCursor() { return win32::cursor(LoadCursorA(nullptr, IDC_ARROW)); }

void setCursor(Cursor cursor) { SetCursor(win32::hcursor(cursor)); }

void createCaret(Window window, int width, int height) {
    CreateCaret(win32::hwnd(window), nullptr, win32::toDevice(width), win32::toDevice(height));
}
void setCaretPos(int x, int y) { SetCaretPos(win32::toDevice(x), win32::toDevice(y)); }
void showCaret(Window window) { ShowCaret(win32::hwnd(window)); }
void hideCaret(Window window) { HideCaret(win32::hwnd(window)); }
void destroyCaret() { DestroyCaret(); }

void messageBox(const char* text, const char* caption, MessageIcon icon) {
    MessageBoxA(nullptr, text, caption, MB_OK | (icon == MessageIcon::Warning ? MB_ICONWARNING : MB_ICONHAND));
}

void captureScreenInto(Window window) { win32::captureScreenFor(win32::hwnd(window)); }

bool screenCanBeFrozen() { return true; }

}  // namespace platform
