// The tests' own X server, children and input through XTest.
#include "tests/x11/xserver.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace xtest {

namespace {

// The tests ask about windows that may be gone by then; an error must not end the test program.
int ignoreError(Display*, XErrorEvent*) { return 0; }

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment, int outFd, int keepFd,
            const std::string& folder, bool quiet = false) {
    std::vector<char*> args, env;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    auto overridden = [&](const char* entry) {
        for (const auto& e : environment)
            if (std::string(entry).starts_with(e.substr(0, e.find('=') + 1))) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!overridden(*e)) env.push_back(*e);
    for (const auto& e : environment) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    posix_spawn_file_actions_adddup2(&actions, null, 0);
    posix_spawn_file_actions_adddup2(&actions, outFd >= 0 ? outFd : null, 1);
    if (quiet) posix_spawn_file_actions_adddup2(&actions, null, 2);
    if (keepFd >= 0) posix_spawn_file_actions_adddup2(&actions, keepFd, 3);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(null);
    return pid;
}

void stopProcess(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    pid = -1;
}

// Xvfb picks a free display number itself and writes it to the descriptor given.
bool launchXvfb(Server& server) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    std::string size = std::to_string(server.width) + "x" + std::to_string(server.height) + "x24";
    server.xvfb = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", size, "-nolisten", "tcp", "-noreset"}, {}, -1, fds[1], "", true);
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char ch;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
    close(fds[0]);
    if (number.empty()) return false;
    server.name = ":" + number;
    server.display = XOpenDisplay(server.name.c_str());
    XSetErrorHandler(ignoreError);
    return server.display != nullptr;
}

void setDesktopPicture(Server& server) {
    Display* d = server.display;
    ::Window root = DefaultRootWindow(d);
    Pixmap pixmap = XCreatePixmap(d, root, unsigned(server.width), unsigned(server.height), 24);
    std::vector<std::uint32_t> pixels(std::size_t(server.width) * std::size_t(server.height));
    for (int y = 0; y < server.height; ++y)
        for (int x = 0; x < server.width; ++x) pixels[std::size_t(y) * std::size_t(server.width) + std::size_t(x)] = desktopPixel(x, y);
    XImage* image = XCreateImage(d, DefaultVisual(d, 0), 24, ZPixmap, 0, reinterpret_cast<char*>(pixels.data()),
                                 unsigned(server.width), unsigned(server.height), 32, 0);
    GC gc = XCreateGC(d, pixmap, 0, nullptr);
    XPutImage(d, pixmap, gc, image, 0, 0, 0, 0, unsigned(server.width), unsigned(server.height));
    image->data = nullptr;
    XDestroyImage(image);
    XFreeGC(d, gc);
    XSetWindowBackgroundPixmap(d, root, pixmap);
    XClearWindow(d, root);
    // Compositors paint the desktop from the picture that wallpaper setters announce here.
    for (const char* name : {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID"})
        XChangeProperty(d, root, XInternAtom(d, name, False), XA_PIXMAP, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&pixmap), 1);
    XSync(d, False);
}

bool compositorOwnsScreen(Server& server) {
    return XGetSelectionOwner(server.display, XInternAtom(server.display, "_NET_WM_CM_S0", False)) != None;
}

}  // namespace

std::uint32_t desktopPixel(int x, int y) {
    std::uint32_t r = std::uint32_t(40 + (x * 3 + y) % 160), g = std::uint32_t(60 + (y * 2) % 150), b = std::uint32_t(30 + ((x / 16 + y / 16) % 2) * 90);
    return r << 16 | g << 8 | b;
}

bool startServer(Server& server, int width, int height, bool composited) {
    server.width = width;
    server.height = height;
    if (!launchXvfb(server)) return false;
    setDesktopPicture(server);
    if (!composited) return true;
    server.compositor = spawn({"picom", "--config", "/dev/null", "--backend", "xrender", "--shadow", "--fading"},
                              {"DISPLAY=" + server.name}, -1, -1, "", true);
    return eventually([&] { return compositorOwnsScreen(server); }, 10000);
}

void stopServer(Server& server) {
    stopProcess(server.compositor);
    if (server.display) XCloseDisplay(server.display);
    server.display = nullptr;
    stopProcess(server.xvfb);
}

void setWorkArea(Server& server, const Box& area) {
    long values[] = {area.left, area.top, area.right - area.left, area.bottom - area.top};
    XChangeProperty(server.display, DefaultRootWindow(server.display), XInternAtom(server.display, "_NET_WORKAREA", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(values), 4);
    XSync(server.display, False);
}

Shot screenshot(Server& server) {
    Display* d = server.display;
    XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, unsigned(server.width), unsigned(server.height), AllPlanes, ZPixmap);
    Shot shot{server.width, server.height, {}};
    shot.pixels.resize(std::size_t(server.width) * std::size_t(server.height));
    for (int y = 0; y < server.height; ++y)
        for (int x = 0; x < server.width; ++x) shot.pixels[std::size_t(y) * std::size_t(server.width) + std::size_t(x)] = XGetPixel(image, x, y);
    XDestroyImage(image);
    return shot;
}

int differencesOutside(const Shot& shot, const std::vector<Box>& boxes) {
    int count = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            bool excluded = false;
            for (const Box& b : boxes) excluded = excluded || b.contains(x, y);
            if (!excluded && shot.at(x, y) != desktopPixel(x, y)) ++count;
        }
    return count;
}

bool eventually(const std::function<bool()>& condition, int limitMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

Child startChild(const Server& server, const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::string& folder) {
    int fds[2];
    Child child;
    if (pipe2(fds, O_CLOEXEC) != 0) return child;
    std::vector<std::string> env = environment;
    env.push_back("DISPLAY=" + server.name);
    child.pid = spawn(argv, env, fds[1], -1, folder);
    close(fds[1]);
    child.out = fds[0];
    return child;
}

std::string waitForLine(Child& child, const std::string& text, int limitMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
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
    bool ended = eventually([&] { return waitpid(child.pid, &status, WNOHANG) == child.pid; }, limitMs);
    if (!ended) {
        stopChild(child);
        return -1;
    }
    child.pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void stopChild(Child& child) {
    stopProcess(child.pid);
    if (child.out >= 0) close(child.out);
    child.out = -1;
}

::Window findWindowNamed(Server& server, const std::string& name, int limitMs) {
    ::Window found = 0;
    eventually([&] {
        ::Window rootReturn, parent, *children = nullptr;
        unsigned count = 0;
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

Box windowBox(Server& server, ::Window window) {
    XWindowAttributes a{};
    XGetWindowAttributes(server.display, window, &a);
    return {a.x, a.y, a.x + a.width, a.y + a.height};
}

bool isViewable(Server& server, ::Window window) {
    XWindowAttributes a{};
    return XGetWindowAttributes(server.display, window, &a) && a.map_state == IsViewable;
}

bool takesClicksAt(Server& server, ::Window window, int x, int y) {
    Box box = windowBox(server, window);
    if (!box.contains(x, y)) return false;
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(server.display, window, ShapeInput, &count, &ordering);
    bool inside = false;
    for (int i = 0; i < count; ++i) {
        const XRectangle& r = rects[i];
        inside = inside || Box{r.x, r.y, r.x + r.width, r.y + r.height}.contains(x - box.left, y - box.top);
    }
    if (rects) XFree(rects);
    return inside;
}

void movePointer(Server& server, int x, int y) {
    XTestFakeMotionEvent(server.display, 0, x, y, CurrentTime);
    XSync(server.display, False);
}

void pressButton(Server& server, unsigned button, bool down) {
    XTestFakeButtonEvent(server.display, button, down, CurrentTime);
    XSync(server.display, False);
}

void click(Server& server, int x, int y, unsigned button) {
    movePointer(server, x, y);
    pressButton(server, button, true);
    pressButton(server, button, false);
}

void typeKey(Server& server, unsigned long keysym, bool shift) {
    Display* d = server.display;
    KeyCode shiftCode = XKeysymToKeycode(d, XK_Shift_L), code = XKeysymToKeycode(d, keysym);
    if (shift) XTestFakeKeyEvent(d, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(d, shiftCode, False, CurrentTime);
    XSync(d, False);
}

}  // namespace xtest
