// The simulated desktop's own interface, for tests and the scenario driver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window.h"

namespace sim {

struct Config {
    int workWidth = 1024;
    int workHeight = 738;
    std::filesystem::path desktopPicture;   // empty: a generated pattern
    bool composited = false;                // windows keep pixels of their own that start clear
    bool screenCopies = true;               // the desktop can be copied (false: a Wayland session without a screenshot portal)
    std::uint32_t startTick = 1000000;
    std::int64_t epochSeconds = 1798761600;   // the local date and time of the run
    std::filesystem::path dataDir;          // where the two data files live
    std::filesystem::path currentDir;       // the program's current folder during run(), where it finds "BACK.BMP"
    std::string siteFolder;                 // where the game's web pages are installed; empty: nowhere
    std::filesystem::path shotDir;          // where relative screenshot names of a script go; empty: as given
    std::uint32_t desktopRepaintDelay = 0;  // ms until the desktop repaints what a window left
    bool failClassRegistration = false;     // every registerClass fails
    bool browserFails = false;              // every openUrl fails, as where no browser is set up
    std::uint32_t pollsPerMs = 1000;        // polls of the clock or an empty queue without a wait that take 1 ms
};

struct SoundEvent { std::uint32_t tick; std::string name; };
struct TextEvent {
    std::uint32_t tick;
    std::string window;   // the window's title, empty for a memory context
    int x, y;
    std::string face;
    int height;
    std::uint32_t colour;   // platform::Colour
    std::string text;
    platform::Rect ink;     // the pixels its glyphs cover, in the window's client coordinates; empty when none
};
struct WindowEvent { std::uint32_t tick; std::string window; int x, y, width, height; bool visible; };
struct FileEvent { std::uint32_t tick; std::string name; bool write; std::size_t bytes; };
struct TextOnlyEvent { std::uint32_t tick; std::string text; };
struct MessageBoxEvent { std::uint32_t tick; std::string text, caption; };

enum class EventKind { Sound, Text, Window, File, Clipboard, Url, MessageBox };
struct EventRef { EventKind kind; std::size_t index; };   // an entry of the vector of that kind

// What the program did; `sequence` gives the order across the kinds.
struct Records {
    std::vector<SoundEvent> sounds;
    std::vector<TextEvent> texts;
    std::vector<WindowEvent> windows;
    std::vector<FileEvent> files;
    std::vector<TextOnlyEvent> clipboard;
    std::vector<TextOnlyEvent> urls;
    std::vector<MessageBoxEvent> messageBoxes;
    std::vector<EventRef> sequence;
    int waits = 0;   // sleeps and waits in which time passed: what would wake the program on a real desktop
    int exitCode = -1;
};

// The desktop keeps Win32's rules. Stacking: the program's first window stays above its others, which stack by
// creation and activation (a click or setFocus raises a window). Focus: the first window shown takes it; hiding or
// destroying the focus window passes it to the topmost visible one. Input joins the posted messages when the clock
// reaches it, for the window under the pointer or for the focus window; pointer moves that wait are merged.

// Called after each new record, so that a trace can be written while the program runs; null for none.
// Kept across resets.
using RecordListener = void (*)(const EventRef& event);
void setRecordListener(RecordListener listener);

// A fresh desktop: no windows, an empty queue, the clock at its start, empty records, no script.
void reset(const Config& config);
const Config& config();
const Records& records();

// Input scripts. Times are virtual ms since the reset.
enum class ScriptAction { MouseMove, ButtonDown, ButtonUp, KeyDown, Shift, Shot, Stop };
struct ScriptEvent {
    std::uint32_t atMs = 0;
    ScriptAction action = ScriptAction::MouseMove;
    int x = 0, y = 0;              // MouseMove, screen coordinates
    bool right = false;            // ButtonDown, ButtonUp
    platform::WParam key = 0;      // KeyDown: the virtual key
    bool shift = false;            // KeyDown: shift held for this key; Shift: pressed
    std::filesystem::path file;    // Shot: a relative name goes to Config::shotDir when that is set
    std::uint32_t ms = 0;          // Stop: how long the program does not run, as when stopped or suspended
};
struct Script {
    std::vector<ScriptEvent> events;   // sorted by time when loaded
    std::uint32_t endMs = 0;           // the script's time after its last line
};
struct ScriptError {
    int line = 0;
    std::string message;
};
bool parseScript(std::string_view text, Script& script, ScriptError& error);
// Replaces the script; its events are delivered when the virtual clock reaches them.
void loadScript(const Script& script);

// Runs `entry` in Config::currentDir until it returns. At `untilMs` the quit message is posted; a program that
// still runs 10 s later is stopped by an exception thrown through it.
using ProgramEntry = int (*)();
struct RunResult {
    int exitCode = -1;
    bool quitAtDeadline = false;   // the deadline's quit message was posted
    bool stopped = false;          // the program did not end after the deadline and was stopped
};
RunResult run(ProgramEntry entry, std::uint32_t untilMs);
// The screen takes a new size while the program runs, as at a change of resolution: the desktop is drawn again at
// that size and every live window gets WmDisplayChange.
void changeWorkArea(int width, int height);
std::uint32_t elapsedMs();   // virtual ms since the reset

// Looking at the desktop. Pixels are 0x00RRGGBB.
platform::Window findWindow(std::string_view title);   // null when no live window has that title
platform::Rect windowRect(platform::Window window);     // screen coordinates
bool windowVisible(platform::Window window);
std::uint32_t desktopPixel(int x, int y);                // the desktop picture beneath everything
std::uint32_t screenPixel(int x, int y);                 // the screen as seen, caret included
std::uint32_t windowPixel(platform::Window window, int x, int y);   // a client pixel as the window holds it
std::vector<std::uint32_t> screenAsSeen();               // row by row, work-area width
bool saveScreenshot(const std::filesystem::path& file);  // PNG of the screen as seen

platform::Window focusWindow();
std::string cursorName();   // the shape last set: a resource name, "arrow", or empty for none
struct CaretState {
    platform::Window owner = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    bool shown = false;
};
CaretState caret();

// The data files take `bytes` more bytes in all; writes after that fail, as if the disk were full or the program
// had died there. Lasts until the next reset.
void failWritesAfter(std::size_t bytes);
// Until reset: no data file can be opened for reading, as on a folder that takes files but never gives them back.
void failReads(bool fail);
// Until reset: a data file that is there cannot be opened for reading, as one of another owner with mode 000.
void denyReads(bool deny);

}  // namespace sim
