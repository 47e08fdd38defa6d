// A small fresh simulated desktop with a window class whose procedure notes every message it gets.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/sim/sim.h"
#include "platform/window.h"

namespace support {

struct Received {
    platform::Window window;
    std::uint32_t message;
    platform::WParam wParam;
    platform::LParam lParam;
};

// Every message the noting procedure got since the last reset of the fixture.
std::vector<Received>& received();
std::vector<std::uint32_t> messagesOf(platform::Window window);
// Notes the message and leaves it to the default procedure.
platform::LResult notingProc(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);

// Fills a client rectangle of a window through the raster, as a program's drawing does.
void fill(platform::Window window, const platform::Rect& rect, platform::Colour colour);
std::uint32_t pixelOf(platform::Colour colour);   // the simulator's 0x00RRGGBB of a colour

class SimDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { start(sim::Config{}); }
    // A 200 x 150 screen, or the config's own size when it is not the default.
    void start(sim::Config config);
    platform::Window open(const char* title, int x, int y, int width, int height, bool shown = true);
};

}  // namespace support
