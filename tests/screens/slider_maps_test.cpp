// The sliders' maps from pointer to value on every screen that has them, and the knobs of stored values.
#include <gtest/gtest.h>

#include <limits>

#include "screens/customize.h"
#include "tests/screens/menu_fixture.h"
#include "ui/slider.h"

namespace {

// Checks the sums that turn a pointer position into a value and a value into a knob position.
// Table rows name a screen, a point and a getter; a test resets the values, opens the screen,
// drags at the point and reads the result. The same row type serves points just off the track,
// where the value set beforehand must survive. The knob tests call sliderKnobX directly with a
// value and its range. On most tracks the value is lowest + (x - 21) * (highest - lowest) / 98,
// cut to an integer where the target is one, while the score limit is x - 50.
class SliderMapTest : public StartedMenuTest {};

struct Drag {
    const char* what;
    MenuPage screen;
    int x, y;
    // The getter is called after the drag, and returning double lets integer and floating fields
    // share one table.
    double (*read)();
    double expected;
};

double gravity() { return physics.gravity; }
double requestedDiameter() { return ball.requestedDiameter; }
double netElevation() { return net.elevation; }
double zoneLimit() { return zone.limitX; }
double zoneTop() { return zone.top; }
double speedLimit() { return settings.maxSpeed.cur; }
double red() { return editPlayer.red; }
double green() { return editPlayer.green; }
double blue() { return editPlayer.blue; }
double scoreLimit() { return game.targetScore; }
double throwFactor() { return physics.throwFactor; }

// 1024 x 738: 85 pixels a metre, the net as high as 366, the shot zone between 300 and 724.
const Drag drags[] = {
    {"gravity's default sits at x 63", MenuPage::Customize, 63, 30, gravity, -833.0},
    {"strongest gravity is never reached", MenuPage::Customize, 118, 30, gravity, -208.25 - 97 * 1457.75 / 98},
    {"ball size's right end asks for 100", MenuPage::Customize, 118, 110, requestedDiameter, 100},
    {"net height truncates", MenuPage::Customize, 22, 150, netElevation, 71},
    {"shot zone's line", MenuPage::Customize, 118, 190, zoneLimit, 719},
    {"shot zone's top moves up in proportion", MenuPage::Customize, 118, 190, zoneTop, 738 - 561},
    {"ball speed", MenuPage::Customize, 57, 230, speedLimit, 600 + 36 * 1900.0 / 98},
    {"red from 2", MenuPage::NameEntry, 22, 130, red, 2},
    {"red to 252", MenuPage::NameEntry, 118, 130, red, 252},
    {"green halfway", MenuPage::NameEntry, 70, 150, green, 127},
    {"blue to 252", MenuPage::NameEntry, 118, 180, blue, 252},
    {"score limit 2 at x 52", MenuPage::ScoreLimit, 52, 85, scoreLimit, 2},
    {"score limit 98 at x 148", MenuPage::ScoreLimit, 148, 85, scoreLimit, 98},
    {"score limit in integers", MenuPage::ScoreLimit, 100, 85, scoreLimit, 50},
    {"mouse sensitivity halfway", MenuPage::Options, 70, 210, throwFactor, 5.0},
    {"mouse sensitivity near the top", MenuPage::Options, 118, 210, throwFactor, 2 + 97 * 6.0 / 98},
};

TEST_F(SliderMapTest, ALeftButtonDragSetsTheValueUnderThePointer) {
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.what);
        // Each row starts from the defaults, so no drag carries over into the next. The colours
        // are set separately to 100, a value none of the colour rows expects.
        restoreDefaultSettings();
        editPlayer.red = editPlayer.green = editPlayer.blue = 100;
        openScreen(d.screen);
        drag(d.x, d.y);
        // The tolerance covers float rounding and is far too small to hide an integer that is off
        // by one. Gravity at x 63 is -208.25 - 42 * 1457.75 / 98 = -833.
        EXPECT_NEAR(d.read(), d.expected, 1e-3);
    }
}

// The ends and the band edges are outside the track: nothing moves there.
TEST_F(SliderMapTest, DragsOnTheTrackEndsOrBandEdgesChangeNothing) {
    // The track takes x 22 to 118, or 52 to 148 for the score limit, so these rows lie one pixel
    // beyond either end or on or below a band's edge.
    const Drag outside[] = {
        {"gravity at x 21", MenuPage::Customize, 21, 30, gravity, -833.0},
        {"gravity at x 119", MenuPage::Customize, 119, 30, gravity, -833.0},
        {"gravity on its band's top", MenuPage::Customize, 40, 20, gravity, -833.0},
        {"ball size on its band's bottom", MenuPage::Customize, 40, 122, requestedDiameter, 51},
        {"red at x 21", MenuPage::NameEntry, 21, 130, red, 100},
        {"red at x 119", MenuPage::NameEntry, 119, 130, red, 100},
        {"score limit at x 51", MenuPage::ScoreLimit, 51, 85, scoreLimit, 21},
        {"score limit at x 149", MenuPage::ScoreLimit, 149, 85, scoreLimit, 21},
        {"sensitivity under its band", MenuPage::Options, 70, 222, throwFactor, 7.0},
    };
    for (const Drag& d : outside) {
        SCOPED_TRACE(d.what);
        restoreDefaultSettings();
        // The starting values 51, 100 and 21 are those the rows expect back, so any effect of the
        // drag shows.
        ball.requestedDiameter = 51;
        editPlayer.red = editPlayer.green = editPlayer.blue = 100;
        game.targetScore = 21;
        openScreen(d.screen);
        drag(d.x, d.y);
        EXPECT_NEAR(d.read(), d.expected, 1e-3);
    }
}

TEST_F(SliderMapTest, StoredValuesPutTheKnobWhereADragWouldSetThem) {
    struct Knob {
        const char* what;
        float value, lowest, highest;
        int centre;   // window x
    };
    const Setting& g = settings.gravity;
    // The position runs the drag's formula backwards and cuts the fraction: sensitivity 7 in 2 to
    // 8 gives 21 + 5 * 98 / 6 = 102.67, so 102.
    const Knob knobs[] = {
        {"gravity's default", g.def, g.min, g.max, 63},
        {"wind's default", 1, -100, 100, 70},
        {"ball size's default", 51, 41, 101, 37},
        {"ball speed's default", 1300, 600, 2500, 57},
        {"mouse sensitivity 7.0", 7, 2, 8, 102},
        {"mouse sensitivity 2.0", 2, 2, 8, 21},
        {"mouse sensitivity 8.0", 8, 2, 8, 119},
        {"colour 0", 0, 0, 255, 21},
    };
    for (const Knob& k : knobs) {
        SCOPED_TRACE(k.what);
        // sliderKnobX counts from the strip's left edge, which lies at window x 10; gravity's
        // default is 53 there and 63 in the window.
        EXPECT_EQ(sliderKnobX(k.value, k.lowest, k.highest) + 10, k.centre);
    }
}

// A knob is seen only while its centre lies within -9 .. 129 of the strip; a value with no place on the track, from
// a damaged file or a slider whose ends meet, must stand off the strip on its own side, not wrap round an int.
TEST_F(SliderMapTest, ValuesWithoutAPlaceLeaveTheKnobOffTheStrip) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct OffStrip {
        const char* what;
        float value, lowest, highest;
        bool right;
    };
    // 1e30 is finite but far outside int, where a direct conversion is undefined. Ends that meet
    // divide by zero: 68 gives 0 / 0, not a number, and counts as left, while 205 gives plus
    // infinity and counts as right.
    const OffStrip cases[] = {
        {"infinite sensitivity", inf, 2, 8, true},
        {"minus infinity", -inf, 2, 8, false},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 2, 8, false},
        {"far beyond the right end", 1e30f, 2, 8, true},
        {"far below the left end", -1e30f, 2, 8, false},
        {"ends that meet, at them", 68, 68, 68, false},
        {"ends that meet, above them", 205, 68, 68, true},
    };
    for (const OffStrip& c : cases) {
        SCOPED_TRACE(c.what);
        const int knobX = sliderKnobX(c.value, c.lowest, c.highest);
        // 130 and -10 are the first positions beyond the range in which a knob can be seen.
        if (c.right)
            EXPECT_GE(knobX, 130);
        else
            EXPECT_LE(knobX, -10);
    }
}

}  // namespace
