// The device scale's one rounding between program and screen pixels, and how settings and resource names read it.
#include <gtest/gtest.h>

#include <string>

#include "platform/common/device_scale.h"

namespace {

using platform::DeviceScale;

// Every program pixel gets at least one screen pixel, and each screen pixel maps back to the program pixel whose
// edges hold it, left of the origin too; whole scales keep exact multiples.
TEST(DeviceScaleRounding, ScreenPixelsMapBackToTheProgramPixelTheyBelongTo) {
    for (DeviceScale scale : platform::offeredScales)
        for (int game = -200; game <= 200; ++game) {
            // A program pixel's width comes from its two rounded edges, not from rounding a width,
            // so neighbours meet without gap or overlap. At 5 quarters the edges 0, 1.25, 2.5,
            // 3.75 and 5 land on 0, 1, 3, 4 and 5.
            const int from = platform::toDevice(game, scale), to = platform::toDevice(game + 1, scale);
            ASSERT_GT(to, from) << scale.quarters << " at " << game;
            // The bound is the scale rounded up, plus one: at 6 quarters (6 + 3) / 4 + 1 allows 3
            // screen pixels.
            EXPECT_LE(to - from, (scale.quarters + 3) / 4 + 1) << scale.quarters << " at " << game;
            for (int device = from; device < to; ++device) EXPECT_EQ(platform::gamePixelAt(device, scale), game) << scale.quarters << " at " << device;
            EXPECT_EQ(platform::gameEdgeAtOrAfter(from, scale), game) << scale.quarters << " at " << game;
            if (to - from > 1) {
                // A screen pixel strictly inside a program pixel has passed that pixel's edge, so
                // the next edge is the answer.
                EXPECT_EQ(platform::gameEdgeAtOrAfter(from + 1, scale), game + 1) << scale.quarters << " at " << game;
            }
            if (platform::isWhole(scale)) {
                // A whole scale has quarters divisible by 4, so the division leaves no remainder
                // and cannot shift negative positions.
                EXPECT_EQ(from, game * scale.quarters / 4);
            }
        }
}

TEST(DeviceScaleRounding, ScreensOfAFractionalScalePlayAtTheirProgramSize) {
    struct Case {
        int quarters, game, device;
    };
    // 51 x 5 / 4 is 63.75 and comes to 64; 51 x 6 / 4 is 76.5, and the half goes up to 77.
    for (const Case& c : {Case{6, 1920, 2880}, Case{6, 1080, 1620}, Case{5, 1920, 2400}, Case{5, 51, 64}, Case{6, 51, 77}, Case{7, 32, 56}, Case{10, 546, 1365}})
        EXPECT_EQ(platform::toDevice(c.game, {c.quarters}), c.device) << c.quarters << " x " << c.game;
}

TEST(DeviceScaleChoice, SettingsDpiAndResourceNames) {
    struct Setting {
        const char* text;
        int quarters;
    };
    // Quarters of 0 mean the text gives no scale. Accepted numbers go to the nearest quarter,
    // halves up: 1.3 is 5.2 quarters and gives 5, 1.125 is 4.5 and gives 5, while 7 is held at 12.
    for (const Setting& s : {Setting{"1.5", 6}, Setting{"1,5", 0}, Setting{"1.3", 5}, Setting{"1.125", 5}, Setting{"1.375", 6}, Setting{"2", 8},
                             Setting{"7", 12}, Setting{"0.5", 0}, Setting{"-2", 0}, Setting{"", 0}, Setting{"large", 0}, Setting{"1.5x", 0},
                             Setting{"nan", 0}, Setting{"inf", 0}})
        EXPECT_EQ(platform::scaleFromSetting(s.text).quarters, s.quarters) << "\"" << s.text << "\"";
    EXPECT_EQ(platform::scaleFromSetting(nullptr).quarters, 0);
    // 120 dpi gives 120 x 4 / 96 = 5 quarters. Results stay within 4 and 12: 60 dpi would be 2.5,
    // and 480 would be 20.
    for (const Setting& s : {Setting{"96", 4}, Setting{"120", 5}, Setting{"144", 6}, Setting{"168", 7}, Setting{"192", 8}, Setting{"240", 10},
                             Setting{"288", 12}, Setting{"480", 12}, Setting{"60", 4}})
        EXPECT_EQ(platform::scaleFromDpi(std::stod(s.text)).quarters, s.quarters) << s.text << " dpi";
    EXPECT_EQ(platform::scaleFromDpi(0).quarters, 0);
    EXPECT_EQ(platform::scaledResourceName("BALLS", platform::unitScale), "BALLS");
    // The suffix is the scale in percent, 25 for each quarter.
    EXPECT_EQ(platform::scaledResourceName("BALLS", {5}), "BALLS@125");
    EXPECT_EQ(platform::scaledResourceName("NET", {6}), "NET@150");
    EXPECT_EQ(platform::scaledResourceName("TITLE", {12}), "TITLE@300");
}

}  // namespace
