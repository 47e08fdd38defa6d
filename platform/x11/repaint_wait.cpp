// Waits, with a bound, until the compositor has drawn the screen again where our windows were.
#include "platform/x11/x11.h"

#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <chrono>

namespace x11 {

namespace {

constexpr int repaintBoundMs = 750;

// Which pixels of one vacated rectangle the compositor has drawn since.
struct Vacated {
    platform::Rect area;
    std::vector<bool> drawn;
    std::size_t left;
};

void markDrawn(Vacated& v, const XRectangle& r) {
    int width = v.area.right - v.area.left;
    int left = std::max(v.area.left, int(r.x)), right = std::min(v.area.right, r.x + int(r.width));
    int top = std::max(v.area.top, int(r.y)), bottom = std::min(v.area.bottom, r.y + int(r.height));
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            std::size_t i = std::size_t(y - v.area.top) * std::size_t(width) + std::size_t(x - v.area.left);
            if (!v.drawn[i]) {
                v.drawn[i] = true;
                --v.left;
            }
        }
}

Vacated vacatedOnScreen(const platform::Rect& r, const Connection& c) {
    platform::Rect on{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, c.screenWidth), std::min(r.bottom, c.screenHeight)};
    if (on.right <= on.left || on.bottom <= on.top) return {{}, {}, 0};
    std::size_t size = std::size_t(on.right - on.left) * std::size_t(on.bottom - on.top);
    return {on, std::vector<bool>(size, false), size};
}

int damageEventBase(Display* display) {
    static int base = [display] {
        int event, error;
        return XDamageQueryExtension(display, &event, &error) ? event : -1;
    }();
    return base;
}

Bool isDamageOf(Display*, XEvent* event, XPointer watch) {
    const auto* w = reinterpret_cast<const RepaintWatch*>(watch);
    return event->type == w->eventBase + XDamageNotify && reinterpret_cast<XDamageNotifyEvent*>(event)->damage == w->damage;
}

}  // namespace

// Reports on the root cover the compositor's drawing too, wherever it draws; those already due are dropped.
RepaintWatch watchRepaints() {
    Connection& c = connection();
    RepaintWatch watch{damageEventBase(c.display), 0};
    if (watch.eventBase < 0) return watch;
    watch.damage = XDamageCreate(c.display, c.root, XDamageReportRawRectangles);
    XSync(c.display, False);
    XEvent event;
    while (XCheckIfEvent(c.display, &event, isDamageOf, reinterpret_cast<XPointer>(&watch))) {}
    return watch;
}

// A report counts once the server has carried out our request `since`: the event's serial says how far it got.
// A frame the compositor began before it learnt of the move still draws our windows, so once every vacated
// pixel is drawn again the screen is asked whether it still shows them.
void waitUntilRepainted(RepaintWatch& watch, const std::vector<platform::Rect>& areas, unsigned long since,
                        const std::function<bool()>& stillShown) {
    Connection& c = connection();
    if (!watch.damage) return;
    std::vector<Vacated> vacated;
    auto vacate = [&] {
        vacated.clear();
        for (const auto& r : areas) vacated.push_back(vacatedOnScreen(r, c));
    };
    auto undrawn = [&] { return std::any_of(vacated.begin(), vacated.end(), [](const Vacated& v) { return v.left > 0; }); };
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(repaintBoundMs);
    XFlush(c.display);
    vacate();
    XEvent event;
    while (true) {
        if (!undrawn()) {
            if (!stillShown()) break;
            vacate();
        }
        if (XCheckIfEvent(c.display, &event, isDamageOf, reinterpret_cast<XPointer>(&watch))) {
            if (event.xany.serial >= since)
                for (auto& v : vacated) markDrawn(v, reinterpret_cast<XDamageNotifyEvent*>(&event)->area);
            continue;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        pollfd descriptor{ConnectionNumber(c.display), POLLIN, 0};
        poll(&descriptor, 1, int(left));
    }
    XDamageDestroy(c.display, watch.damage);
    XSync(c.display, False);
    while (XCheckIfEvent(c.display, &event, isDamageOf, reinterpret_cast<XPointer>(&watch))) {}
    watch.damage = 0;
}

}  // namespace x11
