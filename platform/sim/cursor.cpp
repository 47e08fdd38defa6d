// The pointer's position and shape, and the one caret, as the simulated desktop keeps them.
#include <map>
#include <memory>
#include <string>

#include "platform/embedded/resources.h"
#include "platform/sim/simulator.h"

namespace platform {

struct CursorObject {
    std::string name;
};

namespace {

// Shapes live for the process, as shared cursors do on Win32.
Cursor cursorNamed(const std::string& name) {
    static std::map<std::string, std::unique_ptr<CursorObject>> shapes;
    auto& shape = shapes[name];
    if (!shape) shape = std::make_unique<CursorObject>(CursorObject{name});
    return shape.get();
}

}  // namespace

Point cursorPos() {
    sim::deliverDue();
    return sim::input.cursor;
}

Cursor loadCursor(Instance, const char* name) {
    if (!name || !embedded::find(embedded::Kind::Cursor, name).data) return nullptr;
    return cursorNamed(name);
}

Cursor loadArrowCursor() { return cursorNamed("arrow"); }

void setCursor(Cursor cursor) { sim::input.cursorName = cursor ? cursor->name : std::string(); }

void createCaret(Window window, int width, int height) {
    if (!sim::isLive(window)) return;
    sim::input.caret = {window, 0, 0, width, height, false};
}

void setCaretPos(int x, int y) {
    sim::input.caret.x = x;
    sim::input.caret.y = y;
}

void showCaret(Window window) {
    if (sim::input.caret.owner && sim::input.caret.owner == window) sim::input.caret.shown = true;
}

void hideCaret(Window window) {
    if (sim::input.caret.owner && sim::input.caret.owner == window) sim::input.caret.shown = false;
}

void destroyCaret() { sim::input.caret = {}; }

}  // namespace platform
