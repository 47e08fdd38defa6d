// The tests' own X server, children and input through XTest.
#include "tests/x11/xserver.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// POSIX leaves it to the program to declare this; environmentFor reads our own environment through
// it.
extern char** environ;

namespace xtest {

namespace {

// The pointer looks the same on every machine, whatever theme it has as its default: screenshots leave out only a
// square around the pointer, which a large theme's images overflow.
const std::vector<std::string> pinnedCursor = {"XCURSOR_THEME=Adwaita", "XCURSOR_SIZE=24", "XCURSOR_PATH=/usr/share/icons"};

std::vector<std::string> withPinnedCursor(std::vector<std::string> environment) {
    environment.insert(environment.end(), pinnedCursor.begin(), pinnedCursor.end());
    return environment;
}

// The tests ask about windows that may be gone by then; an error must not end the test program.
int ignoreError(Display*, XErrorEvent*) { return 0; }

// All that spawn needs to know about one child. Callers fill it by position, so a field put in the
// middle shifts the values in each braced list below.
struct Launch {
    std::vector<std::string> argv, environment;
    int out = -1, keep = -1;   // standard output (default /dev/null) and a descriptor handed on as 3
    std::string errors;        // a file for standard error; empty inherits ours
    std::string folder;
    bool ownGroup = false;     // for a helper that starts helpers of its own, so that one signal ends them all
};

// The child inherits our environment, with the given entries in place of those of the same name.
// The pointers returned reach into environ and into the strings given, so both have to stay as
// they are until the child has been started.
std::vector<char*> environmentFor(const std::vector<std::string>& environment) {
    std::vector<char*> env;
    auto overridden = [&](const char* entry) {
        // The name is compared together with its equals sign: "HOME=/tmp/x" displaces an inherited
        // "HOME=" entry and leaves one that begins with "HOMEPAGE=" alone.
        for (const auto& e : environment)
            if (std::string(entry).starts_with(e.substr(0, e.find('=') + 1))) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!overridden(*e)) env.push_back(*e);
    for (const auto& e : environment) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    return env;
}

// Returns the child's process id, or -1 when the program could not be started. Standard input is
// /dev/null, so a child never waits for the terminal the tests run in.
pid_t spawn(const Launch& launch) {
    std::vector<char*> args;
    for (const auto& a : launch.argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env = environmentFor(launch.environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // This descriptor closes itself when the child's program starts. The copies made by dup2 stay
    // open, as the close-on-exec mark does not pass to them.
    int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    posix_spawn_file_actions_adddup2(&actions, null, 0);
    posix_spawn_file_actions_adddup2(&actions, launch.out >= 0 ? launch.out : null, 1);
    if (!launch.errors.empty())
        posix_spawn_file_actions_addopen(&actions, 2, launch.errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // launchXServer names descriptor 3 on the X server's command line, so the number here and the
    // one there have to agree.
    if (launch.keep >= 0) posix_spawn_file_actions_adddup2(&actions, launch.keep, 3);
    // The actions run in the order in which they were added, so a relative path for the error file
    // is resolved in our folder, before the child changes into its own.
    if (!launch.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, launch.folder.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (launch.ownGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // A group of 0 stands for the child's own process id, which makes it the leader of a new
        // group; stopProcess recognises it by that.
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid = -1;
    // posix_spawnp returns its error and leaves the id unspecified then, so the id is set to -1
    // again for the callers, who test for a positive one.
    if (posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), env.data()) != 0) pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(null);
    return pid;
}

// This also reaps the process, so its exit status is gone afterwards; whoever needs the status has
// to call waitpid itself. The answer stays true on later calls, because waitpid then fails with
// -1, which is not 0 either.
bool exited(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }

// Runs a short command to its end.
bool succeeds(const Launch& launch) {
    pid_t pid = spawn(launch);
    int status = -1;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A helper that leads a group of its own is ended with its whole group.
void stopProcess(pid_t& pid) {
    // A child that never started must not get as far as kill, where 0 means our own group and -1
    // every process we may signal.
    if (pid <= 0) return;
    // The group is looked up before the process is reaped, while the system still knows it. A
    // child without a group of its own is in ours, and a signal to that group would end the test
    // program too.
    bool group = getpgid(pid) == pid;
    kill(group ? -pid : pid, SIGTERM);
    for (int i = 0; i < 100 && !exited(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // After 100 rounds of 20 ms, about two seconds, a process that ignores SIGTERM is killed and
    // waited for, so that no zombie stays behind.
    if (!exited(pid)) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (group) {
        // The leader's end does not end the rest of its group, so what remains is killed. Signal 0
        // sends nothing and fails once nobody is left, which ends the wait.
        kill(-pid, SIGKILL);
        eventually([&] { return kill(-pid, 0) != 0; }, 2000);
    }
    // The caller's variable is cleared, so a second stop does nothing instead of signalling a
    // number that the system may have given to another process.
    pid = -1;
}

// A file that is missing or empty gives an empty string, so a log can be polled before its program
// has created it.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary that closes at the end of the statement, so the file is complete
// before a helper is started with it.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// The end of a helper's error output, for saying why it did not come up.
std::string lastWords(const std::string& log) {
    std::string text = readFile(log);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // The end is kept rather than the beginning, since the last messages are the ones nearest to
    // the failure.
    if (text.size() > 600) text = "..." + text.substr(text.size() - 600);
    return text.empty() ? "(nothing on its standard error)" : text;
}

// The result is always false, so a caller can record the reason and give up in one return
// statement. The reason stays in server.failure for the test's own message.
bool fail(Server& server, const std::string& why) {
    server.failure = why;
    std::fprintf(stderr, "X server for the test: %s\n", why.c_str());
    return false;
}

// Returns the digits before the line's end. Running out of time, a closed pipe and the death of
// the server all give an empty string, even if some digits had come.
std::string readDisplayNumber(int fd, pid_t xvfb, int limitMs) {
    std::string number;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    pollfd p{fd, POLLIN, 0};
    char ch;
    while (std::chrono::steady_clock::now() < end && !exited(xvfb)) {
        // Each wait lasts 50 ms at most, so the loop soon notices a server that has died instead
        // of waiting out the whole limit.
        if (poll(&p, 1, 50) <= 0) continue;
        if (read(fd, &ch, 1) != 1) break;
        if (ch == '\n') return number;
        number += ch;
    }
    return "";
}

// The display numbers the tests' own servers take. A compositor's XWayland looks for a free number from :0 up, and
// wlroots' only as far as :32: a run with a server or two in each of many parallel tests filled them all, and sway
// came up without XWayland. So the tests' servers keep above, each test's first try at a number of its own.
constexpr int firstOwnDisplay = 64, ownDisplays = 900, displayTries = 40;

int ownDisplayNumber(int attempt) {
    static int launches = 0;   // a test's second server (Xephyr in its Xvfb) starts a number further on
    return firstOwnDisplay + (int(getpid()) * 7 + launches++ + attempt) % ownDisplays;
}

// The server writes the number it was given to the descriptor once it listens; one that finds the number taken
// ends, and the next number is tried. The first connection is still retried for a while, as a loaded machine has
// been seen to refuse it.
bool launchXServer(Server& server, pid_t& pid, std::vector<std::string> argv, const std::vector<std::string>& environment) {
    const std::string program = argv[0];
    std::string log = server.home + "/" + program + ".log", number;
    argv.insert(argv.end(), {"-displayfd", "3", "-nolisten", "tcp", "-noreset"});
    for (int attempt = 0; attempt < displayTries && number.empty(); ++attempt) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return fail(server, "no pipe for " + program + "'s display number");
        std::vector<std::string> command = argv;
        std::string display = std::to_string(ownDisplayNumber(attempt));
        display.insert(0, 1, ':');   // built in place: g++ 12 at -O3 takes ":" + text for an overlapping copy
        command.insert(command.begin() + 1, display);
        pid = spawn({command, withPinnedCursor(environment), -1, fds[1], log, "", false});
        close(fds[1]);
        number = pid > 0 ? readDisplayNumber(fds[0], pid, 15000) : "";
        close(fds[0]);
        if (pid <= 0) return fail(server, program + " could not be started (is it installed?)");
        // A server that found its number taken has closed the descriptor and is ending; one that is not is stuck.
        if (number.empty() && !eventually([&] { return exited(pid); }, 2000)) break;
    }
    if (number.empty()) return fail(server, program + " named no display within 15 s: " + lastWords(log));
    server.name = server.screenName = ":" + number;
    eventually([&] { return (server.display = XOpenDisplay(server.name.c_str())) != nullptr || exited(pid); }, 10000);
    if (!server.display) return fail(server, program + " on " + server.name + " accepted no connection within 10 s: " + lastWords(log));
    server.screen = server.display;
    XSetErrorHandler(ignoreError);
    return true;
}

bool launchXvfb(Server& server, int width, int height) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(server.depth);
    return launchXServer(server, server.xvfb, {"Xvfb", "-screen", "0", size}, {});
}

// A colour's share of one mask, rounded, and back: how a screen of fewer bits holds it.
unsigned long toMask(std::uint32_t value, unsigned long mask) {
    if (!mask) return 0;
    const int shift = std::countr_zero(mask);
    return (value * (mask >> shift) + 127) / 255 << shift;
}
std::uint32_t fromMask(unsigned long pixel, unsigned long mask) {
    if (!mask) return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long top = mask >> shift;
    return std::uint32_t(((pixel & mask) >> shift) * 255 + top / 2) / std::uint32_t(top);
}

// On the given connection: the screen beneath, or a Wayland session's XWayland for a desktop window there.
Pixmap desktopPixmap(Server& server, Display* d) {
    ::Window root = DefaultRootWindow(d);
    const int depth = DefaultDepth(d, 0);
    const Visual* visual = DefaultVisual(d, 0);
    Pixmap pixmap = XCreatePixmap(d, root, unsigned(server.width), unsigned(server.height), unsigned(depth));
    XImage* image = XCreateImage(d, DefaultVisual(d, 0), unsigned(depth), ZPixmap, 0, nullptr, unsigned(server.width),
                                 unsigned(server.height), 32, 0);
    std::vector<char> bytes(std::size_t(image->bytes_per_line) * std::size_t(server.height));
    image->data = bytes.data();
    for (int y = 0; y < server.height; ++y)
        for (int x = 0; x < server.width; ++x) {
            const std::uint32_t p = desktopPixel(x, y);
            XPutPixel(image, x, y, toMask(p >> 16, visual->red_mask) | toMask(p >> 8 & 0xFF, visual->green_mask) | toMask(p & 0xFF, visual->blue_mask));
        }
    GC gc = XCreateGC(d, pixmap, 0, nullptr);
    XPutImage(d, pixmap, gc, image, 0, 0, 0, 0, unsigned(server.width), unsigned(server.height));
    image->data = nullptr;
    XDestroyImage(image);
    XFreeGC(d, gc);
    return pixmap;
}

void setDesktopPicture(Server& server) {
    Display* d = server.screen;
    ::Window root = DefaultRootWindow(d);
    Pixmap pixmap = desktopPixmap(server, server.screen);
    XSetWindowBackgroundPixmap(d, root, pixmap);
    XClearWindow(d, root);
    // Compositors paint the desktop from the picture that wallpaper setters announce here.
    for (const char* name : {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID"})
        XChangeProperty(d, root, XInternAtom(d, name, False), XA_PIXMAP, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&pixmap), 1);
    XSync(d, False);
}

// Window managers and compositors announce themselves by owning an agreed selection, so an owner
// means that one is running.
bool ownsSelection(Server& server, const char* selection) {
    return XGetSelectionOwner(server.display, XInternAtom(server.display, selection, False)) != None;
}

::Window windowProperty(Server& server, ::Window window, const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ::Window value = None;
    Atom property = XInternAtom(server.display, name, False);
    // The call also succeeds when the property is missing or of another type, with no items, so
    // the count and the format are checked as well. Xlib delivers items of format 32 as longs, the
    // size of a window id here.
    if (XGetWindowProperty(server.display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data && count == 1 && format == 32)
        value = *reinterpret_cast<::Window*>(data);
    if (data) XFree(data);
    return value;
}

// Most managers own WM_S0; fluxbox only names its check window, which then names itself.
bool windowManagerIsUp(Server& server) {
    if (ownsSelection(server, "WM_S0")) return true;
    ::Window check = windowProperty(server, DefaultRootWindow(server.display), "_NET_SUPPORTING_WM_CHECK");
    // The second lookup tells a live manager from a property left behind by one that has ended:
    // its window is gone, so the lookup yields None.
    return check != None && windowProperty(server, check, "_NET_SUPPORTING_WM_CHECK") == check;
}

// mutter's and kwin's compositors paint a background of their own over the root window; their desktops show the
// wallpaper in a window of type desktop, which they keep unframed at the bottom. This one shows the desktop picture.
bool paintsOwnBackground(Environment environment) { return environment == Environment::Mutter || environment == Environment::KWin; }

// An X11 compositor that is also the manager (kwin, mutter) shows a window drawn before it composites as black:
// there the picture is drawn once more when the window shows. A Wayland session's XWayland takes the background.
bool openDesktopWindow(Server& server, bool paintOnceShown) {
    Display* d = server.display;
    XSetWindowAttributes attributes{};
    Pixmap picture = desktopPixmap(server, server.display);
    attributes.background_pixmap = picture;
    ::Window window = XCreateWindow(d, DefaultRootWindow(d), 0, 0, unsigned(server.width), unsigned(server.height), 0, CopyFromParent,
                                    InputOutput, CopyFromParent, CWBackPixmap, &attributes);
    XStoreName(d, window, "desktop");
    Atom type = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DESKTOP", False);
    XChangeProperty(d, window, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&type), 1);
    // A desktop takes no keyboard and stands where it was made.
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = False;
    XSetWMHints(d, window, &hints);
    XSizeHints size{};
    size.flags = USPosition | USSize;
    XSetWMNormalHints(d, window, &size);
    XMapWindow(d, window);
    XSync(d, False);
    server.desktop = window;
    if (!paintOnceShown) return true;
    if (!eventually([&] { return isViewable(server, window); }, 15000)) return fail(server, "the desktop window was not mapped within 15 s");
    GC gc = XCreateGC(d, window, 0, nullptr);
    XCopyArea(d, picture, window, gc, 0, 0, unsigned(server.width), unsigned(server.height), 0, 0);
    XFreeGC(d, gc);
    XSync(d, False);
    return true;
}

// The top-level window that holds `window`: itself, or the frame its manager put it in.
::Window topLevelOf(Server& server, ::Window window) {
    for (;;) {
        ::Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(server.display, window, &root, &parent, &children, &count)) return window;
        if (children) XFree(children);
        if (parent == root || parent == None) return window;
        window = parent;
    }
}

bool hasPanel(Environment environment) { return environment == Environment::IceWM || environment == Environment::Awesome; }

// A panel reserves a strip along an edge of the screen for itself.
bool reservesStrip(Server& server, ::Window window) {
    bool reserves = false;
    for (const char* name : {"_NET_WM_STRUT_PARTIAL", "_NET_WM_STRUT"}) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(server.display, window, XInternAtom(server.display, name, False), 0, 4, False, XA_CARDINAL, &type,
                               &format, &count, &after, &data) == Success && data && count == 4) {
            const long* v = reinterpret_cast<const long*>(data);
            reserves = reserves || v[0] || v[1] || v[2] || v[3];
        }
        if (data) XFree(data);
    }
    return reserves;
}

// A top-level panel, or a manager's frames around one (icewm has two).
bool holdsPanel(Server& server, ::Window window, int depth = 3) {
    if (reservesStrip(server, window)) return true;
    ::Window rootReturn, parent, *children = nullptr;
    unsigned count = 0;
    bool found = false;
    if (depth > 0 && XQueryTree(server.display, window, &rootReturn, &parent, &children, &count))
        for (unsigned i = 0; i < count && !found; ++i) found = holdsPanel(server, children[i], depth - 1);
    if (children) XFree(children);
    return found;
}

// A manager's panels, once they show.
bool notePanels(Server& server) {
    bool shown = eventually([&] {
        server.panels.clear();
        ::Window rootReturn, parent, *children = nullptr;
        unsigned count = 0;
        XQueryTree(server.display, DefaultRootWindow(server.display), &rootReturn, &parent, &children, &count);
        for (unsigned i = 0; i < count; ++i)
            if (isViewable(server, children[i]) && holdsPanel(server, children[i])) server.panels.push_back(windowBox(server, children[i]));
        if (children) XFree(children);
        return !server.panels.empty();
    }, 15000);
    return shown || fail(server, "the manager's panel did not show within 15 s");
}

// The name serves the log file and the messages. It is null where an environment needs no such
// program, so it has to be tested before the helper is started.
struct Helper {
    const char* name;
    std::vector<std::string> argv;
};

// i3 without a configuration of its own would start its first-run wizard and a bar.
Helper i3(const Server& server) {
    std::string config = server.home + "/i3.config";
    // Focus that does not follow the mouse leaves the keyboard where it is when a test moves the
    // pointer across other windows.
    writeFile(config, "# i3 config file (v4)\nfont pango:monospace 8\nfocus_follows_mouse no\n");
    return {"i3", {"i3", "-c", config}};
}

// No toolbar, and the style may not replace the desktop picture. Without its folder in HOME fluxbox takes
// itself for a first run and overwrites the file with its defaults; without the current version it updates it.
Helper fluxbox(const Server& server) {
    std::filesystem::create_directories(server.home + "/.fluxbox");
    std::string init = server.home + "/.fluxbox/init", overlay = server.home + "/.fluxbox/overlay";
    writeFile(overlay, "background: none\n");
    writeFile(init, "session.configVersion: 13\nsession.screen0.toolbar.visible: false\n"
                    "session.styleOverlay: " + overlay + "\n");
    return {"fluxbox", {"fluxbox", "-rc", init}};
}

// xfwm4 keeps its settings behind D-Bus; a private bus stands in for the session it would normally find.
Helper xfwm4(bool compositor) {
    // The process started is the bus runner, and xfwm4 is a child of it. The group that
    // startHelper asks for lets one signal reach both.
    return {"xfwm4", {"dbus-run-session", "--", "xfwm4", "--sm-client-disable", "--vblank=off",
                      compositor ? "--compositor=on" : "--compositor=off"}};
}

// mutter and kwin keep their settings behind D-Bus as xfwm4 does. kwin's compositor draws with OpenGL on Mesa's
// software renderer: its QPainter one serves Wayland only. On that renderer mutter copies a frame's changed
// rectangles to the screen one by one, so a read between two copies cuts a window that moved on both axes along
// a row (about 4 in 10,000 reads on a loaded machine); a desktop's GPU shows a frame whole, and so does mutter here
// when it redraws whole frames.
Helper mutter() {
    return {"mutter", {"dbus-run-session", "--", "env", "CLUTTER_PAINT=disable-clipped-redraws", "mutter", "--x11",
                       "--replace", "--sm-disable"}};
}

Helper kwin(bool compositor) {
    return {"kwin_x11", {"dbus-run-session", "--", "env", compositor ? "KWIN_COMPOSE=O2" : "KWIN_COMPOSE=N", "LIBGL_ALWAYS_SOFTWARE=1",
                         "kwin_x11", "--replace"}};
}

// awesome's own configuration with its top bar, tags and title bars, as Debian ships it; only its wallpaper, which
// would cover the desktop picture, is left out.
Helper awesome(const Server& server) {
    std::string config = server.home + "/rc.lua";
    writeFile(config, "package.loaded['gears.wallpaper'] = setmetatable({}, {__index = function() return function() end end})\n"
                      "dofile('/etc/xdg/awesome/rc.lua')\n");
    return {"awesome", {"awesome", "-c", config}};
}

Helper windowManagerOf(const Server& server, Environment environment) {
    switch (environment) {
    case Environment::Openbox:
    case Environment::OpenboxPicom:
    case Environment::OpenboxXcompmgr: return {"openbox", {"openbox", "--sm-disable"}};
    case Environment::Fluxbox: return fluxbox(server);
    case Environment::I3: return i3(server);
    case Environment::Xfwm4: return xfwm4(false);
    case Environment::Xfwm4Compositor: return xfwm4(true);
    case Environment::Mutter: return mutter();
    case Environment::KWin: return kwin(true);
    case Environment::KWinNoCompositing: return kwin(false);
    case Environment::MarcoCompositor: return {"marco", {"marco", "--composite", "--replace", "--sm-disable"}};
    case Environment::IceWM: return {"icewm", {"icewm"}};
    case Environment::Awesome: return awesome(server);
    case Environment::Bare:
    case Environment::Picom:
    case Environment::Weston:
    case Environment::Sway:
    case Environment::KwinWayland:
    case Environment::MutterWayland:
    case Environment::SwayWithBar: break;
    }
    return {nullptr, {}};
}

// A compositor that comes with the window manager (xfwm4's) has no process of its own.
Helper compositorOf(Environment environment) {
    switch (environment) {
    case Environment::Picom:
    case Environment::OpenboxPicom:
        // The empty configuration keeps the user's own picom settings out of the tests; the
        // backend, shadows and fading are set on the command line alone.
        return {"picom", {"picom", "--config", "/dev/null", "--backend", "xrender", "--shadow", "--fading"}};
    case Environment::OpenboxXcompmgr: return {"xcompmgr", {"xcompmgr"}};
    default: break;
    }
    return {nullptr, {}};
}

std::vector<std::string> helperEnvironment(const Server& server) {
    return withPinnedCursor({"DISPLAY=" + server.name, "HOME=" + server.home, "XDG_CONFIG_HOME=" + server.home + "/.config",
                             "XDG_CACHE_HOME=" + server.home + "/.cache", "XDG_DATA_HOME=" + server.home + "/.local/share",
                             "NO_AT_BRIDGE=1", "GTK_A11Y=none"});
}

// Starts a helper and waits until `up` holds, with a bound; says which helper failed, and how, when it does not.
bool startHelper(Server& server, pid_t& pid, const Helper& helper, const char* sign, const std::function<bool()>& up) {
    std::string log = server.home + "/" + helper.name + ".log";
    pid = spawn({helper.argv, helperEnvironment(server), -1, -1, log, server.home, true});
    if (pid <= 0) return fail(server, std::string(helper.name) + " could not be started (is it installed?)");
    // The wait also ends when the helper exits, so the sign is asked for once more to tell a
    // helper that is up from one that has died.
    if (eventually([&] { return up() || exited(pid); }, 15000) && up()) return true;
    std::string how = exited(pid) ? " exited" : " did not " + std::string(sign) + " within 15 s";
    return fail(server, std::string(helper.name) + how + ": " + lastWords(log));
}

bool makeHome(Server& server) {
    std::string pattern = (std::filesystem::temp_directory_path() / "swishbox-x-XXXXXX").string();
    // mkdtemp writes the letters it chose over the six X's in the string itself, so the string
    // names the folder only after the call.
    if (!mkdtemp(pattern.data())) return fail(server, "no temporary folder for the X server's helpers");
    server.home = pattern;
    return true;
}

std::string colourName(std::uint32_t colour) {
    // Eight bytes hold the hash, six digits and the closing zero. The mask drops the top byte,
    // which could make the text longer; the picture's first pixel gives #283C1E.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", colour & 0xFFFFFF);
    return text;
}

// The first pixel off the desktop picture, for saying what covers it.
std::string firstDifference(const Shot& shot) {
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (shot.at(x, y) != shot.shown(desktopPixel(x, y)))
                return std::string("(").append(std::to_string(x)) + ", " + std::to_string(y) + ") shows " + colourName(shot.at(x, y)) + " for " +
                       colourName(desktopPixel(x, y));
    return "";
}

// A compositor's first frames, and a manager's decorations, come after it owns its selection.
bool screenShowsDesktop(Server& server, std::string& failure) {
    Shot shot;
    int wrong = 0;
    bool shown = eventually([&] {
        shot = screenshot(server);
        return (wrong = differencesOutside(shot, {server.bar})) == 0;
    }, 10000);
    if (!shown)
        failure = std::to_string(wrong) + " pixels of the screen still differ from the desktop picture after 10 s, first " + firstDifference(shot);
    return shown;
}

// weston paints the desktop from a picture file: the known picture, through ImageMagick from a plain pixel map.
bool writeDesktopPicture(Server& server, const std::string& png) {
    std::string ppm = server.home + "/desktop.ppm";
    {
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << server.width << " " << server.height << "\n255\n";
        for (int y = 0; y < server.height; ++y)
            for (int x = 0; x < server.width; ++x) {
                std::uint32_t p = desktopPixel(x, y);
                out.put(char(p >> 16)).put(char(p >> 8 & 0xFF)).put(char(p & 0xFF));
            }
    }
    if (!succeeds({{"convert", ppm, "PNG24:" + png}, {}, -1, -1, server.home + "/convert.log", "", false}))
        return fail(server, "ImageMagick's convert did not write the desktop picture: " + lastWords(server.home + "/convert.log"));
    return true;
}

// A shell without panel, lock, fades or idle blanking, over the desktop picture laid at the output's origin; its
// pointer is the pinned one, as its shell reads the theme from here and not from the environment.
std::string westonConfiguration(const std::string& picture) {
    return "[core]\nidle-time=0\n"
           "[shell]\npanel-position=none\nlocking=false\nbackground-image=" + picture + "\nbackground-type=tile\n"
           "cursor-theme=Adwaita\ncursor-size=24\n"
           "animation=none\nclose-animation=none\nstartup-animation=none\nfocus-animation=none\n";
}

// weston writes the display its XWayland listens on into its log.
std::string xwaylandDisplay(const std::string& log) {
    // What follows this text on its line is returned, such as ":1". An empty result means that the
    // line is not there yet, so startWeston asks again.
    const std::string sign = "xserver listening on display ";
    std::string text = readFile(log);
    std::size_t at = text.find(sign);
    if (at == std::string::npos) return "";
    std::size_t end = text.find('\n', at);
    return text.substr(at + sign.size(), end == std::string::npos ? std::string::npos : end - at - sign.size());
}

// A compositor's X11 backend follows the pointer by its moves from where it entered the window: it must enter once.
void enterWestonWindow(Server& server) {
    // startServer makes Xvfb one pixel wider and higher than weston's window, so this place lies
    // just outside it. At 1024 by 768 the pointer goes to 1024, 768 and from there into the window
    // at 1023, 767.
    XTestFakeMotionEvent(server.screen, 0, server.width, server.height, CurrentTime);
    XSync(server.screen, False);
    XTestFakeMotionEvent(server.screen, 0, server.width - 1, server.height - 1, CurrentTime);
    XSync(server.screen, False);
    // The place is recorded as movePointer does it, because screenshot leaves out the pixels
    // around the pointer by these two values.
    server.pointerX = server.width - 1;
    server.pointerY = server.height - 1;
}

// XWayland's first X client comes once the compositor is up; its window manager owns WM_S0 a moment later.
bool connectToXWayland(Server& server, const char* compositor, const std::string& number, const std::string& log) {
    server.name = number;
    eventually([&] { return (server.display = XOpenDisplay(number.c_str())) != nullptr || exited(server.windowManager); }, 15000);
    if (!server.display) return fail(server, "XWayland on " + number + " accepted no connection within 15 s: " + lastWords(log));
    if (!eventually([&] { return windowManagerIsUp(server) || exited(server.windowManager); }, 15000) || !windowManagerIsUp(server))
        return fail(server, std::string(compositor) + "'s X window manager did not own WM_S0 within 15 s: " + lastWords(log));
    server.wayland = true;
    enterWestonWindow(server);
    return true;
}

// weston on Xvfb through its X11 backend: XTest input on Xvfb reaches weston as its seat's pointer and keyboard, which
// it hands to XWayland as any Wayland session does, and its output window is the screen the player sees. XWayland,
// started by weston on a display of its choosing, is where the game runs; its runtime folder and socket are private.
bool startWeston(Server& server) {
    std::string runtime = server.home + "/runtime", picture = server.home + "/desktop.png", config = server.home + "/weston.ini";
    std::string log = server.home + "/weston.log";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    if (!writeDesktopPicture(server, picture)) return false;
    writeFile(config, westonConfiguration(picture));
    std::vector<std::string> argv = {"weston", "--backend=x11-backend.so", "--use-pixman", "--xwayland", "--socket=swishbox-wayland",
                                     "--width=" + std::to_string(server.width), "--height=" + std::to_string(server.height),
                                     "--config=" + config, "--log=" + log};
    std::vector<std::string> environment = helperEnvironment(server);
    environment.push_back("XDG_RUNTIME_DIR=" + runtime);
    environment.push_back("WAYLAND_DISPLAY=swishbox-wayland");
    server.windowManager = spawn({argv, environment, -1, -1, server.home + "/weston.err", server.home, true});
    if (server.windowManager <= 0) return fail(server, "weston could not be started (is it installed?)");
    std::string number;
    eventually([&] { return !(number = xwaylandDisplay(log)).empty() || exited(server.windowManager); }, 15000);
    if (number.empty()) return fail(server, "weston named no XWayland display within 15 s: " + lastWords(log));
    // The first client starts XWayland.
    return connectToXWayland(server, "weston", number, log);
}

// sway refuses to run as root: where the tests run as root it runs as this system user, made by scripts/setup.
constexpr const char* unprivilegedUser = "swishbox-test";

std::string ourUserName() {
    const passwd* me = getpwuid(getuid());
    return me ? me->pw_name : "root";
}

// A script the compositor starts as its first X client: it lets our user connect to the XWayland it runs on and then
// writes that server's name (and sway's socket), last, so that a name in the file means the server takes us.
std::string writeDisplayTeller(Server& server, const std::string& file) {
    std::string script = server.home + "/tell-display";
    writeFile(script, "#!/bin/sh\nxhost +si:localuser:" + ourUserName() + " >/dev/null\n"
                      "printf '%s\\n%s\\n' \"$DISPLAY\" \"$SWAYSOCK\" > '" + file + ".new' && mv '" + file + ".new' '" + file + "'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

std::string firstLine(const std::string& path) {
    std::string text = readFile(path);
    return text.substr(0, text.find('\n'));
}

// A folder and everything in it made over to another user, for a compositor that runs as that user.
bool handOver(const std::string& folder, uid_t user, gid_t group) {
    bool all = chown(folder.c_str(), user, group) == 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        all = lchown(entry.path().c_str(), user, group) == 0 && all;
    return all;
}

std::vector<std::string> waylandEnvironment(const Server& server, const std::string& runtime) {
    std::vector<std::string> environment = helperEnvironment(server);
    environment.push_back("XDG_RUNTIME_DIR=" + runtime);   // the pointer is pinned by the helper's environment
    return environment;
}

std::string privateRuntime(const Server& server) {
    std::string runtime = server.home + "/runtime";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    return runtime;
}

// sway through wlroots' X11 backend and software renderer, its output at the screen's size with the desktop picture
// drawn by swaybg; as an unprivileged user when we are root, its home and runtime folder then that user's.
bool startSway(Server& server, bool withBar) {
    std::string runtime = privateRuntime(server), picture = server.home + "/desktop.png", config = server.home + "/sway.config";
    std::string log = server.home + "/sway.log", named = server.home + "/xwayland-display";
    if (!writeDesktopPicture(server, picture)) return false;
    writeFile(config, "output * resolution " + std::to_string(server.width) + "x" + std::to_string(server.height) +
                          " position 0 0 bg " + picture + " center\n"
                          "xwayland enable\nseat * xcursor_theme Adwaita 24\nfocus_follows_mouse no\n" +
                          (withBar ? "bar {\n position bottom\n height " + std::to_string(swayBarHeight) + "\n}\n" : std::string()) +
                          "exec " + writeDisplayTeller(server, named) + "\n");
    std::vector<std::string> argv = {"sway", "-c", config};
    if (getuid() == 0) {
        const passwd* user = getpwnam(unprivilegedUser);
        if (!user) return fail(server, std::string("sway refuses root, and there is no user ") + unprivilegedUser + " (scripts/setup makes it)");
        if (!handOver(server.home, user->pw_uid, user->pw_gid)) return fail(server, "sway's home could not be given to " + std::string(unprivilegedUser));
        argv.insert(argv.begin(), {"setpriv", "--reuid=" + std::to_string(user->pw_uid), "--regid=" + std::to_string(user->pw_gid),
                                   "--clear-groups", "--"});
    }
    std::vector<std::string> environment = waylandEnvironment(server, runtime);
    environment.insert(environment.end(), {"WLR_BACKENDS=x11", "WLR_RENDERER=pixman", "WLR_NO_HARDWARE_CURSORS=1", "WLR_X11_OUTPUTS=1"});
    server.windowManager = spawn({argv, environment, -1, -1, log, server.home, true});
    if (server.windowManager <= 0) return fail(server, "sway could not be started (is it installed?)");
    std::string number;
    eventually([&] { return !(number = firstLine(named)).empty() || exited(server.windowManager); }, 15000);
    if (number.empty()) return fail(server, "sway named no XWayland display within 15 s: " + lastWords(log));
    std::string text = readFile(named);
    server.session = {"SWAYSOCK=" + text.substr(number.size() + 1, text.find('\n', number.size() + 1) - number.size() - 1)};
    if (withBar) server.bar = {0, server.height - swayBarHeight, server.width, server.height};
    return connectToXWayland(server, "sway", number, log);
}

// kwin_wayland through its X11 backend and software painter. Debian installs it with a file capability, which a
// container refuses to execute: a copy without it runs the same.
bool startKwin(Server& server) {
    std::string runtime = privateRuntime(server), program = server.home + "/kwin_wayland", log = server.home + "/kwin.log";
    std::string named = server.home + "/xwayland-display";
    std::error_code error;
    std::filesystem::copy_file("/usr/bin/kwin_wayland", program, error);
    if (error) return fail(server, "kwin_wayland could not be copied (is it installed?): " + error.message());
    std::filesystem::create_directories(server.home + "/.config");
    writeFile(server.home + "/.config/kcminputrc", "[Mouse]\ncursorTheme=Adwaita\ncursorSize=24\n");
    writeFile(server.home + "/.config/kwinrc", "[Compositing]\nAnimationSpeed=0\n[Plugins]\nslideEnabled=false\n");
    std::vector<std::string> argv = {"dbus-run-session", "--", program, "--x11-display", server.screenName, "--xwayland",
                                     "--width", std::to_string(server.width), "--height", std::to_string(server.height),
                                     "--socket", "swishbox-wayland", "--no-lockscreen", writeDisplayTeller(server, named)};
    std::vector<std::string> environment = waylandEnvironment(server, runtime);
    environment.push_back("KWIN_COMPOSE=Q");
    server.windowManager = spawn({argv, environment, -1, -1, log, server.home, true});
    if (server.windowManager <= 0) return fail(server, "dbus-run-session could not be started (is it installed?)");
    std::string number;
    eventually([&] { return !(number = firstLine(named)).empty() || exited(server.windowManager); }, 15000);
    if (number.empty()) return fail(server, "kwin_wayland named no XWayland display within 15 s: " + lastWords(log));
    if (!connectToXWayland(server, "kwin_wayland", number, log)) return false;
    return openDesktopWindow(server, false);
}

// mutter nested on the screen through its X11 backend. Its XWayland takes only clients with the cookie in its auth
// file: xhost, given the cookie, lets our user in.
bool startMutter(Server& server) {
    std::string runtime = privateRuntime(server), log = server.home + "/mutter.log";
    std::vector<std::string> argv = {"dbus-run-session", "--", "mutter", "--wayland", "--nested", "--wayland-display=swishbox-wayland"};
    std::vector<std::string> environment = waylandEnvironment(server, runtime);
    environment.insert(environment.end(), {"MUTTER_DEBUG_DUMMY_MODE_SPECS=" + std::to_string(server.width) + "x" + std::to_string(server.height),
                                           "GSETTINGS_BACKEND=memory"});
    server.windowManager = spawn({argv, environment, -1, -1, log, server.home, true});
    if (server.windowManager <= 0) return fail(server, "dbus-run-session could not be started (is it installed?)");
    const std::string sign = "Using public X11 display ";
    std::string number, cookie;
    eventually([&] {
        std::string text = readFile(log);
        std::size_t at = text.find(sign);
        if (at != std::string::npos) number = text.substr(at + sign.size(), text.find_first_of(",\n", at) - at - sign.size());
        for (const auto& entry : std::filesystem::directory_iterator(runtime))
            if (entry.path().filename().string().starts_with(".mutter-Xwaylandauth.")) cookie = entry.path().string();
        return (!number.empty() && !cookie.empty()) || exited(server.windowManager);
    }, 15000);
    if (number.empty() || cookie.empty()) return fail(server, "mutter named no XWayland display and auth file within 15 s: " + lastWords(log));
    // XWayland starts listening a moment after it has written the file.
    std::vector<std::string> xhost = {"xhost", "+si:localuser:" + ourUserName()};
    bool let = eventually([&] {
        return succeeds({xhost, {"DISPLAY=" + number, "XAUTHORITY=" + cookie}, -1, -1, server.home + "/xhost.log", "", false}) ||
               exited(server.windowManager);
    }, 15000) && !exited(server.windowManager);
    if (!let) return fail(server, "xhost could not let us into mutter's XWayland on " + number + ": " + lastWords(server.home + "/xhost.log"));
    if (!connectToXWayland(server, "mutter", number, log)) return false;
    return openDesktopWindow(server, false);
}

}  // namespace

// The colour depends on the place alone, so the code that draws the picture and the code that
// checks it agree without sharing a stored copy.
std::uint32_t desktopPixel(int x, int y) {
    // Each channel fits in a byte, so the shifts below do not overlap: red is 40 to 199, green 60
    // to 209, blue 30 or 120. At 100, 50 they are 40 + 30, 60 + 100 and 120, together 0x46A078.
    std::uint32_t r = std::uint32_t(40 + (x * 3 + y) % 160), g = std::uint32_t(60 + (y * 2) % 150), b = std::uint32_t(30 + ((x / 16 + y / 16) % 2) * 90);
    return r << 16 | g << 8 | b;
}

const char* environmentName(Environment environment) {
    switch (environment) {
    case Environment::Bare: return "NoWindowManager";
    case Environment::Picom: return "Picom";
    case Environment::Openbox: return "Openbox";
    case Environment::Fluxbox: return "Fluxbox";
    case Environment::I3: return "I3";
    case Environment::Xfwm4: return "Xfwm4";
    case Environment::Xfwm4Compositor: return "Xfwm4Compositor";
    case Environment::OpenboxPicom: return "OpenboxPicom";
    case Environment::OpenboxXcompmgr: return "OpenboxXcompmgr";
    case Environment::Weston: return "Weston";
    case Environment::Sway: return "Sway";
    case Environment::KwinWayland: return "KwinWayland";
    case Environment::MutterWayland: return "MutterWayland";
    case Environment::SwayWithBar: return "SwayWithBar";
    case Environment::Mutter: return "Mutter";
    case Environment::KWin: return "KWin";
    case Environment::KWinNoCompositing: return "KWinNoCompositing";
    case Environment::MarcoCompositor: return "MarcoCompositor";
    case Environment::IceWM: return "IceWM";
    case Environment::Awesome: return "Awesome";
    }
    return "Unknown";
}

bool isComposited(Environment environment) {
    return environment == Environment::Picom || environment == Environment::Xfwm4Compositor ||
           environment == Environment::OpenboxPicom || environment == Environment::OpenboxXcompmgr || environment == Environment::Mutter ||
           environment == Environment::KWin || environment == Environment::MarcoCompositor || isWayland(environment);
}

bool isWayland(Environment environment) {
    return environment == Environment::Weston || environment == Environment::Sway || environment == Environment::KwinWayland ||
           environment == Environment::MutterWayland || environment == Environment::SwayWithBar;
}

bool startServer(Server& server, int width, int height, Environment environment) {
    server.width = width;
    server.height = height;
    server.failure.clear();
    if (!makeHome(server)) return false;
    if (isWayland(environment)) {
        // One pixel beyond the compositor's window lets the pointer leave it and enter again.
        if (!launchXvfb(server, width + 1, height + 1)) return false;
        bool up = environment == Environment::Weston ? startWeston(server)
                  : environment == Environment::Sway || environment == Environment::SwayWithBar
                      ? startSway(server, environment == Environment::SwayWithBar)
                  : environment == Environment::KwinWayland ? startKwin(server)
                                                     : startMutter(server);
        // The session's programs find no bus (and no screenshot portal) but one a test starts for them.
        server.session.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + server.home + "/no-session-bus");
        std::string failure;
        return up && (screenShowsDesktop(server, failure) || fail(server, std::string(environmentName(environment)) + ": " + failure));
    }
    if (!launchXvfb(server, width, height)) return false;
    setDesktopPicture(server);
    Helper manager = windowManagerOf(server, environment), compositor = compositorOf(environment);
    if (manager.name && !startHelper(server, server.windowManager, manager, "own WM_S0", [&] { return windowManagerIsUp(server); }))
        return false;
    // A session sets its wallpaper after the manager has painted the root its own way (fluxbox paints it grey).
    if (manager.name) setDesktopPicture(server);
    if (hasPanel(environment) && !notePanels(server)) return false;
    if (compositor.name && !startHelper(server, server.compositor, compositor, "own _NET_WM_CM_S0", [&] { return ownsSelection(server, "_NET_WM_CM_S0"); }))
        return false;
    if (isComposited(environment) && !ownsSelection(server, "_NET_WM_CM_S0") &&
        !eventually([&] { return ownsSelection(server, "_NET_WM_CM_S0"); }, 15000))
        return fail(server, std::string(manager.name) + " did not start its compositor (no owner of _NET_WM_CM_S0 within 15 s): " +
                                lastWords(server.home + "/" + manager.name + ".log"));
    if (paintsOwnBackground(environment) && !openDesktopWindow(server, true)) return false;
    std::string failure;
    if (!screenShowsDesktop(server, failure)) return fail(server, std::string(environmentName(environment)) + ": " + failure);
    return true;
}

// True gives picom without a window manager, false the bare server with its picture.
bool startServer(Server& server, int width, int height, bool composited) {
    return startServer(server, width, height, composited ? Environment::Picom : Environment::Bare);
}

// The bus starts the portal and its backend when first asked, with the bus's own environment: sway's socket and the
// desktop name that picks the wlroots backend. It is up once the portal answers for its Screenshot interface.
bool startScreenshotPortal(Server& server, bool shotsFail) {
    std::string runtime = server.home + "/runtime", socket, bus = server.home + "/portal-bus";
    for (const auto& entry : std::filesystem::directory_iterator(runtime))
        if (std::string name = entry.path().filename(); name.starts_with("wayland-") && !name.ends_with(".lock")) socket = name;
    if (socket.empty()) return fail(server, "sway's Wayland socket is not in " + runtime);
    std::vector<std::string> environment = waylandEnvironment(server, runtime);
    environment.insert(environment.end(), {"WAYLAND_DISPLAY=" + socket, "XDG_CURRENT_DESKTOP=sway", "DBUS_SESSION_BUS_ADDRESS=unix:path=" + bus});
    // The backend takes its shots with grim: one that fails makes the portal answer each request with a failure.
    if (shotsFail) {
        std::filesystem::create_directory(server.home + "/failing");
        writeFile(server.home + "/failing/grim", "#!/bin/sh\nexit 1\n");
        std::filesystem::permissions(server.home + "/failing/grim", std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        environment.push_back("PATH=" + server.home + "/failing:" + (path ? path : "/usr/bin:/bin"));
    }
    std::string log = server.home + "/portal.log";
    // The wlroots backend will not start without PipeWire, which it casts the screen through.
    server.portal = spawn({{"sh", "-c", "pipewire & exec dbus-daemon --session --nofork --address=\"$1\"", "sh", "unix:path=" + bus},
                           environment, -1, -1, log, server.home, true});
    if (server.portal <= 0) return fail(server, "dbus-daemon could not be started (is it installed?)");
    if (!eventually([&] { return std::filesystem::exists(runtime + "/pipewire-0"); }, 10000))
        return fail(server, "PipeWire made no socket within 10 s: " + lastWords(log));
    auto answers = [&] {
        return succeeds({{"dbus-send", "--session", "--print-reply", "--reply-timeout=5000", "--dest=org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                          "org.freedesktop.DBus.Properties.Get", "string:org.freedesktop.portal.Screenshot", "string:version"},
                         environment, -1, -1, server.home + "/portal-answer.log", server.home, false});
    };
    if (!eventually([&] { return answers() || exited(server.portal); }, 30000) || exited(server.portal))
        return fail(server, "the screenshot portal did not answer within 30 s: " + lastWords(log));
    std::erase_if(server.session, [](const std::string& e) { return e.starts_with("DBUS_SESSION_BUS_ADDRESS="); });
    server.session.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + bus);
    return true;
}

void stopServer(Server& server) {
    stopProcess(server.portal);
    stopProcess(server.compositor);
    if (server.screen && server.screen != server.display) XCloseDisplay(server.screen);
    server.screen = nullptr;
    if (server.display) XCloseDisplay(server.display);
    server.display = nullptr;
    stopProcess(server.windowManager);
    stopProcess(server.nested);
    server.wayland = false;
    server.desktop = 0;
    server.session.clear();
    server.bar = {};
    server.panels.clear();
    stopProcess(server.xvfb);
    if (!server.home.empty()) std::filesystem::remove_all(server.home);
    server.home.clear();
}

bool startResizableServer(Server& server, int width, int height) {
    server.width = width;
    server.height = height;
    server.failure.clear();
    // Xephyr's screen grows no larger than the server it shows on.
    if (!makeHome(server) || !launchXvfb(server, 1600, 1200)) return false;
    // Starting Xephyr overwrites server.name, so Xvfb's name is kept for Xephyr's DISPLAY.
    std::string host = server.name;
    XCloseDisplay(server.display);
    // Both pointers are cleared so that stopServer does not close the dead connection again if
    // Xephyr fails to start.
    server.display = server.screen = nullptr;
    std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (!launchXServer(server, server.nested, {"Xephyr", "-screen", size, "-resizeable"}, {"DISPLAY=" + host})) return false;
    setDesktopPicture(server);
    std::string failure;
    return screenShowsDesktop(server, failure) || fail(server, "Xephyr: " + failure);
}

// Asks for one of the sizes the server offers and returns false, with the recorded size and the
// picture as they were, when it is not among them or the server refuses.
bool changeScreenSize(Server& server, int width, int height) {
    Display* d = server.display;
    XRRScreenConfiguration* config = XRRGetScreenInfo(d, DefaultRootWindow(d));
    if (!config) return false;
    int count = 0, chosen = -1;
    XRRScreenSize* sizes = XRRConfigSizes(config, &count);
    for (int i = 0; i < count; ++i)
        if (sizes[i].width == width && sizes[i].height == height) chosen = i;
    Rotation rotation;
    XRRConfigCurrentConfiguration(config, &rotation);
    // chosen is still -1 if no size matched, and the request is then not sent. The current
    // rotation is passed back so that only the size changes.
    bool changed = chosen >= 0 && XRRSetScreenConfig(d, config, DefaultRootWindow(d), chosen, rotation, CurrentTime) == Success;
    XRRFreeScreenConfigInfo(config);
    XSync(d, False);
    if (!changed) return false;
    server.width = width;
    server.height = height;
    // The old background has the old size, so the picture is drawn anew. setDesktopPicture reads
    // the width and height, which is why they are updated first.
    setDesktopPicture(server);
    return true;
}

void setWorkArea(Server& server, const Box& area) {
    // The property wants a place and a size instead of two corners: {60, 0, 1024, 768} becomes 60,
    // 0, 964, 768. Xlib takes items of format 32 as longs, even where a long has 64 bits.
    long values[] = {area.left, area.top, area.right - area.left, area.bottom - area.top};
    XChangeProperty(server.display, DefaultRootWindow(server.display), XInternAtom(server.display, "_NET_WORKAREA", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(values), 4);
    XSync(server.display, False);
}

Shot screenshot(Server& server) {
    Display* d = server.screen;
    XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, unsigned(server.width), unsigned(server.height), AllPlanes, ZPixmap);
    Shot shot;
    shot.width = server.width;
    shot.height = server.height;
    shot.panels = server.panels;
    // A cursor image is at most 32 pixels from its hot spot either way.
    if (server.wayland) shot.pointer = {server.pointerX - 32, server.pointerY - 32, server.pointerX + 33, server.pointerY + 33};
    shot.pixels.resize(std::size_t(server.width) * std::size_t(server.height));
    const Visual* visual = DefaultVisual(d, 0);
    const bool plain = visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
    if (!plain) shot.masks[0] = visual->red_mask, shot.masks[1] = visual->green_mask, shot.masks[2] = visual->blue_mask;
    for (int y = 0; y < server.height; ++y)
        for (int x = 0; x < server.width; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            if (!plain) p = fromMask(p, shot.masks[0]) << 16 | fromMask(p, shot.masks[1]) << 8 | fromMask(p, shot.masks[2]);
            shot.pixels[std::size_t(y) * std::size_t(server.width) + std::size_t(x)] = std::uint32_t(p);
        }
    XDestroyImage(image);
    return shot;
}

std::uint32_t Shot::shown(std::uint32_t xrgb) const {
    std::uint32_t out = 0;
    for (int c = 0; c < 3; ++c) out = out << 8 | fromMask(toMask(xrgb >> (16 - 8 * c) & 0xFF, masks[c]), masks[c]);
    return out;
}

int differencesOutside(const Shot& shot, const std::vector<Box>& boxes) {
    int count = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            bool excluded = shot.hidden(x, y);
            for (const Box& b : boxes) excluded = excluded || b.contains(x, y);
            if (!excluded && shot.at(x, y) != shot.shown(desktopPixel(x, y))) ++count;
        }
    return count;
}

// The condition is tried at least once, even with a limit of 0, and then about every 20 ms. It
// runs in the calling thread, so a slow one, such as a screenshot, can overrun the limit.
bool eventually(const std::function<bool()>& condition, int limitMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

Child startChild(const Server& server, const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::string& folder, const std::string& errors) {
    int fds[2];
    Child child;
    if (pipe2(fds, O_CLOEXEC) != 0) return child;
    std::vector<std::string> env = withPinnedCursor(environment);
    env.insert(env.end(), server.session.begin(), server.session.end());
    env.push_back("DISPLAY=" + server.name);
    child.pid = spawn({argv, env, fds[1], -1, errors, folder, false});
    close(fds[1]);
    child.out = fds[0];
    return child;
}

// Returns the whole line that contains the text, or an empty string on a time-out or the end of
// the output. Lines passed over are used up and kept in child.lines, so a later call sees only
// what came after them.
std::string waitForLine(Child& child, const std::string& text, int limitMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        // Complete lines left from an earlier read are looked at before new output is awaited. A
        // part without its line end stays in pending: "rea" and then "dy" with a line end are
        // matched as "ready".
        for (std::size_t newline; (newline = child.pending.find('\n')) != std::string::npos;) {
            std::string line = child.pending.substr(0, newline);
            child.pending.erase(0, newline + 1);
            child.lines.push_back(line);
            if (line.find(text) != std::string::npos) return line;
        }
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count());
        if (left <= 0 || child.out < 0) return "";
        pollfd p{child.out, POLLIN, 0};
        if (poll(&p, 1, left) <= 0) return "";
        char buffer[4096];
        ssize_t n = read(child.out, buffer, sizeof buffer);
        if (n <= 0) return "";
        child.pending.append(buffer, std::size_t(n));
    }
}

int waitForExit(Child& child, int limitMs) {
    int status = 0;
    // Only the child's own id counts as its end. waitpid gives 0 while it runs and -1 if it has
    // already been reaped, and neither comes with a status.
    bool ended = eventually([&] { return waitpid(child.pid, &status, WNOHANG) == child.pid; }, limitMs);
    if (!ended) {
        stopChild(child);
        return -1;
    }
    // The child has been reaped, so its number is forgotten and a later stopChild does not signal
    // a stranger.
    child.pid = -1;
    // A death by signal is told as shells tell it: a segmentation fault, signal 11, gives 139. The
    // -1 above is kept for the time-out.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// It can be called again, also after waitForExit, since the process id and the descriptor are set
// to -1 once they are done with.
void stopChild(Child& child) {
    stopProcess(child.pid);
    if (child.out >= 0) close(child.out);
    child.out = -1;
}

int windowsNamed(Server& server, const std::string& name, bool viewableOnly) {
    ::Window rootReturn, parent, *children = nullptr;
    unsigned count = 0;
    int found = 0;
    XQueryTree(server.display, DefaultRootWindow(server.display), &rootReturn, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
        char* title = nullptr;
        if (XFetchName(server.display, children[i], &title) && title && name == title && (!viewableOnly || isViewable(server, children[i])))
            ++found;
        if (title) XFree(title);
    }
    if (children) XFree(children);
    return found;
}

::Window findWindowNamed(Server& server, const std::string& name, int limitMs) {
    ::Window found = 0;
    eventually([&] {
        ::Window rootReturn, parent, *children = nullptr;
        unsigned count = 0;
        // Only the root's children are searched, so a window inside a manager's frame is not
        // found. If the query fails, the count stays 0 and the next round tries again.
        XQueryTree(server.display, DefaultRootWindow(server.display), &rootReturn, &parent, &children, &count);
        for (unsigned i = 0; i < count && !found; ++i) {
            char* title = nullptr;
            if (XFetchName(server.display, children[i], &title) && title && name == title && isViewable(server, children[i]))
                found = children[i];
            if (title) XFree(title);
        }
        if (children) XFree(children);
        return found != 0;
    }, limitMs);
    return found;
}

// The place is relative to the parent, so it is a place on the screen only for children of the
// root. A window that is gone leaves the zeros, an empty box at the origin.
Box windowBox(Server& server, ::Window window) {
    XWindowAttributes a{};
    XGetWindowAttributes(server.display, window, &a);
    return {a.x, a.y, a.x + a.width, a.y + a.height};
}

// Viewable means that the window and all its ancestors are mapped, so a mapped window in a hidden
// parent does not count. One that is gone gives false.
bool isViewable(Server& server, ::Window window) {
    XWindowAttributes a{};
    return XGetWindowAttributes(server.display, window, &a) && a.map_state == IsViewable;
}

bool takesClicksAt(Server& server, ::Window window, int x, int y) {
    Box box = windowBox(server, window);
    if (!box.contains(x, y)) return false;
    int count = 0, ordering = 0;
    // The input shape may be smaller than what the window shows. A window that never set one is
    // reported with a rectangle for its whole area, and one with an empty shape lets clicks
    // through everywhere.
    XRectangle* rects = XShapeGetRectangles(server.display, window, ShapeInput, &count, &ordering);
    bool inside = false;
    for (int i = 0; i < count; ++i) {
        const XRectangle& r = rects[i];
        // The rectangles count from the window's corner, so the point is shifted first: in a
        // window at 100 a rectangle at 10 begins at 110 on the screen.
        inside = inside || Box{r.x, r.y, r.x + r.width, r.y + r.height}.contains(x - box.left, y - box.top);
    }
    if (rects) XFree(rects);
    return inside;
}

::Window openWindowBeneath(Server& server, const Box& box, std::uint32_t colour) {
    Display* d = server.display;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = colour;
    attributes.event_mask = ButtonPressMask;
    ::Window window = XCreateWindow(d, DefaultRootWindow(d), box.left, box.top, unsigned(box.right - box.left), unsigned(box.bottom - box.top),
                                    0, CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    // Lowered before it is mapped, so that it appears beneath and never paints over what stands above it; over the
    // desktop window where there is one, as a program's window stands over the shell's desktop.
    if (server.desktop) {
        XWindowChanges above{};
        above.sibling = topLevelOf(server, server.desktop);
        above.stack_mode = Above;
        XConfigureWindow(d, window, CWSibling | CWStackMode, &above);
    } else {
        XLowerWindow(d, window);
    }
    XMapWindow(d, window);
    XSync(d, False);
    // Debian 12's XWayland sends a new window's first picture to weston only once some input wakes it: the pointer
    // stirs where it stands until the window's corner, outside what it is put under, shows.
    if (server.wayland)
        eventually([&] {
            XClearWindow(d, window);
            XSync(d, False);
            int x = server.pointerX, y = server.pointerY;
            movePointer(server, x > 0 ? x - 1 : x + 1, y);
            movePointer(server, x, y);
            return screenshot(server).at(box.left, box.top) == (colour & 0xFFFFFF);
        }, 5000);
    return window;
}

int buttonPressesOn(Server& server, ::Window window) {
    // The round trip brings in the events that the server has already sent. Each one counted is
    // also removed, so a second call counts only newer presses.
    XSync(server.display, False);
    int presses = 0;
    XEvent event;
    while (XCheckWindowEvent(server.display, window, ButtonPressMask, &event)) ++presses;
    return presses;
}

void movePointer(Server& server, int x, int y) {
    // Input goes through the screen's connection: under weston it has to enter at Xvfb to take the
    // way a player's input takes.
    XTestFakeMotionEvent(server.screen, 0, x, y, CurrentTime);
    XSync(server.screen, False);
    server.pointerX = x;
    server.pointerY = y;
}

void pressButton(Server& server, unsigned button, bool down) {
    // The button stays down until a second call releases it, which lets a test drag between the
    // two.
    XTestFakeButtonEvent(server.screen, button, down, CurrentTime);
    XSync(server.screen, False);
}

// A compositor hands a press to the window its pointer stood over when it last moved; the game's server is told of the
// move only once the compositor has taken it, so the press waits until that server has the pointer where it went. A
// real mouse comes with more than one move, which sway needs to tell an X window the pointer jumped back into, and
// which lets a program that follows the pointer (the game over its ball) answer the first.
void click(Server& server, int x, int y, unsigned button) {
    auto arrived = [&](int atX, int atY) {
        return eventually([&] {
            ::Window root, child;
            int rootX = -1, rootY = -1, windowX, windowY;
            unsigned mask;
            XQueryPointer(server.display, DefaultRootWindow(server.display), &root, &child, &rootX, &rootY, &windowX, &windowY, &mask);
            return rootX == atX && rootY == atY;
        }, 5000);
    };
    // Over a Wayland program or the desktop the game's server never sees the pointer: one wait tells.
    bool seen = true;
    if (server.wayland) {
        const int besideX = x > 0 ? x - 1 : x + 1;
        movePointer(server, besideX, y);
        seen = arrived(besideX, y);
    }
    movePointer(server, x, y);
    if (server.wayland && seen) arrived(x, y);
    pressButton(server, button, true);
    pressButton(server, button, false);
}

void typeKey(Server& server, unsigned long keysym, bool shift) {
    Display* d = server.screen;
    // XTest sends keys and not characters, so the keysym is turned into the key that carries it.
    // Capital A and small a are the same key, so a capital needs the shift argument too.
    KeyCode shiftCode = XKeysymToKeycode(d, XK_Shift_L), code = XKeysymToKeycode(d, keysym);
    if (shift) XTestFakeKeyEvent(d, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(d, shiftCode, False, CurrentTime);
    // Xlib may hold the events back until now; after this round trip the server has handled them
    // all.
    XSync(d, False);
}

void typeKeyWith(Server& server, unsigned long keysym, const std::vector<unsigned long>& modifiers) {
    Display* d = server.screen;
    // The modifiers go down in the order given and come up in reverse, with the key in between:
    // Control, Alt, h down and up, Alt, Control. None may stay down, or it would change the keys
    // typed next.
    for (unsigned long modifier : modifiers) XTestFakeKeyEvent(d, XKeysymToKeycode(d, modifier), True, CurrentTime);
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, keysym), True, CurrentTime);
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, keysym), False, CurrentTime);
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, *modifier), False, CurrentTime);
    XSync(d, False);
}

}  // namespace xtest
