// The ball drawn over the desktop: erase, save and paint through the mask, frame after frame, without a trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/draw.h"
#include "platform/window.h"
#include "play/compose.h"
#include "state/state.h"
#include "tests/app/desktop_fixture.h"
#include "tests/support/run_game.h"
#include "tests/support/sim_desktop.h"

namespace {

// Moves a small disc across a simulated desktop and compares the screen, pixel by pixel, with the
// bare desktop plus the disc at its current place. The fixture fills the global ball, windows and
// gdi records by hand, without the game's start-up, then saves the background and draws the ball
// once. Each later frame shifts the place in the ball record and runs the compose, draw and
// present steps in that order. Every test runs on a plain and on a composited desktop.
constexpr int diameter = 21;
constexpr platform::Colour ballColour = platform::rgb(240, 130, 20);

// Leaves every message to the default handling, so that the pixels checked come from the
// composition calls and not from the game's own window procedure.
platform::LResult plainWindowProc(platform::Window window, std::uint32_t message, platform::WParam wParam,
                                  platform::LParam lParam) {
    return platform::defWindowProc(window, message, wParam, lParam);
}

// Works in doubled coordinates, so the centre of the square needs no fractions. With diameter 21
// the limit is 19 * 19 = 361: in the middle row x = 0 gives 20 * 20 = 400 and is outside, x = 1
// gives 18 * 18 = 324 and is inside. The outermost rows and columns of the square therefore belong
// to the desktop.
bool insideDisc(int x, int y) {
    const int r2 = (2 * x + 1 - diameter) * (2 * x + 1 - diameter) + (2 * y + 1 - diameter) * (2 * y + 1 - diameter);
    return r2 <= (diameter - 2) * (diameter - 2);
}

// The bitmap stays selected in the returned context, and the caller gets both handles to put into
// the gdi record.
platform::Dc newBuffer(int width, int height, platform::Bitmap& bitmap) {
    platform::Dc dc = platform::createCompatibleDC(nullptr);
    bitmap = platform::createCompatibleBitmap(dc, width, height);
    platform::selectBitmap(dc, bitmap);
    return dc;
}

// A one-colour disc at x 0 and its mask, white where the disc is, at x = diameter.
void paintBallPicture() {
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x) {
            const bool disc = insideDisc(x, y);
            platform::setPixel(gdi.ballImageDC, x, y, disc ? ballColour : platform::rgb(0, 0, 0));
            platform::setPixel(gdi.ballImageDC, diameter + x, y, disc ? platform::rgb(255, 255, 255) : 0);
        }
}

struct Move {
    int dx, dy;
};

class ComposeTest : public ::testing::TestWithParam<bool> {
protected:
    // The order matters: the desktop is reset before anything is made on it, the records are
    // cleared before they are filled, and the buffers and the picture must exist before placeBall
    // copies into one and draws from the other.
    void SetUp() override {
        sim::reset(desktopConfig(folder.path, GetParam()));
        resetGameState();
        windows.instance = platform::programInstance();
        ASSERT_TRUE(platform::registerClass("Swishbox", plainWindowProc, windows.instance, "BALL",
                                            platform::ClassBrush::Null));
        ball.diameter = diameter;
        // Smaller than the longest moves below, which is what the jump test relies on.
        gdi.composeDC = newBuffer(500, 500, gdi.composeBitmap);
        gdi.underBallDC = newBuffer(101, 101, gdi.underBallBitmap);
        // Twice the width of the background buffer, since the picture and its mask lie side by
        // side.
        gdi.ballImageDC = newBuffer(2 * 101, 101, gdi.ballImageBitmap);
        paintBallPicture();
        placeBall(300, 200);
    }

    void placeBall(int x, int y) {
        windows.ball = platform::createWindow("Swishbox", "Swishbox", platform::WindowStyle::Popup, x, y, diameter,
                                              diameter, windows.instance);
        platform::showWindow(windows.ball, platform::ShowCommand::ShowNormal);
        // Previous and current place start out equal, so no move is pending from the record's
        // initial position.
        ball.windowX = ball.prevWindowX = x;
        ball.windowY = ball.prevWindowY = y;
        platform::Dc dc = platform::getWindowDC(windows.ball);
        // The class has no background brush, so the new window still shows the desktop. It has to
        // be saved before the ball is drawn, or the ball itself would become part of the
        // background that later frames put back.
        platform::bitBlt(gdi.underBallDC, 0, 0, diameter, diameter, dc, 0, 0, platform::Rop::SrcCopy);
        platform::releaseDC(windows.ball, dc);
        drawBallDirect();
    }

    // Plays one frame as a move by the given pixels, right and down being positive. The old place
    // must be kept before the new one is set, because the rectangle to compose spans both: from
    // (300, 200) a move of (-7, -5) leads to (293, 195) and covers 28 by 26 pixels.
    void frame(Move move) {
        ball.prevWindowX = ball.windowX;
        ball.prevWindowY = ball.windowY;
        ball.windowX += move.dx;
        ball.windowY += move.dy;
        composeMove();
        drawBallIntoBuffer();
        presentBuffer();
    }

    // Around the ball: its disc at the current place, the desktop everywhere else, the square's corners included.
    void expectOnlyBallAtCurrentPlace(platform::Rect area = {200, 100, 400, 300}) {
        const std::vector<std::uint32_t> seen = sim::screenAsSeen();
        int wrong = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                // The pixel's place inside the ball's square; outside 0 to 20 in either direction
                // it must be desktop.
                const int bx = x - ball.windowX, by = y - ball.windowY;
                const bool disc = bx >= 0 && by >= 0 && bx < diameter && by < diameter && insideDisc(bx, by);
                const std::uint32_t expected = disc ? support::pixelOf(ballColour) : sim::desktopPixel(x, y);
                // The screen is stored row by row, 1024 pixels to a row. Each mismatch is counted,
                // but only the first three are reported singly, so a wholly wrong picture doesn't
                // flood the log.
                if (seen[std::size_t(y) * 1024 + x] != expected && ++wrong <= 3)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") with the ball at (" << ball.windowX << ", "
                                  << ball.windowY << ")";
            }
        EXPECT_EQ(wrong, 0);
    }

    support::TestFolder folder;
};

TEST_P(ComposeTest, EachMoveLaysOutTheCoveredRectangleByItsDirection) {
    struct Case {
        Move move;
        int ballX, ballY;   // the new square inside the rectangle; the old one is at the other corner
    };
    // The moves add up, each starting where the last one ended, and the ball stays inside the
    // default area checked. A move to the right or down puts the new square at that distance in
    // the rectangle, any other at 0: (5, -3) gives a rectangle of 26 by 24 with the ball at (5,
    // 0).
    const Case cases[] = {
        {{0, 0}, 0, 0},   {{-7, -5}, 0, 0}, {{6, 4}, 6, 4},  {{9, 0}, 9, 0},
        {{-8, 0}, 0, 0},  {{0, 11}, 0, 11}, {{5, -3}, 5, 0}, {{-4, 6}, 0, 6},
        {{3, 2}, 3, 2},   {{3, 2}, 3, 2},   {{3, 2}, 3, 2},  {{-2, -2}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "move " << c.move.dx << ", " << c.move.dy);
        frame(c.move);
        EXPECT_EQ(compose.dx, std::abs(c.move.dx));
        EXPECT_EQ(compose.dy, std::abs(c.move.dy));
        EXPECT_EQ(compose.width, diameter + std::abs(c.move.dx));
        EXPECT_EQ(compose.height, diameter + std::abs(c.move.dy));
        EXPECT_EQ(compose.ballX, c.ballX);
        EXPECT_EQ(compose.ballY, c.ballY);
        // After the frame the window itself covers the old and the new square together, so its
        // corner is the smaller of the two places.
        const platform::Rect window = sim::windowRect(windows.ball);
        EXPECT_EQ(window.left, std::min(ball.windowX, ball.prevWindowX));
        EXPECT_EQ(window.top, std::min(ball.windowY, ball.prevWindowY));
        expectOnlyBallAtCurrentPlace();
    }
}

// Compares the whole screen with the first direct drawing, so neither the ball nor its
// surroundings may change when old and new square coincide.
TEST_P(ComposeTest, AStationaryBallKeepsItsPictureFrameAfterFrame) {
    const std::vector<std::uint32_t> before = sim::screenAsSeen();
    for (int i = 0; i < 5; ++i) frame({0, 0});
    EXPECT_TRUE(sim::screenAsSeen() == before);
    expectOnlyBallAtCurrentPlace();
}

// SetUp has already drawn the ball once. If the second drawing saved the background again, it
// would save the ball, and the move would then uncover a copy of it.
TEST_P(ComposeTest, ADirectDrawingKeepsTheSavedBackground) {
    drawBallDirect();
    frame({12, -9});
    expectOnlyBallAtCurrentPlace();
}

// A flick of the mouse can move the ball farther in one frame than the composition buffer is wide.
TEST_P(ComposeTest, AJumpBeyondTheBufferLeavesNoTrace) {
    // Each jump spans more than 500 pixels in at least one direction; the third only just, with
    // 480 + 21 = 501 across. The ball stays within the 1024 by 738 pixels checked.
    const Move jumps[] = {{600, 0}, {-650, 40}, {480, 470}, {-30, -520}};
    for (const Move& jump : jumps) {
        SCOPED_TRACE(::testing::Message() << "jump " << jump.dx << ", " << jump.dy);
        frame(jump);
        expectOnlyBallAtCurrentPlace({0, 0, 1024, 738});
        // A short step afterwards uncovers part of the landing place, which shows that the
        // background saved there is right too.
        frame({2, 1});
        expectOnlyBallAtCurrentPlace({0, 0, 1024, 738});
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, ComposeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Composited" : "Plain"; });

}  // namespace
