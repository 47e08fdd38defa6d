// The simulated desktop's internal records and the calls its files make of each other.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/core.h"
#include "platform/sim/sim.h"
#include "platform/window.h"

namespace platform {

// One window; kept until the next reset so that a stale handle stays harmless.
struct WindowObject : core::WindowCore {
    std::string className;
    std::string title;
    Rect rect;                  // screen coordinates
    bool visible = false;
    bool alive = true;
    bool main = false;          // the program's first window: stays above its others
    std::vector<std::uint32_t> store;     // composited mode: the window's own pixels
    std::vector<std::uint32_t> capture;   // a frozen screen, shown after the next resize
};

}  // namespace platform

namespace sim {

struct WindowClass {
    std::string name;
    platform::WindowProc proc = nullptr;
    platform::ClassBrush brush = platform::ClassBrush::Null;
};

struct PendingRepaint {
    std::uint64_t dueMs = 0;
    platform::Rect area;   // screen coordinates
};

// The screen and its windows; written by reset, the window calls and the desktop's repaints.
struct DesktopRecord {
    Config config;
    std::vector<std::uint32_t> picture;       // the desktop beneath everything, work-area size
    std::vector<std::uint32_t> framebuffer;   // the one screen of plain mode; the desktop in composited mode
    std::vector<std::unique_ptr<platform::WindowObject>> windows;   // every window since the reset
    std::vector<platform::Window> zOrder;     // live windows, top first
    std::vector<WindowClass> classes;
    platform::Window focus = nullptr;
    bool focusGiven = false;                  // the program came to the foreground with its first shown window
    std::vector<PendingRepaint> repaints;
};

// The virtual clock and the run; written by reset, the waits and run.
struct ClockRecord {
    std::uint64_t elapsedMs = 0;
    std::uint32_t polls = 0;   // clock reads and empty polls since the last wait
    bool running = false;
    bool hasDeadline = false;
    std::uint64_t deadlineMs = 0;
    bool quitAtDeadline = false;
};

// Input of the script and what the pointer, keys, cursor and caret are doing.
struct InputRecord {
    Script script;
    std::size_t next = 0;
    platform::Point cursor;
    bool left = false, right = false, shift = false;
    platform::Window capture = nullptr;
    std::string cursorName;
    CaretState caret;
};

extern DesktopRecord desktop;
extern ClockRecord timeline;
extern InputRecord input;
extern Records recorded;

// Rectangles and update regions.
using core::addToUpdate;
using core::boundsOfDifference;
using core::clientRect;
using core::intersect;
using core::isEmpty;
using core::unite;
platform::Rect offset(const platform::Rect& r, int dx, int dy);
bool containsPoint(const platform::Rect& r, int x, int y);
platform::Rect screenRect();

// desktop.cpp
void buildDesktop();
void leaveArea(platform::Window window, const platform::Rect& area);   // `window` no longer shows `area`
void exposeCoveredArea(platform::Window window, const std::vector<platform::Window>& above);
void repaintDesktopDue();
std::uint64_t nextRepaintDueMs();   // UINT64_MAX when none
bool coveredByWindow(int x, int y);
platform::Window windowAt(int x, int y);   // topmost visible window of ours with a non-empty area there
void resetStore(platform::Window window);  // composited mode: clear, or the capture after captureScreenInto

// window.cpp
bool isLive(platform::Window window);
bool takesInput(platform::Window window);
void activate(platform::Window window);   // raise and focus, as a click does
using core::sendMessage;

// messages.cpp
bool messageWaiting();

// clock.cpp
struct ProgramStopped {};   // thrown through a program that runs on long after its deadline
std::uint32_t currentTick();
void advanceBy(std::uint64_t ms);   // delivers what falls due on the way
void stopProgramFor(std::uint32_t ms);   // the clock jumps on, as for a process stopped or suspended
void notePoll();                    // a poll without a wait; enough of them take a millisecond
void deliverDue();                  // events due by now
std::uint64_t nextEventMs();        // the next script event, desktop repaint or deadline; UINT64_MAX when none

// input.cpp
void deliverScriptEvent(const ScriptEvent& event);
std::uint64_t nextScriptEventMs();   // UINT64_MAX when none

// keyboard.cpp
int characterOfKey(platform::WParam key, bool shift);   // what the key types; 0 for none
bool keyOfName(std::string_view name, platform::WParam& key);   // Escape, F12, Enter, ..., a letter or digit
bool keyOfCharacter(char character, platform::WParam& key, bool& shift);

// files.cpp
void resetFiles();

// records.cpp
void recordWindow(platform::Window window);
void recordEvent(EventKind kind, std::size_t index);

}  // namespace sim
