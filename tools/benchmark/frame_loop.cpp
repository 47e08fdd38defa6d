// The benchmark's reference frame loops: a small window moved every 15 ms, the wait either spun out on the clock
// or slept to the frame's deadline, so their frame periods can be observed as the game's are.
#include <X11/Xlib.h>

#include <chrono>
#include <cstring>
#include <thread>

int main(int argc, char** argv) {
    bool spin = argc > 1 && std::strcmp(argv[1], "spin") == 0;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0xFF8000;
    Window window = XCreateWindow(display, DefaultRootWindow(display), 10, 10, 20, 20, 0, CopyFromParent, InputOutput,
                                  CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XStoreName(display, window, spin ? "spin loop" : "ideal loop");
    XMapWindow(display, window);
    using clock = std::chrono::steady_clock;
    auto frame = clock::now();
    for (int step = 0;; ++step) {
        frame += std::chrono::milliseconds(15);
        XMoveWindow(display, window, 10 + step % 100 * 4, 10);
        XFlush(display);
        if (spin)
            while (clock::now() < frame) {}
        else
            std::this_thread::sleep_until(frame);
    }
}
