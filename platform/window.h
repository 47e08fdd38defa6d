// Windows and messages: classes, pop-up windows, the message queue, update regions, focus, cursor, caret.
#pragma once

#include <cstdint>

namespace platform {

struct WindowObject;
using Window = WindowObject*;
struct InstanceObject;
using Instance = InstanceObject*;   // the program module; resources are looked up through it
struct CursorObject;
using Cursor = CursorObject*;
struct DcObject;
using Dc = DcObject*;

using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;
using WindowProc = LResult (*)(Window, std::uint32_t message, WParam, LParam);

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};
struct Point {
    int x = 0, y = 0;
};

// Message numbers keep their Win32 values.
enum : std::uint32_t {
    WmCreate = 0x0001,
    WmDestroy = 0x0002,
    WmSetFocus = 0x0007,
    WmKillFocus = 0x0008,
    WmPaint = 0x000F,
    WmClose = 0x0010,
    WmQuit = 0x0012,
    WmEraseBkgnd = 0x0014,
    WmEndSession = 0x0016,
    WmDisplayChange = 0x007E,   // the screen or the work area changed: workArea() tells the new one
    WmSetCursor = 0x0020,
    WmKeyDown = 0x0100,
    WmKeyUp = 0x0101,
    WmChar = 0x0102,
    WmMouseMove = 0x0200,
    WmLButtonDown = 0x0201,
    WmLButtonUp = 0x0202,
    WmRButtonDown = 0x0204,
    WmRButtonUp = 0x0205,
    WmHotKey = 0x0312,            // the hot key was typed while another program had the keyboard
    // Posted by the backends, in the range Windows leaves to programs.
    WmComeBack = 0x8001,          // a second start asks the running game to show itself
    WmOtherFullScreen = 0x8002,   // wParam 1: another program's full-screen window has the focus; 0: not any more
};

// Button and key state in the wParam of mouse messages.
enum : WParam {
    MkLButton = 0x0001,
    MkRButton = 0x0002,
    MkShift = 0x0004,
    MkControl = 0x0008,
    MkMButton = 0x0010,
};

// Virtual key codes of WmKeyDown; letters and digits are their capital ASCII codes.
enum : WParam {
    VkBack = 8,
    VkReturn = 13,
    VkShift = 16,
    VkEscape = 27,
    VkPrior = 33,
    VkLeft = 37,
    VkUp = 38,
    VkRight = 39,
    VkDown = 40,
    VkDelete = 46,
    VkF12 = 123,
};

enum class ShowCommand { Hide = 0, ShowNormal = 1, Show = 5 };
enum class ClassBrush { Null, Gray };   // Null: the system never paints the client area
enum class WindowStyle { Popup, ToolPopup };   // ToolPopup: no taskbar entry
enum class MessageIcon { Stop, Warning };

struct Message {
    Window window = nullptr;
    std::uint32_t message = 0;
    WParam wParam = 0;
    LParam lParam = 0;
};

struct PaintInfo {
    Dc dc = nullptr;
    Rect paint;
};

// Pointer packing of mouse messages: x in the low 16 bits, y in the high 16 bits, both unsigned.
inline int pointParamX(LParam p) { return int(std::uint32_t(p) & 0xFFFF); }
inline int pointParamY(LParam p) { return int((std::uint32_t(p) >> 16) & 0xFFFF); }

// Start-up: the module the program runs as, and classes that share one window procedure.
Instance programInstance();
bool registerClass(const char* className, WindowProc proc, Instance instance, const char* iconName, ClassBrush brush);
// The window procedure gets WmCreate before this returns.
Window createWindow(const char* className, const char* title, WindowStyle style, int x, int y, int width, int height, Instance instance);
void showWindow(Window window, ShowCommand command);
// Sends WmPaint at once when the update region is not empty.
void updateWindow(Window window);
// Moves and resizes in one step; with repaint set the whole window joins its update region.
void moveWindow(Window window, int x, int y, int width, int height, bool repaint);
void setFocus(Window window);   // sends WmKillFocus to the old and WmSetFocus to the new focus window
// Until released, every mouse message goes to `window`, wherever the pointer is: a drag that leaves the window
// still ends there. A hidden or destroyed window loses it.
void setCapture(Window window);
void releaseCapture();
LResult defWindowProc(Window window, std::uint32_t message, WParam wParam, LParam lParam);

// The queue keeps Win32's order: posted messages (WmChar of translateMessage among them) in the order posted;
// then, once postQuitMessage was called and no posted message waits, the quit message, ahead of input and
// repaints; then input (keys, mouse, focus changes) in the order it came, a mouse move merged into one for the
// same window that waits last; then WmPaint for a window with a non-empty update region, when nothing else waits.
bool peekMessage(Message& message);   // without removing; any window, any message
bool getMessage(Message& message);    // false for the quit message
void translateMessage(const Message& message);   // a key that types a character also queues WmChar
LResult dispatchMessage(const Message& message);
void postMessage(Window window, std::uint32_t message, WParam wParam, LParam lParam);
void postQuitMessage(int exitCode);
// Blocks until a message waits or `timeoutMs` have passed; costs nothing while blocked.
constexpr std::uint32_t waitForever = 0xFFFFFFFF;
void waitMessage(std::uint32_t timeoutMs);

// Update regions, in client coordinates. A null rectangle means the whole window.
bool getUpdateRect(Window window, Rect* rect);   // true when the region is not empty; never erases
void validateRect(Window window, const Rect* rect);
void invalidateRect(Window window, const Rect* rect, bool erase);
Dc beginPaint(Window window, PaintInfo& paint);   // validates the whole update region
void endPaint(Window window, const PaintInfo& paint);

// One hot key per program, the character typed without Shift or with it as the character needs: `window` gets
// WmHotKey when it is typed while another program has the keyboard. A new key replaces the old one; the key is
// released when the window is destroyed. Where another program holds the key, the program says so once and the
// key works only while the program has the keyboard.
void registerHotKey(Window window, char key);

// The desktop work area in screen coordinates.
Rect workArea();
Point cursorPos();
Cursor loadCursor(Instance instance, const char* name);
Cursor loadArrowCursor();
void setCursor(Cursor cursor);

// One caret, owned by one window, blinking where the program puts it.
void createCaret(Window window, int width, int height);
void setCaretPos(int x, int y);
void showCaret(Window window);
void hideCaret(Window window);
void destroyCaret();

// A modal box with an OK button; returns when it is closed.
void messageBox(const char* text, const char* caption, MessageIcon icon);

// Before `window` grows over the work area to show the frozen desktop: a backend whose windows keep pixels of
// their own fills the window with the screen as it is now, excluding our windows; where an unpainted window shows
// what is beneath it this does nothing.
void captureScreenInto(Window window);
// Whether the screen's other windows can be copied at all: under a Wayland compositor (XWayland) the X server holds
// none of their pixels, and only the session's screenshot portal, which this asks for a copy, can give one.
bool screenCanBeFrozen();

}  // namespace platform
