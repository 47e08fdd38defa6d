// The simulated desktop's own interface, for tests and the scenario driver.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/window.h"

namespace sim {

struct Config {
    int workWidth = 1024;
    int workHeight = 738;
    std::filesystem::path desktopPicture;   // empty: a generated pattern
    bool composited = false;                // windows keep pixels of their own that start clear
    std::uint32_t startTick = 1000000;
    std::int64_t epochSeconds = 1798761600;   // the local date and time of the run
    std::filesystem::path dataDir;          // where the two data files live
    std::filesystem::path currentDir;       // where relative picture paths ("BACK.BMP") are looked up
    std::uint32_t desktopRepaintDelay = 0;  // ms until the desktop repaints what a window left
};

struct SoundEvent { std::uint32_t tick; std::string name; };
struct TextEvent {
    std::uint32_t tick;
    std::string window;   // the window's title, empty for a memory context
    int x, y;
    std::string face;
    int height;
    std::uint32_t colour;
    std::string text;
};
struct WindowEvent { std::uint32_t tick; std::string window; int x, y, width, height; bool visible; };
struct FileEvent { std::uint32_t tick; std::string name; bool write; std::size_t bytes; };
struct TextOnlyEvent { std::uint32_t tick; std::string text; };

// What the program did, in order.
struct Records {
    std::vector<SoundEvent> sounds;
    std::vector<TextEvent> texts;
    std::vector<WindowEvent> windows;
    std::vector<FileEvent> files;
    std::vector<TextOnlyEvent> clipboard;
    std::vector<TextOnlyEvent> urls;
    int exitCode = -1;
};

// A fresh desktop: no windows, an empty queue, the clock at its start, empty records.
void reset(const Config& config);
const Records& records();
