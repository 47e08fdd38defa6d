// The tests' own X server: Xvfb on a free display with a known desktop picture, a window manager and compositor on demand, XTest input.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace xtest {

// The desktops a player may run us on: a window manager, a compositor, both or neither, each as Debian installs it;
// Mutter runs as GNOME's X11 session has it, KWin with its compositor on software rendering and without, marco with its
// compositor, icewm with its taskbar, awesome with its top bar. weston, sway, kwin_wayland and mutter --wayland are
// Wayland sessions, where the game runs on XWayland; SwayWithBar is sway with its bar at the bottom of the screen, of
// which X programs are told nothing.
enum class Environment { Bare, Picom, Openbox, Fluxbox, I3, Xfwm4, Xfwm4Compositor, OpenboxPicom, OpenboxXcompmgr, Mutter, KWin,
                         KWinNoCompositing, MarcoCompositor, IceWM, Awesome, Weston, Sway, KwinWayland, MutterWayland, SwayWithBar };
inline constexpr Environment waylandEnvironments[] = {Environment::Weston, Environment::Sway, Environment::KwinWayland,
                                                      Environment::MutterWayland};
inline constexpr Environment allEnvironments[] = {Environment::Bare, Environment::Picom, Environment::Openbox,
                                                  Environment::Fluxbox, Environment::I3, Environment::Xfwm4,
                                                  Environment::Xfwm4Compositor, Environment::OpenboxPicom,
                                                  Environment::OpenboxXcompmgr, Environment::Mutter, Environment::KWin,
                                                  Environment::KWinNoCompositing, Environment::MarcoCompositor,
                                                  Environment::IceWM, Environment::Awesome, Environment::Weston,
                                                  Environment::Sway, Environment::KwinWayland, Environment::MutterWayland};
// A name fit for a test's name: letters and digits only.
const char* environmentName(Environment environment);
bool isComposited(Environment environment);
bool isWayland(Environment environment);
inline void PrintTo(Environment environment, std::ostream* out) { *out << environmentName(environment); }

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const Box&) const = default;
};

struct Server {
    pid_t xvfb = -1;
    pid_t windowManager = -1;   // under Wayland, the compositor: manager, compositor and the parent of XWayland
    pid_t compositor = -1;
    pid_t nested = -1;          // Xephyr, whose screen can change size, in an Xvfb of the largest size
    pid_t portal = -1;          // the session bus of the screenshot portal, which starts the portal's processes
    std::string name;   // ":N", where the game and the test's own windows live
    Display* display = nullptr;
    // The X server whose screen the player sees and whose keyboard and pointer XTest drives: the same as `name`, except
    // under Wayland, whose compositor shows its output in a window on Xvfb and takes that server's input as its seat's.
    std::string screenName;
    Display* screen = nullptr;
    std::vector<std::string> session;   // what the session tells the programs it starts (SWAYSOCK=...)
    Box bar;                             // where the compositor's own bar covers the desktop picture
    ::Window desktop = 0;   // the desktop picture's window of a shell, under a compositor that shows none of its own
    bool wayland = false;   // the game runs on XWayland; the Wayland compositor draws the pointer into the screen's pixels
    int pointerX = 0, pointerY = 0;
    int width = 0, height = 0;
    int depth = 24;        // of Xvfb's screen, set before it starts
    std::vector<Box> panels;   // the manager's own panels, outside its work area; no test looks at them
    std::string home;      // a fresh HOME for the window manager's and compositor's configuration and logs
    std::string failure;   // why the last start failed
};

// sway's bar: this high along the bottom of the screen under SwayWithBar.
inline constexpr int swayBarHeight = 30;

// Starts Xvfb at width x height with the desktop picture as the root background, then the environment's window
// manager and compositor (picom with shadows and fading on), and waits until each owns its selection and the
// screen shows the desktop picture. False when something did not come up; `failure` says what, and it is printed.
bool startServer(Server& server, int width, int height, Environment environment);
// A bare Xvfb, or one with picom and no window manager.
bool startServer(Server& server, int width, int height, bool composited);
void stopServer(Server& server);
// Under sway: the desktop's screenshot portal (xdg-desktop-portal with its wlroots backend, and GTK's, without which
// it offers no screenshots) on a session bus of its own, which the programs the test starts are told of; with
// `shotsFail` it answers every request with a failure. Without it a Wayland session's programs reach no bus.
bool startScreenshotPortal(Server& server, bool shotsFail);

// Xephyr on its own Xvfb with the desktop picture, no window manager: its screen's size RandR can change while a
// program runs, as a player changes the resolution.
bool startResizableServer(Server& server, int width, int height);
// A RandR size change to one of the sizes offered (among them 1600 x 1200, 1280 x 1024, 1024 x 768, 800 x 600 and
// 640 x 480); the desktop picture is laid anew at the new size.
bool changeScreenSize(Server& server, int width, int height);

// The known desktop picture: no pixel of it is pure red, pure blue or the backend's clear colour.
std::uint32_t desktopPixel(int x, int y);

struct Shot {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;   // XRGB
    Box pointer;                         // where a drawn pointer may cover the picture; empty where none is drawn
    unsigned long masks[3] = {0xFF0000, 0xFF00, 0xFF};   // of the screen's red, green and blue
    std::vector<Box> panels;
    // Where neither the picture nor what the game shows can be told: under a drawn pointer, or on a panel.
    bool hidden(int x, int y) const {
        bool on = pointer.contains(x, y);
        for (const Box& panel : panels) on = on || panel.contains(x, y);
        return on;
    }
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] & 0xFFFFFF; }
    // An XRGB colour as this screen shows it: cut to its bits of each.
    std::uint32_t shown(std::uint32_t xrgb) const;
};
Shot screenshot(Server& server);
// Announces a work area as a desktop with a panel does (_NET_WORKAREA on the root window).
void setWorkArea(Server& server, const Box& area);

// Pixels that differ from the desktop picture outside every box given, the pointer and the panels.
int differencesOutside(const Shot& shot, const std::vector<Box>& boxes);

// Polls `condition` every 20 ms until it holds or `limitMs` pass; for waiting on the program, never for measuring it.
bool eventually(const std::function<bool()>& condition, int limitMs);

struct Child {
    pid_t pid = -1;
    int out = -1;          // its standard output
    std::string pending;   // read but not yet taken as lines
    std::vector<std::string> lines;
};
// Its standard error goes to the file `errors` where one is named.
Child startChild(const Server& server, const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::string& folder, const std::string& errors = "");
// Reads the child's output until a line containing `text` arrives; returns that line, or "" after `limitMs`.
std::string waitForLine(Child& child, const std::string& text, int limitMs);
// The exit code, or -1 when the child is still running after `limitMs` (it is then killed).
int waitForExit(Child& child, int limitMs);
void stopChild(Child& child);

::Window findWindowNamed(Server& server, const std::string& name, int limitMs);
// The root's children of that name: all of them, or only those shown.
int windowsNamed(Server& server, const std::string& name, bool viewableOnly);
Box windowBox(Server& server, ::Window window);
bool isViewable(Server& server, ::Window window);
// Whether a click at screen point (x, y) would land on `window`: inside it and inside its input region.
bool takesClicksAt(Server& server, ::Window window, int x, int y);

// A window of the test's own that appears below every other window, as a program started beneath the game's
// would: override-redirect, one colour, counting the button presses it gets.
::Window openWindowBeneath(Server& server, const Box& box, std::uint32_t colour);
// The button presses the window got since the last call.
int buttonPressesOn(Server& server, ::Window window);

void movePointer(Server& server, int x, int y);
void pressButton(Server& server, unsigned button, bool down);
void click(Server& server, int x, int y, unsigned button);
void typeKey(Server& server, unsigned long keysym, bool shift = false);
// The key pressed while the modifier keys given are held, as a player types a shortcut.
void typeKeyWith(Server& server, unsigned long keysym, const std::vector<unsigned long>& modifiers);

}  // namespace xtest
