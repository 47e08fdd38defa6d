// Fuzz target: the game started over any options file, then a throw: it leaves with the pointer's speed and the ball
// stays in play, whatever the file held.
#include <cstdint>
#include <filesystem>

#include "app/startup.h"
#include "platform/files.h"
#include "platform/window.h"
#include "play/frame_tick.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

constexpr int throwDesktopWidth = 320, throwDesktopHeight = 240;

sim::ScriptEvent scripted(std::uint32_t at, sim::ScriptAction action, int x = 0, int y = 0) {
    sim::ScriptEvent event;
    event.atMs = at;
    event.action = action;
    event.x = x;
    event.y = y;
    return event;
}

// One pass of the main loop: a message if one waits, then the frame of play.
void loopOnce() {
    platform::Message message;
    if (platform::peekMessage(message) && platform::getMessage(message)) platform::dispatchMessage(message);
    if (!modes.menu && !modes.hidden) frameTick();
}

struct Thrown {
    bool held = false;
    float vx = 0, vy = 0;
};
Thrown thrown;

// The game as the desktop starts it over the file: Escape leaves the title, the pointer takes up the tossed ball
// where it is and throws it up and to the right at 0.4 px/ms.
int startAndThrow() {
    if (!startUp(platform::programInstance(), platform::ShowCommand::ShowNormal)) return 1;
    platform::postMessage(windows.ball, platform::WmKeyDown, platform::VkEscape, 0);
    for (int pass = 0; pass < 100 && modes.menu; ++pass) loopOnce();
    const int x = ball.windowX + ball.diameter / 2, y = ball.windowY + ball.diameter / 2;
    const std::uint32_t now = sim::elapsedMs();
    const std::uint32_t up = now + 20 + 15 * 6;
    sim::Script script;
    script.events.push_back(scripted(now + 1, sim::ScriptAction::MouseMove, x, y));
    script.events.push_back(scripted(now + 2, sim::ScriptAction::ButtonDown));
    for (int step = 1; step <= 6; ++step)
        script.events.push_back(scripted(now + 20 + 15 * std::uint32_t(step), sim::ScriptAction::MouseMove, x + 6 * step, y - 6 * step));
    script.events.push_back(scripted(up, sim::ScriptAction::ButtonUp));
    sim::loadScript(script);
    while (sim::elapsedMs() < up + 300) {
        const bool holding = ball.dragging;
        loopOnce();
        thrown.held = thrown.held || holding;
        if (holding && !ball.dragging) thrown = {true, ball.launchVX, ball.launchVY};
    }
    return 0;
}

// A throw leaves with the speed of the pointer, whatever the file held, and the ball stays in play.
void requireAThrowFlies(const std::uint8_t* data, std::size_t size) {
    sim::Config config;
    config.workWidth = throwDesktopWidth;
    config.workHeight = throwDesktopHeight;
    config.dataDir = fuzz::folder();
    config.currentDir = fuzz::folder();
    sim::reset(config);
    resetGameState();
    seedDraws(7);
    fuzz::putFile(platform::optionsFileName, data, size);
    std::filesystem::remove(fuzz::folder() / platform::highScoreFileName);
    thrown = {};
    sim::run(startAndThrow, 600000);
    fuzz::require(thrown.held, "the pointer takes up the resting ball");
    fuzz::require(thrown.vx > 10 && thrown.vy > 10, "the throw leaves with speed");
    fuzz::require(ball.windowX > -ball.diameter && ball.windowX < throwDesktopWidth && ball.windowY > -400,
                  "the ball flies on the screen");
    releaseAssets();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    requireAThrowFlies(data, size);
    return 0;
}
