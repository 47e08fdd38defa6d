// The X11 backend's shared state: the connection, the two display modes and the windows of the program.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/device_scale.h"
#include "platform/core/core.h"
#include "platform/window.h"

namespace raster {
struct DecodedPicture;
}

namespace platform {

// One per createWindow; never freed, so a handle the game keeps after destruction stays harmless.
struct WindowObject : core::WindowCore {
    ::Window xid = 0;
    WindowStyle style = WindowStyle::Popup;
    std::string title;
    Rect frame;                  // screen rectangle as the program last set it, in device pixels; may be 0 wide
    bool shown = false;          // showWindow state
    bool mapped = false;         // what the X server has
    bool destroyed = false;
    bool internal = false;       // the message box: neither in the program's z-order nor its focus
    std::vector<std::uint32_t> store;   // the window's own device pixels, raster::clearPixel where nothing is drawn
    std::vector<std::vector<XRectangle>> drawnRows;   // the runs of drawn pixels of each row: what shows and takes clicks
    bool unsent = false;         // the store was cleared or refilled since the X window last got all of it
    Rect placed;                 // the X window's rectangle as last sent: while the ball flies only its drawn part
    Point shift;                 // the store's pixel at the X window's (0, 0)
    std::vector<std::uint32_t> sent;   // small windows: the store's pixels as last sent, by the X window's coordinates
    Pixmap held = 0;                    // small windows: the same pixels on the server, what the X window is shown from
    Point heldSize;
    std::vector<XRectangle> sentShape;  // the shape as last sent, by the X window's coordinates
    bool shapeSent = false;
    platform::Point shapeShift;         // the shift the shape was last sent with
    bool shapeStale = true;             // drawnRows changed since the shape was last worked out
    platform::Rect drawnBox;            // drawnBounds, while boxStale is false
    bool boxStale = true;
    std::uint32_t frameChangedAt = 0;   // tick of the last move or resize of frame
};

struct CursorObject {
    ::Cursor xcursor = 0;
};

}  // namespace platform

namespace x11 {

struct Atoms {
    Atom clipboard, targets, utf8String, text;
    Atom netWmIcon, netWorkarea, netCurrentDesktop, netWmName, netWmPid;
    Atom comptonShadow;
};

// How a visual's pixels hold red, green and blue: the stores' XRGB goes out packed by its masks.
struct PixelLayout {
    int bitsPerPixel = 32;
    bool plain = true;                 // 32 bits with 8 bits each at 16, 8 and 0: the stores' own layout
    int shift[3] = {16, 8, 0};         // red, green, blue
    unsigned long top[3] = {255, 255, 255};   // the largest value of each, at shift 0
    std::array<unsigned long, 256> encode[3]{};   // an 8-bit value of each, scaled and shifted into place
};

// The connection and what was found out about the server at start; lives for the process.
struct Connection {
    ::Display* display = nullptr;
    int screen = 0;
    ::Window root = 0;
    int screenWidth = 0, screenHeight = 0;
    platform::DeviceScale scale;   // device pixels per program pixel
    bool composited = false;     // a compositing manager owned _NET_WM_CM_S<screen> at start
    bool xwayland = false;       // the server is XWayland: a Wayland compositor decides the keyboard focus
    bool wlroots = false;        // its X window manager is wlroots' (sway and its kin), found when the keyboard window is made
    Visual* visual = nullptr;    // of our windows: the default one, or a 32-bit ARGB one when composited
    int depth = 0;
    PixelLayout layout;          // of our windows' visual
    PixelLayout rootLayout;      // of the root window's, for reading the screen
    Colormap colormap = 0;
    GC gc = nullptr;             // for images on our windows
    ::Window helper = 0;         // unmapped: owns the clipboard
    ::Window keyboard = 0;       // managed and invisible: holds the X focus for whichever of our windows has it
    ::Window pointerCover = 0;   // under wlroots: clear, over the whole screen while the pointer is over our main window
    int randrEventBase = -1;     // -1 without RandR
    Time lastEventTime = CurrentTime;
    Atoms atoms{};
};

Connection& connection();   // opened on first use
int takeLastError();         // the code of the last failed request since the previous call, or 0

// Every window the program created, in creation order.
std::deque<platform::WindowObject>& allWindows();
bool isOurWindow(platform::Window window);
// A property of 32-bit items (cardinals, atoms, windows) of the type asked for; empty when it is missing or of another type.
// Takes the display, since the connection's own opening reads properties.
std::vector<long> windowLongs(::Display* display, ::Window xid, Atom property, Atom type);
platform::Window findWindow(::Window xid);

// window.cpp
using core::sendMessage;
void restackOurWindows();
void followRootChild(const XEvent& event);   // keeps ours on top as other windows of the root come and go
void handleExpose(platform::Window window, const XExposeEvent& event);
using core::destroyWindow;
void destroyEveryWindow();
// The client area in the program's pixels, and the window's store and X window in device pixels.
int clientWidth(platform::Window window);
int clientHeight(platform::Window window);
int storeWidth(platform::Window window);
int storeHeight(platform::Window window);

// messages.cpp
// What the server sent: the desktop's requests (selections, exposes, stacking) are served, input is queued.
void handlePendingEvents();
void pumpEvents();
// Blocks until the server sends something, an end is asked for from outside, or `timeoutMs` pass (-1: forever).
void waitForEvents(int timeoutMs);
// SIGTERM, SIGHUP, SIGINT and a lost X connection then close the program's windows at the next message.
void endOnSignalsAndLostConnection();
bool endAskedFromOutside();

// screenshot_portal.cpp
// The screen at the root's size (XRGB) from the session's screenshot portal; false where none answers with a picture.
bool copyScreenThroughPortal(int width, int height, std::vector<std::uint32_t>& pixels);
// The portal's file:///path (or file://localhost/path), %XX escapes decoded; empty for any other address.
std::string screenshotPath(const std::string& uri);
// The shot covers what XWayland's root covers, at the outputs' scale: each root pixel takes the nearest one. False
// for a shot of another shape.
bool screenshotOverRoot(const raster::DecodedPicture& picture, int width, int height, std::vector<std::uint32_t>& pixels);

// input.cpp
void handleInputEvent(XEvent& event);
platform::Window focusWindow();
void takeFocusAtStart(platform::Window window);
void moveFocus(platform::Window window);
void forgetFocus(platform::Window window);
void reconcileFocus();
bool xFocusIsOurs();
std::string typedText(const platform::Message& keyDown);

// hotkey.cpp
bool isHotKeyEvent(const XKeyEvent& event);
platform::Window hotKeyWindow();
void hotKeyWindowGone(platform::Window window);

// pointer_cover.cpp
void followPointer(int rootX, int rootY, unsigned state);
::Window shownPointerCover();   // 0 while it is not mapped

// sway_ipc.cpp
// The area of sway's focused workspace, without its bars, from the reply to GET_WORKSPACES; empty when none is focused.
platform::Rect focusedWorkspaceArea(std::string_view workspaces);
// Asked of the sway the program runs under ($SWAYSOCK); empty elsewhere, or when sway does not answer.
platform::Rect swayWorkArea();

// keyboard.cpp
::Window makeKeyboardWindow(Connection& c);
void requestKeyboard(Time time);
void wantKeyboardAtStart();
void keyboardWindowMapped();
void buttonsReleased();   // after the last button of a click went up
void repaintWaylandScreenSoon();   // after one of our windows is mapped
void redrawKeyboardFrameIfWanted();   // after the pixels of the windows moved or mapped are out

// scale.cpp: the player's SWISHBOX_SCALE, else GDK_SCALE times GDK_DPI_SCALE, else the resource database's Xft.dpi
// over 96, each at the nearest offered scale; each may be null, and what does not read as a scale is passed over
platform::DeviceScale chooseScale(const char* resources, const char* gdkScale, const char* gdkDpiScale, const char* swishboxScale);

// screen.cpp: the real work area, in root coordinates
const platform::Rect& screenWorkArea();
platform::Point toScreen(int x, int y);   // from the program's work area
int toProgram(int deviceOffset);           // a device offset from a window's or the work area's corner: the program pixel there
void watchScreenChanges(Connection& c);
bool isXWayland(Connection& c);
// A change of resolution or monitors, or of the announced work area: our windows get WmDisplayChange when the
// work area is not what it was. True for a change of the screen, which needs nothing more.
bool handleScreenChange(XEvent& event);
bool isScreenChange(const XEvent& event);

// single.cpp
bool becomeTheOnlyGame();   // false when another game runs here; it has been asked to come back
bool isComeBackRequest(const XClientMessageEvent& event);
void comeBack();
bool isGameSelection(Atom selection);
// Another client took the running game's selection, or says so with a SelectionClear of its own making.
void gameSelectionCleared();
// Once the game is over: the next start on this display is a game of its own.
void releaseGameSelection();

// pixel_layout.cpp
PixelLayout layoutOf(::Display* display, const Visual* visual, int depth);
unsigned long encodePixel(const PixelLayout& layout, std::uint32_t xrgb);
std::uint32_t decodePixel(const PixelLayout& layout, unsigned long pixel);
// The image's pixels from `pixels`, one per image pixel row by row; with `keepAlpha` their top byte goes out too.
void fillImage(XImage* image, const PixelLayout& layout, const std::uint32_t* pixels, bool keepAlpha);
// The screen's default visual when it is TrueColor of 15 bits or more, else the best such visual it has; a
// screen with none makes the program say so and exit.
XVisualInfo drawableVisual(::Display* display, int screen);

// pixels.cpp
void resetStore(platform::Window window);
void captureScreen(platform::Window window);
// Under a compositor: a watch begun before our windows leave a place, to wait until the place is drawn again.
struct RepaintWatch {
    int eventBase = -1;
    XID damage = 0;
};
RepaintWatch watchRepaints();
void waitUntilRepainted(RepaintWatch& watch, const std::vector<platform::Rect>& areas, unsigned long since,
                        const std::function<bool()>& stillShown);

// present.cpp
void present(platform::Window window, const platform::Rect& written);
// The pixel the X window shows at (x, y) of its placed rectangle.
std::uint32_t placedPixel(platform::Window window, int x, int y);
void presentMovedWindows();
int msUntilWindowsSettle();   // -1 when every window stands where the program put it
void placeForMapping(platform::Window window);
void pushPixels(platform::Window window, const platform::Rect& rect);
void clearOnScreen(platform::Window window);
void releaseHeld(platform::Window window);

// input_shape.cpp
void resetShape(platform::Window window);
void noteDrawn(platform::Window window, const platform::Rect& written);
platform::Rect drawnBounds(platform::Window window);
void sendShape(platform::Window window);

// full_screen_watch.cpp: posts WmOtherFullScreen when another program's full-screen window takes or leaves the focus
void startFullScreenWatch(Connection& c);
void watchFullScreen(const XEvent& event);

// screen.cpp
void notePointerEvent(const XEvent& event);
void forgetHeldPointer();

// cursor.cpp
void applyCursorTo(platform::Window window);
void applyCursorTo(::Window xid);

// caret.cpp
void blinkCaret();
int msUntilCaretBlink();   // -1 when no caret blinks
void caretWindowGone(platform::Window window);

// clipboard.cpp
void handleSelectionEvent(XEvent& event);
// After the windows are gone: hands what we offer to the clipboard manager, or goes on offering it for a while.
void keepClipboardAfterExit();

// browser.cpp
void reapChildren();
int msUntilChildrenReaped();   // -1 when no opener runs

// sound.cpp: the device is paused when a sound ends and closed a while later
void settleSound();
int msUntilSoundSettles();   // -1 when no device is open

// icons.cpp: .ico and .cur files decoded to ARGB, the best entry of the wanted size
struct IconImage {
    int width = 0, height = 0;
    int hotX = 0, hotY = 0;
    std::vector<std::uint32_t> argb;   // straight alpha, row by row from the top
};
IconImage decodeIconFile(const unsigned char* data, std::size_t size, int wantedSize);
// cursor.cpp: the cursor resource NAME as drawn at the scale, or its plain drawing enlarged to the scale
IconImage cursorImage(const std::string& name, platform::DeviceScale scale);

}  // namespace x11
