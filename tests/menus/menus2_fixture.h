// The game as start-up leaves it, with one menu screen up and messages handled as the main loop handles them.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/sim/sim.h"
#include "platform/window.h"
#include "state/state.h"
#include "tests/support/run_game.h"

class StartedMenuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Menu mode with only `page` on, drawn once, as a click from the page before leaves it.
    static void openScreen(int& page);

    static void pump();   // handles what is queued, repaints included, until the queue is empty
    static void send(std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
    static void click(int x, int y);
    static void drag(int x, int y, platform::WParam buttons = platform::MkLButton);
    static void type(platform::WParam code);
    static void press(platform::WParam key);

    static platform::Colour windowColour(int x, int y);   // a client pixel of the ball window
    static platform::Colour bitmapColour(platform::Bitmap bitmap, int x, int y);
    // The picture a memory context holds, put back in place.
    static platform::Bitmap selectedIn(platform::Dc dc);
    static platform::Rect ballRect();
    static std::uint32_t now();

    // What was recorded from the mark on.
    void mark();
    std::vector<sim::TextEvent> textsSinceMark() const;
    bool drewText(const std::string& text) const;

    sim::Config desktop;
    support::TestFolder folder;

private:
    std::size_t textMark = 0;
};
