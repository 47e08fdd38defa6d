// The menu drawing primitives, pixel by pixel: panel rings, the slider's knob and clipping, the two buttons.
#include <string>
#include <vector>

#include "tests/screens/menu_fixture.h"
#include "ui/primitives.h"

namespace {

// Draws the menu primitives on the ball window and reads single pixels back. The fixture first
// paints a 300 x 300 area in one flat colour that the expected drawings do not use, so a pixel of
// that colour was left alone and another colour was drawn. The tests probe the last pixel inside a
// shape and the first one outside it, which pins down size and clipping. Where text or sound is
// involved, a mark is set first so that only what the tested call recorded is looked at.
constexpr platform::Colour background = platform::rgb(7, 77, 177);

class PrimitivesTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The window is enlarged before it is painted because the panel test alone needs 160 x 300
        // pixels.
        platform::moveWindow(windows.ball, 100, 100, 300, 300, false);
        platform::Dc dc = platform::getDC(windows.ball);
        platform::fillRect(dc, {0, 0, 300, 300}, background);
        platform::releaseDC(windows.ball, dc);
    }
    // Right and bottom are exclusive, as in the rectangles given to the drawing calls.
    static int pixelsChangedIn(const platform::Rect& area) {
        int changed = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) changed += pixel(x, y) != background;
        return changed;
    }
};

TEST_F(PrimitivesTest, PanelIsCreamInsideFiveRingsWhoseRedWrapsPast255) {
    drawMenuPanel(160, 300);
    struct Case { int x, y; platform::Colour colour; };
    const Case cases[] = {
        {0, 0, platform::rgb(120, 24, 24)},     {159, 299, platform::rgb(120, 24, 24)},
        {1, 150, platform::rgb(160, 24, 24)},   {80, 2, platform::rgb(200, 24, 24)},
        {156, 150, platform::rgb(240, 24, 24)}, {4, 150, platform::rgb(24, 24, 24)},
        {155, 295, platform::rgb(24, 24, 24)},  {5, 5, panelColour},
        {154, 294, panelColour},                {80, 150, panelColour},
    };
    // Going inwards the red grows by 40 a ring: 120, 160, 200, 240, then 280, which wraps to 280 -
    // 256 = 24. The fifth ring lies at 4 on the left and at 155 on the right, so cream runs from 5
    // to 154 across and from 5 to 294 down.
    for (const Case& c : cases) EXPECT_EQ(pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
    EXPECT_EQ(pixel(160, 150), background);
}

TEST_F(PrimitivesTest, RingColourFollowsItsOwnLeftEdge) {
    // The red is 120 + 40 * left, kept to one byte: for 10 that is 520 - 512 = 8, and for the ring
    // below at 150 it is 6120 - 5888 = 232.
    EXPECT_EQ(frameRingColour(10), platform::rgb(8, 24, 24));
    drawFrameRing(150, 160, 250, 240);
    EXPECT_EQ(pixel(150, 200), platform::rgb(232, 24, 24));
    // The right and bottom edges given are exclusive, so the ring's last corner is (249, 239) and
    // not (250, 240).
    EXPECT_EQ(pixel(249, 239), platform::rgb(232, 24, 24));
    EXPECT_EQ(pixel(151, 200), background);
    drawFrameRingInWork(10, 10, 20, 20);
    EXPECT_EQ(pixel(10, 10), background);   // the work buffer's ring stays off the window
}

// The knob's picture is a 10 x 10 square in its 20 x 20 cell: columns knobX - 5 .. knobX + 4 of the strip.
TEST_F(PrimitivesTest, SliderCentresTheKnobAndClipsItToTheStrip) {
    const int x = 50, y = 40;
    // At 3 the knob would cover columns -2 to 7, so its first two columns must be cut off. At 119
    // it would cover 114 to 123 and is cut at the other end.
    for (int knobX : {21, 63, 119, 3}) {
        drawSlider(x, y, knobX);
        // The scan begins left of the strip and runs on past its right end, so a knob spilling
        // over either side is caught.
        for (int column = -3; column < 123; ++column) {
            const bool onStrip = column >= 0 && column < sliderWidth;
            const bool onKnob = column >= knobX - 5 && column < knobX + 5;
            const platform::Colour expected = !onStrip ? background : onKnob ? knobColour : trackColour;
            ASSERT_EQ(pixel(x + column, y + 10), expected) << "knob " << knobX << " column " << column;
            // Row 4 is still inside the knob's 20 x 20 cell but above its square. Track colour
            // there shows that the cell is drawn through its shape and not as a full block.
            if (onStrip) {
                ASSERT_EQ(pixel(x + column, y + 4), trackColour) << "around the knob's shape";
            }
        }
        EXPECT_EQ(pixel(x + 10, y + sliderHeight), background);
    }
}

TEST_F(PrimitivesTest, PressedItemButtonClicksOnlyWithSoundButAlwaysWaits) {
    for (int sound : {1, 0}) {
        options.sound = sound;
        mark();
        drawItemButton(10, 50);
        EXPECT_EQ(pixel(10, 50), restingItemColour);
        const std::uint32_t start = now();
        pressItemButton(10, 50);
        // The wait is measured on the simulated clock, so it can be compared exactly, and it must
        // be the same with sound off.
        EXPECT_EQ(now() - start, 300u);
        EXPECT_EQ(pixel(10, 50), pressedItemColour);
        // The button is 35 x 35 pixels: from 10 it ends at 44, from 50 it ends at 84.
        EXPECT_EQ(pixel(44, 84), pressedItemColour);
        EXPECT_EQ(pixel(45, 85), background);
        EXPECT_EQ(soundsSinceMark(), sound ? std::vector<std::string>{"BUTTON"} : std::vector<std::string>{});
    }
}

TEST_F(PrimitivesTest, PushButtonShowsTheFaceAndCaptionColourOfItsLook) {
    // The first pair is the face's corner and the second the caption's, followed by the caption
    // and its text height.
    const PushButton button = {90, 110, 123, 115, "OK", 16};
    struct Case { ButtonLook look; platform::Colour face, caption; };
    for (const Case& c : {Case{ButtonLook::Resting, restingFaceColour, restingCaptionColour},
                          Case{ButtonLook::Pressed, pressedFaceColour, pressedCaptionColour}}) {
        mark();
        drawPushButton(button, c.look);
        EXPECT_EQ(pixel(90, 110), c.face);
        // The face is 85 x 30, so its last pixel is (90 + 84, 110 + 29).
        EXPECT_EQ(pixel(174, 139), c.face);
        EXPECT_EQ(pixel(175, 139), background);
        const std::vector<sim::TextEvent> texts = textEventsSinceMark();
        // One text since the mark means that the caption is drawn once, with no second copy as a
        // shadow or an erased earlier look.
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "OK");
        EXPECT_EQ(texts[0].face, "Courier New");
        EXPECT_EQ(texts[0].height, 16);
        EXPECT_EQ(texts[0].colour, c.caption);
        EXPECT_EQ(texts[0].x, 123);
        EXPECT_EQ(texts[0].y, 115);
    }
}

TEST_F(PrimitivesTest, CourierTextUnderlinesOnlyWhenAsked) {
    // Blanks leave no ink, so a pixel that changes can come only from the underline.
    drawCourierText(10, 10, platform::rgb(0, 0, 0), "      ", 17, 500, false);
    EXPECT_EQ(pixelsChangedIn({0, 0, 120, 40}), 0);
    drawCourierText(10, 10, platform::rgb(0, 0, 0), "      ", 17, 500, true);
    EXPECT_GT(pixelsChangedIn({0, 0, 120, 40}), 20);
    ASSERT_FALSE(textEventsSinceMark().empty());
    EXPECT_EQ(textEventsSinceMark().back().face, "Courier New");
    EXPECT_EQ(textEventsSinceMark().back().height, 17);
}

}  // namespace
