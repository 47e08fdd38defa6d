// The small simulated desktop of the platform tests and its noting window procedure.
#include "tests/support/sim_desktop.h"

#include "platform/raster/raster.h"

namespace support {

// Runs tests on a simulated desktop whose window class hands its messages to notingProc, which
// adds them to one list for the whole process. start resets the simulator, empties that list and
// registers the class, so it must come before open.
std::vector<Received>& received() {
    static std::vector<Received> messages;
    return messages;
}

std::vector<std::uint32_t> messagesOf(platform::Window window) {
    std::vector<std::uint32_t> messages;
    for (const Received& r : received())
        if (r.window == window) messages.push_back(r.message);
    return messages;
}

platform::LResult notingProc(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    // Noted before the default procedure runs, so messages that it sends in turn follow the one
    // that caused them.
    received().push_back({window, message, wParam, lParam});
    return platform::defWindowProc(window, message, wParam, lParam);
}

void fill(platform::Window window, const platform::Rect& rect, platform::Colour colour) {
    platform::Dc dc = platform::getDC(window);
    platform::fillRect(dc, rect, colour);
    platform::releaseDC(window, dc);
}

std::uint32_t pixelOf(platform::Colour colour) { return raster::pixelOf(colour); }

void SimDesktopTest::start(sim::Config config) {
    // Only a config with both sizes at their defaults is made small; one that changes just the
    // width keeps its own width and height.
    if (config.workWidth == sim::Config{}.workWidth && config.workHeight == sim::Config{}.workHeight) {
        config.workWidth = 200;
        config.workHeight = 150;
    }
    sim::reset(config);
    received().clear();
    ASSERT_TRUE(platform::registerClass("Test", notingProc, platform::programInstance(), nullptr, platform::ClassBrush::Null));
}

platform::Window SimDesktopTest::open(const char* title, int x, int y, int width, int height, bool shown) {
    platform::Window window = platform::createWindow("Test", title, platform::WindowStyle::Popup, x, y, width, height, platform::programInstance());
    if (shown) platform::showWindow(window, platform::ShowCommand::ShowNormal);
    return window;
}

}  // namespace support
