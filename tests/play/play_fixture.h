// The play tests' desktop: the records as start-up leaves them on a 1024 x 738 work area, and the play buffers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/sim/sim.h"
#include "state/state.h"
#include "tests/support/game_records.h"
#include "tests/support/test_folder.h"

// Distinct solid colours of the test pictures, so that a pixel tells where it came from.
inline constexpr platform::Colour ballColour = platform::rgb(250, 120, 20);
inline constexpr platform::Colour backdropColour = platform::rgb(40, 60, 80);
platform::Colour digitColour(int d);
platform::Colour netPictureColour(int k);
inline constexpr platform::Colour netColour = platform::rgb(90, 90, 200);

class PlayTest : public ::testing::Test {
public:
    // Both segments start now from the window's top-left, as a throw starts them.
    static void launch(int windowX, int windowY, float vx, float vy);
    // For a direct contact test: the ball's centre at (cx, cy up), its top edge `fallenBy` below the last step's,
    // where its window still stands.
    static void placeCentre(int cx, int cy, int fallenBy);
    // 15 ms later, one flight step.
    static void nextFrame();

    static std::vector<std::string> sounds();
    static std::vector<std::string> textsOn(const std::string& window);   // "" for memory contexts
    static std::uint32_t windowColour(platform::Window window, int x, int y);   // as a platform colour
    static std::uint32_t bitmapColour(platform::Bitmap bitmap, int x, int y);
    static platform::Rect rectOf(platform::Window window);

protected:
    PlayTest();
    void SetUp() override;
    void TearDown() override;

    support::TestFolder dataFolder;
    sim::Config desktop;   // a test may change it in its constructor

private:
    support::GameBuffers buffers;
    void paintPictures();
};
