// Starting afresh and running a program on the simulated desktop until it ends or its deadline has passed.
#include <system_error>

#include "platform/sim/simulator.h"

namespace sim {

namespace {

// The program runs in its own current folder, where it finds its picture; the caller's is back afterwards.
struct CurrentFolder {
    // Stays empty when no folder was given, which tells the destructor to leave the current folder
    // alone.
    std::filesystem::path previous;
    explicit CurrentFolder(const std::filesystem::path& folder) {
        if (folder.empty()) return;
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() {
        std::error_code ignored;
        // The error code overload is used because an exception leaving a destructor would end the
        // process.
        if (!previous.empty()) std::filesystem::current_path(previous, ignored);
    }
};

// Empty stays empty because it has a meaning of its own, such as no change of folder.
std::filesystem::path absoluteOrEmpty(const std::filesystem::path& path) { return path.empty() ? path : std::filesystem::absolute(path); }

}  // namespace

// Paths are made absolute here, against the caller's folder, because run changes the current
// folder and relative ones would then point elsewhere. The configuration must be in place before
// buildDesktop, which takes the screen size and picture from it.
void reset(const Config& config) {
    desktop = {};
    desktop.config = config;
    desktop.config.dataDir = absoluteOrEmpty(config.dataDir);
    desktop.config.currentDir = absoluteOrEmpty(config.currentDir);
    desktop.config.shotDir = absoluteOrEmpty(config.shotDir);
    buildDesktop();
    core::clearQueue();
    timeline = {};
    input = {};
    recorded = {};
    resetFiles();
}

// Rebuilding replaces the framebuffer with the bare picture. The windows learn of the new size
// from a posted message, so they react only once the program takes it.
void changeWorkArea(int width, int height) {
    desktop.config.workWidth = width;
    desktop.config.workHeight = height;
    buildDesktop();
    for (platform::Window window : desktop.zOrder) platform::postMessage(window, platform::WmDisplayChange, 0, 0);
}

const Config& config() { return desktop.config; }

const Records& records() { return recorded; }

std::uint32_t elapsedMs() { return std::uint32_t(timeline.elapsedMs); }

// untilMs is stored as it stands, with no elapsed time added, and the clock is not set back here;
// reset does that.
RunResult run(ProgramEntry entry, std::uint32_t untilMs) {
    RunResult result;
    timeline.running = true;
    timeline.hasDeadline = true;
    timeline.deadlineMs = untilMs;
    timeline.quitAtDeadline = false;
    CurrentFolder folder(desktop.config.currentDir);
    try {
        result.exitCode = entry();
    } catch (const ProgramStopped&) {
        // A stopped program returns no value, so exitCode keeps its initial one. Exceptions of
        // other types pass on to the caller.
        result.stopped = true;
    }
    timeline.running = false;
    result.quitAtDeadline = timeline.quitAtDeadline;
    recorded.exitCode = result.exitCode;
    return result;
}

}  // namespace sim
