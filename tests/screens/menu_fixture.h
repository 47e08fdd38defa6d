// The menu tests' fixture: MenuTest with the records as start-up leaves them, the shared buffers and pictures of
// known colours; StartedMenuTest with the game started for real. Both offer the same helpers.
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
#include "tests/support/game_records.h"
#include "tests/support/run_game.h"

// Solid test pictures, so that a pixel tells which picture and which face it came from.
inline constexpr platform::Colour restingItemColour = platform::rgb(10, 200, 10);
inline constexpr platform::Colour pressedItemColour = platform::rgb(200, 10, 10);
inline constexpr platform::Colour restingFaceColour = platform::rgb(30, 30, 220);
inline constexpr platform::Colour pressedFaceColour = platform::rgb(220, 30, 220);
inline constexpr platform::Colour trackColour = platform::rgb(90, 160, 90);
inline constexpr platform::Colour knobColour = platform::rgb(250, 200, 40);
inline constexpr platform::Colour underBallColour = platform::rgb(12, 34, 56);
// Where the menu tests' game finds its web pages installed.
inline constexpr const char* installedPages = "/usr/share/swishbox/site";

using MenuRoute = void (*)(platform::Window, std::uint32_t, platform::WParam, platform::LParam);

class MenuTest : public ::testing::Test {
public:
    // Where the test window procedure sends every message while modes.menu is on, as the game's procedure does.
    static MenuRoute route;

protected:
    void SetUp() override;
    void TearDown() override;

    // Menu mode on `page` (a help topic page on `helpTopic`), drawn once, as a click from the page before leaves it.
    static void openScreen(MenuPage page, int helpTopic = 0);

    // Handles what is queued, as the main loop does, until the queue is empty; in the started game it stops
    // once play is back, where the frame tick answers the repaints.
    static void pump();
    static void send(std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
    static void click(int x, int y);   // left button up at a client point of the ball window
    static void drag(int x, int y, platform::WParam buttons = platform::MkLButton);
    static void key(platform::WParam key);      // a key down
    static void type(platform::WParam code);    // a character

    static platform::Colour pixel(int x, int y);   // a client pixel of the ball window
    static platform::Colour bitmapColour(platform::Bitmap bitmap, int x, int y);
    // The picture a memory context holds, put back in place.
    static platform::Bitmap selectedIn(platform::Dc dc);
    static platform::Rect ballRect();
    static std::uint32_t now();

    // What was recorded from the mark on.
    void mark();
    std::vector<std::string> textsSinceMark() const;
    std::vector<sim::TextEvent> textEventsSinceMark() const;
    bool drewText(const std::string& text) const;
    std::vector<std::string> soundsSinceMark() const;
    std::vector<std::string> urlsSinceMark() const;
    std::vector<std::string> clipboardSinceMark() const;

    sim::Config desktop;
    support::TestFolder folder;
    static bool started;   // the real start-up ran, and its window procedure takes the messages

private:
    std::size_t textMark = 0, soundMark = 0, urlMark = 0, clipboardMark = 0;
    support::GameBuffers buffers;
    platform::Bitmap solid(int width, int height, platform::Colour colour);   // freed with the buffers
    void createPictures();

protected:
    void prepareDesktop();
};

// The game as start-up leaves it, with one menu screen up and messages handled as the main loop handles them.
class StartedMenuTest : public MenuTest {
protected:
    void SetUp() override;
    void TearDown() override;
};
